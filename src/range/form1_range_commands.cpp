// The main window's commands that open the range windows.
#include "editor/form1.h"

namespace qvn {

// The Range Running window is not part of the program yet: the command does
// nothing.
void Form1::M_Run_Click() {}

} // namespace qvn
