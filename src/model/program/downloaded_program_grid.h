#pragma once
// Lays a downloaded program onto the program grid: its rows with their second
// labels, the columns it added with their headers, its action words and
// pause cells with their colours.
namespace qvn {

class DownloadedProgram;
class ProgramGrid;

// The grid must hold the empty program the download started from.
void applyDownloadedProgram(ProgramGrid& grid, const DownloadedProgram& program);

} // namespace qvn
