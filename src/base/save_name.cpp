/*
 * Completes a save dialog's path with an extension and decides whether writing the completed path
 * needs the dialog's replace question, which mayReplaceCompleted builds through replaceQuestion.
 */
#include "base/save_name.h"

#include <QFileInfo>

namespace qvn {

QString withExtension(const QString& chosen, const QString& extension)
{
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    // An extension needs a dot after the name's first character and before its last: in "scores."
    // the dot is the last character and in ".scores" it sits at nameStart, so neither counts.
    const bool hasExtension = dot > nameStart && dot < chosen.size() - 1;
    const QStringView name = QStringView(chosen).mid(nameStart);
    if (hasExtension || name.isEmpty() || name == u"." || name == u"..")
        return chosen;
    QString path = chosen;
    // A trailing dot is reused, so "scores." becomes "scores.csv" rather than "scores..csv".
    if (!path.endsWith(u'.') || dot == nameStart)
        path += u'.';
    return path + extension;
}

MessageRequest replaceQuestion(const QString& path, const FileRequest& dialog)
{
    MessageRequest q;
    q.text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
    q.title = dialog.title.isEmpty() ? QStringLiteral("Save As") : dialog.title;
    q.buttons = MsgButtons::YesNo;
    q.icon = MsgIcon::Warning;
    q.defaultButton = MsgResult::No;
    return q;
}

bool mayReplaceCompleted(Prompts& prompts, const FileRequest& dialog, const QString& chosen,
                         const QString& completed)
{
    if (completed == chosen)
        return true;
    const QFileInfo target(completed);
    if (!target.exists() || target.isDir())
        return true;
    return prompts.message(replaceQuestion(completed, dialog)) == MsgResult::Yes;
}

} // namespace qvn
