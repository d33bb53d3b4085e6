#include "model/program/file_requests.h"

namespace qvn {

FileRequest questionSaveRequest()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 2;
    r.defaultSuffix = QStringLiteral("qvn");
    return r;
}

FileRequest programSaveRequest()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    r.defaultSuffix = QStringLiteral("qvn");
    return r;
}

FileRequest programOpenRequest()
{
    FileRequest r;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    return r;
}

} // namespace qvn
