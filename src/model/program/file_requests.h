#pragma once
// What the main window asks of its file dialogs for program files: save or
// open, the filters and the one preselected; and the save that completes
// a bare name with ".qvn".
#include "base/prompts.h"

namespace qvn {

// The save dialog after "do you want to save?": all files, and program
// files preselected.
FileRequest questionSaveRequest();
// The dialogs of Save As, Save and Open: program files only.
FileRequest programSaveRequest();
FileRequest programOpenRequest();

// Shows a save dialog for a program file and returns the file to write: the
// chosen path with ".qvn" added when its name has no extension (see
// withExtension), and that file's name as its title. Cancelled when the
// dialog was, or when the operator would not replace the completed file.
// The dialogs add no extension themselves: a native dialog would add it
// after it has asked about the name as typed.
FileAnswer askProgramSaveFile(Prompts& prompts, const FileRequest& dialog);

} // namespace qvn
