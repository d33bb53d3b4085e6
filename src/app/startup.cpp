#include "app/startup.h"

#include "app/app_context.h"
#include "app/ini_file.h"
#include "editor/form1.h"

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

    // The Wi-Fi window's loading loads the main window, before the stored
    // address and port replace the window's presets.
    ctx.form1();
    ctx.ethernetServerIP = ini(QStringLiteral("Settings"), QStringLiteral("EthernetIP"));
    ctx.ethernetServerPort = ini(QStringLiteral("Settings"), QStringLiteral("EthernetPort"));

    readClickInterface(ctx.settings, ini);

    Form1& main = ctx.form1();
    main.show();
    main.activateWindow();
}

} // namespace qvn
