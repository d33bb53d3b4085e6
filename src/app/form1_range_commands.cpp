// Main window commands whose windows are not part of the program yet: they do nothing.
#include "editor/form1.h"

namespace qvn {

void Form1::M_LiveMode_Click() {}
void Form1::M_Run_Click() {}
void Form1::M_HitScores_Click() {}
void Form1::M_RadioSetup_Click() {}

} // namespace qvn
