#pragma once
// The state of the open range program as the menus and the file commands see it.
#include "base/range_vocabulary.h"

#include <QString>
#include <array>
#include <cstdint>

namespace qvn {

struct DocumentState {
    std::int16_t ProgramLength = 0;   // seconds; 30 at start-up and after Close
    bool ProgramOpen = false;
    bool FileChanged = false;
    QString FileName;    // full path; empty for a program not yet saved
    QString FileTitle;   // file name shown in the caption
    TargetTable<std::int16_t> SelectedRow{};   // per grid column, 0 = none
};

} // namespace qvn
