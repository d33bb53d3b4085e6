#pragma once
// Prompts for tests: answers come from queues the test fills, and every prompt
// shown is recorded. A prompt with no scripted answer fails the test's check
// of `unanswered` and gets the cancelling answer.
#include "base/prompts.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace qvn::test {

struct ShownPrompt {
    enum Kind { Message, Input, File } kind = Message;
    MessageRequest message;
    InputRequest input;
    FileRequest file;
};

class ScriptedPrompts final : public Prompts {
public:
    using Prompts::message;
    MsgResult message(const MessageRequest& request) override;
    std::optional<QString> input(const InputRequest& request) override;
    FileAnswer file(const FileRequest& request) override;

    // Scripting.
    void answerMessage(MsgResult r) { messageAnswers.enqueue(r); }
    void answerInput(std::optional<QString> text) { inputAnswers.enqueue(std::move(text)); }
    void answerFile(const QString& path);   // chooses this path
    void cancelFile();

    // Runs while a message box is "open" (before its answer), e.g. to let
    // timers fire as they would under a real modal box.
    std::function<void(const MessageRequest&)> onMessage;

    QList<ShownPrompt> shown;
    int unanswered = 0;
    QQueue<MsgResult> messageAnswers;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<FileAnswer> fileAnswers;

    // The texts of the message boxes shown so far.
    QStringList messageTexts() const;
    const MessageRequest& lastMessage() const;
    const FileRequest& lastFile() const;
};

} // namespace qvn::test
