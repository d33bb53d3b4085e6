#pragma once
// How the Wi-Fi Setup window shows the socket's state: status text, the
// Connect/Disconnect caption and whether the address and port boxes are editable.
#include <QString>

namespace qvn {

struct SockStatusView {
    QString status;
    QString caption;
    bool boxesEditable = false;
};

SockStatusView sockStatusView(int state);

} // namespace qvn
