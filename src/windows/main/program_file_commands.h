#pragma once
// The open program and its files: saving it to its program file, opening a
// program file into the main window's grid, and writing its transmitter code
// file, with the operator's messages when saving or opening fails.
#include <QString>

namespace qvn {

class AppContext;

// Writes the open program to ctx.doc.FileName through a temporary file and a
// rename, so a failed save leaves the old file whole. On success FileChanged
// becomes False and the caption "KD40 Programer - " + FileTitle. On failure
// the operator is told which file and why, FileChanged and the caption stay,
// and false is returned. False without a message when no program is open.
//
// The file does not store the grid's last row: when that row holds an
// action, the program first gets one more, empty second (length, grid and
// FileChanged as the Program Setup dialog would change them). At the longest
// length the operator is told that the last second cannot be stored and
// asked whether to save without it: No saves nothing and returns false; Yes
// saves the rest and leaves FileChanged True.
bool SaveProgram(AppContext& ctx);

// Reads and checks the whole file first; only a sound file replaces the open
// program: the grid, NumTargets, NumGroups, UseGroups, GroupNum of the listed
// targets, ProgramLength, SelectedRow emptied, FileName and FileTitle set,
// FileChanged False, the caption "KD40 Programer - " + FileTitle. A file that
// cannot be read or fails the check leaves everything as it was and the
// operator is told which file and what is wrong; false is returned.
bool OpenProgram(AppContext& ctx, const QString& path, const QString& fileTitle);

// Writes the open program (the main window's grid) to programCodeFilePath().
// False with a reason when no program is open or the file could not be
// written; the caller must then not send. Shows no message.
bool WriteProgramCodes(AppContext& ctx, QString* error = nullptr);

} // namespace qvn
