#pragma once

namespace qvn {

class AppContext;

// Starts a new program: caption "KD40 Programer ", FileChanged False, an open
// program closed, the selection and the file name emptied, then the Program
// Setup dialog asks for the length (its OK creates the grid, its Cancel
// leaves no program open). FileTitle and ProgramLength keep their values.
void NewProgram(AppContext& ctx);

} // namespace qvn
