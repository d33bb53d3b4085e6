// The main window's commands that open the range windows.
#include "editor/form1.h"

namespace qvn {

// The range windows are not part of the program yet: the commands do nothing.
void Form1::M_LiveMode_Click() {}

} // namespace qvn
