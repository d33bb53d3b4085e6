// The main window's command that opens the hit-score window.
#include "editor/form1.h"

namespace qvn {

// The hit-score window is not part of the program yet: the command does nothing.
void Form1::M_HitScores_Click() {}

} // namespace qvn
