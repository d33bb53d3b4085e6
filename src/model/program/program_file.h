#pragma once
// Program files as whole files: read and check one into a new grid, write a
// grid to one safely.
#include "model/program/program_file_format.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

namespace qvn {

// Reads and checks a whole file into a new grid (nullptr and the problem when it fails), and
// write a grid to a file through a temporary file and a rename (false and
// the reason when it fails).
std::unique_ptr<ProgramGrid> readProgramFromFile(const QString& path, ProgramHeader& header, QString* problem);
bool writeProgramToFile(const ProgramGrid& grid, int numTargets, const TargetTable<std::int16_t>& groupNum,
                        const QString& path, QString* reason);

// The caption of the main window for an open program file.
QString programCaption(const QString& fileTitle);

} // namespace qvn
