#pragma once
// The main window's file dialogs for program files.
#include "base/prompts.h"

namespace qvn {

// The save dialog after "do you want to save?": all files, and program
// files preselected.
FileRequest questionSaveDialog();
// The dialogs of Save As, Save and Open: program files only.
FileRequest programSaveDialog();
FileRequest programOpenDialog();

} // namespace qvn
