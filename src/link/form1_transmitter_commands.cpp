// The main window's transmitter and serial-port commands.
#include "editor/form1.h"

namespace qvn {

void Form1::M_Send_Click() {}
void Form1::M_Download_Click() {}
void Form1::M_ComPort_Click() {}
void Form1::M_KD_SETUP_Click() {}

} // namespace qvn
