#include "startup/startup.h"

#include "files/ini_file.h"
#include "windows/app_context.h"
#include "windows/main/form1.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QLineEdit>

namespace qvn {

void Main(AppContext& ctx)
{
    ctx.CfgFilePath = ctx.programDir() + QStringLiteral("/qvn.cfg");
    const QString cfg = ctx.CfgFilePath;
    const IniLookup ini = [cfg](const QString& section, const QString& key) {
        return ReadIni(cfg, section, key);
    };
    ctx.ports = PortMap::fromFile(cfg);
    readSettings(ctx.settings, ini);

    // The stored address and port replace the Wi-Fi window's presets (a
    // missing key empties its box). Its first use loads it hidden, and its
    // loading loads the main window.
    const QString address = ini(QStringLiteral("Settings"), QStringLiteral("EthernetIP"));
    ctx.ethernetSetup().txtbxServerIP->setText(address);
    const QString port = ini(QStringLiteral("Settings"), QStringLiteral("EthernetPort"));
    ctx.ethernetSetup().txtbxServerPort->setText(port);

    readClickInterface(ctx.settings, ini);

    Form1& main = ctx.form1();
    main.show();
    main.activateWindow();
}

} // namespace qvn
