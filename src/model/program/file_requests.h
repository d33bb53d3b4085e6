#pragma once
// What the main window asks of its file dialogs for program files: save or
// open, the filters, the one preselected and the suffix a bare name gets.
#include "base/prompts.h"

namespace qvn {

// The save dialog after "do you want to save?": all files, and program
// files preselected.
FileRequest questionSaveRequest();
// The dialogs of Save As, Save and Open: program files only.
FileRequest programSaveRequest();
FileRequest programOpenRequest();

} // namespace qvn
