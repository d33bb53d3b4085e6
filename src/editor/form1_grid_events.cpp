// The program grid's press and key handlers on the main window.
#include "editor/form1.h"

namespace qvn {

void Form1::grdInfo_MouseDown(int, int) {}
void Form1::grdInfo_KeyDown(int, int) {}
void Form1::ClearSelection() {}

} // namespace qvn
