#pragma once
// A save dialog's chosen name completed with the extension of the file the
// program writes, and the question before that file is replaced. The dialog
// asks before it replaces the file it returns, the name as typed; when the
// program adds an extension it writes another file, and asks the same
// question for that one.
#include "base/prompts.h"

namespace qvn {

// The chosen path as typed when its file name has an extension, else with
// "." + extension added. A dot in a folder name, the leading dot of a hidden
// file's name and a dot that ends the name start no extension ("scores."
// becomes "scores.csv", ".scores" becomes ".scores.csv"). A path without a
// file name stays as typed.
QString withExtension(const QString& chosen, const QString& extension);

// The save dialog's own question before it replaces a file: "<name> already
// exists." and "Do you want to replace it?", a warning with Yes and No, No
// preselected, titled as the dialog is ("Save As" when it names no title).
MessageRequest replaceQuestion(const QString& path, const FileRequest& dialog);

// Whether the program may write `completed`, the dialog's `chosen` path with
// an extension added: at once when it is the chosen path itself (the dialog
// has asked) or no existing file; else when the operator answers Yes to the
// replace question. A folder gets no question: writing to it fails.
bool mayReplaceCompleted(Prompts& prompts, const FileRequest& dialog, const QString& chosen,
                         const QString& completed);

} // namespace qvn
