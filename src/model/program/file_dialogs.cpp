/*
 * Builds the dialog requests for program files. The save after the save question lists all files
 * with .qvn preselected, while save and open list .qvn only; each save sets qvn as the default
 * suffix.
 */
#include "model/program/file_dialogs.h"

namespace qvn {

FileRequest questionSaveDialog()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 2;
    r.defaultSuffix = QStringLiteral("qvn");
    return r;
}

FileRequest programSaveDialog()
{
    FileRequest r;
    r.save = true;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    r.defaultSuffix = QStringLiteral("qvn");
    return r;
}

FileRequest programOpenDialog()
{
    FileRequest r;
    r.filter = QStringLiteral("Quorvane(*.qvn)|*.qvn");
    r.filterIndex = 1;
    return r;
}

} // namespace qvn
