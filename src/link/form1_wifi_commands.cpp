// The main window's Wi-Fi command.
#include "editor/form1.h"

namespace qvn {

void Form1::M_Ethernet_Click() {}

} // namespace qvn
