#pragma once
// Saving the open program to its file and opening a program file into the
// main window's grid, with the operator's messages when either fails.
#include "editor/program_file_format.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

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

// The file parts of the two above, without the window: read and check a
// whole file into a new grid (nullptr and the problem when it fails), and
// write a grid to a file through a temporary file and a rename (false and
// the reason when it fails).
std::unique_ptr<ProgramGrid> readProgramFromFile(const QString& path, ProgramHeader& header, QString* problem);
bool writeProgramToFile(const ProgramGrid& grid, int numTargets, const TargetTable<std::int16_t>& groupNum,
                        const QString& path, QString* reason);

// The caption of the main window for an open program file.
QString programCaption(const QString& fileTitle);

} // namespace qvn
