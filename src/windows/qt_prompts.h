#pragma once
// The program's prompts: Qt's message boxes, input boxes and file dialogs.
#include "base/prompts.h"

namespace qvn {

// The Qt dialogs, parented to the active window.
class QtPrompts final : public Prompts {
public:
    using Prompts::message;
    MsgResult message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    FileAnswer file(const FileRequest& request) override;
};

} // namespace qvn
