// File menu, "&Add Time", Setup and the grid's context menu commands of the main window.
#include "editor/form1.h"

#include "app/app_context.h"

namespace qvn {

void Form1::M_New_Click() {}
void Form1::M_Open_Click() {}
void Form1::M_Close_Click() {}
void Form1::M_Save_As_Click() {}
void Form1::M_Save_Click() {}

void Form1::M_Exit_Click()
{
    close();
}

void Form1::M_Time_Click() {}
void Form1::M_TargetSetup_Click() {}
void Form1::M_Face_Click() {}
void Form1::M_Pause_Click() {}

} // namespace qvn
