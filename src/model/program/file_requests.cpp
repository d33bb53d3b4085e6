#include "model/program/file_requests.h"

#include "base/save_name.h"

#include <QFileInfo>

namespace qvn {

FileRequest questionSaveRequest()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 2;
    return r;
}

FileRequest programSaveRequest()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    return r;
}

FileRequest programOpenRequest()
{
    FileRequest r;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    return r;
}

FileAnswer askProgramSaveFile(Prompts& prompts, const FileRequest& dialog)
{
    FileAnswer answer = prompts.file(dialog);
    if (answer.cancelled)
        return answer;
    const QString path = withExtension(answer.path, QStringLiteral("qvn"));
    // A name typed without an extension names another file than the one the
    // dialog asked about: an existing one is replaced only on a Yes.
    if (!mayReplaceCompleted(prompts, dialog, answer.path, path))
        return FileAnswer{};
    answer.path = path;
    answer.fileTitle = QFileInfo(path).fileName();
    return answer;
}

} // namespace qvn
