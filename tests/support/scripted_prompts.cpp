/*
 * Records every prompt in `shown` before choosing its answer, then takes the next queued answer of
 * that kind; with the queue empty, a prompt counts as unanswered and gets a cancelling result,
 * except a message whose only button is OK, which is answered OK. The look-up helpers scan the
 * record newest first and throw when no prompt of that kind was shown.
 */
#include "support/scripted_prompts.h"

#include <QFileInfo>
#include <stdexcept>

namespace qvn::test {

MsgResult ScriptedPrompts::message(const MessageRequest& request)
{
    ShownPrompt p;
    p.kind = ShownPrompt::Message;
    p.message = request;
    shown << p;
    // The hook sees the request before the queue is read, so it can still enqueue the answer for
    // this very box.
    if (onMessage)
        onMessage(request);
    if (!messageAnswers.isEmpty())
        return messageAnswers.dequeue();
    // An informational box with one button needs no script.
    if (request.buttons == MsgButtons::OK)
        return MsgResult::OK;
    ++unanswered;
    return MsgResult::Cancel;
}

std::optional<QString> ScriptedPrompts::input(const InputRequest& request)
{
    ShownPrompt p;
    p.kind = ShownPrompt::Input;
    p.input = request;
    shown << p;
    if (!inputAnswers.isEmpty())
        return inputAnswers.dequeue();
    ++unanswered;
    return std::nullopt;
}

FileAnswer ScriptedPrompts::file(const FileRequest& request)
{
    ShownPrompt p;
    p.kind = ShownPrompt::File;
    p.file = request;
    shown << p;
    if (!fileAnswers.isEmpty())
        return fileAnswers.dequeue();
    ++unanswered;
    // The same default answer that cancelFile enqueues.
    return FileAnswer{};
}

void ScriptedPrompts::answerFile(const QString& path)
{
    FileAnswer a;
    a.cancelled = false;
    a.path = path;
    a.fileTitle = QFileInfo(path).fileName();
    fileAnswers.enqueue(a);
}

void ScriptedPrompts::cancelFile()
{
    fileAnswers.enqueue(FileAnswer{});
}

QStringList ScriptedPrompts::messageTexts() const
{
    QStringList out;
    for (const auto& p : shown)
        if (p.kind == ShownPrompt::Message)
            out << p.message.text;
    return out;
}

const MessageRequest& ScriptedPrompts::lastMessage() const
{
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (it->kind == ShownPrompt::Message)
            return it->message;
    throw std::logic_error("no message was shown");
}

const FileRequest& ScriptedPrompts::lastFile() const
{
    for (auto it = shown.crbegin(); it != shown.crend(); ++it)
        if (it->kind == ShownPrompt::File)
            return it->file;
    throw std::logic_error("no file dialog was shown");
}

} // namespace qvn::test
