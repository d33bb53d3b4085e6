#pragma once
// The one owner of the process-wide state: settings, document state, the
// hit-score table, the prompts and the windows. A test builds a fresh context.
#include "app/document_state.h"
#include "app/port_map.h"
#include "app/settings.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QDialog;
class QWidget;

namespace qvn {

class Prompts;
class Form1;
class SerialPort;
struct PortSearchState;
class frmEthernetSetup;

class AppContext {
public:
    // programDir: the program's folder, which holds qvn.cfg and qvn.doc.
    AppContext(Prompts& prompts, QString programDir);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    Prompts& prompts() { return m_prompts; }
    const QString& programDir() const { return m_programDir; }

    QString CfgFilePath;
    Settings settings;
    DocumentState doc;
    PortMap ports;
    std::array<QString, 202> HitScoreData;

    // The main window; created and loaded (Form_Load) on first use.
    Form1& form1();
    bool form1Loaded() const { return m_form1 != nullptr; }

    // The Wi-Fi Setup window; loaded hidden on first use and again on the
    // first use after it was closed (its boxes then hold their presets).
    frmEthernetSetup& ethernetSetup();
    // The window when it is loaded, else nothing (and nothing is loaded).
    frmEthernetSetup* ethernetSetupIfLoaded();

    // Shows one of the program's own modal windows and returns its result.
    // Tests set modalHook to act on the opened window instead of blocking in
    // its event loop; the hook closes the window and returns its result.
    int showModal(QDialog& dialog);
    std::function<int(QDialog&)> modalHook;

    // The shared serial port (transmitter transfers, port search, hit scores,
    // radio channel); closed until its first user opens it.
    SerialPort& sharedPort();
    // What the port search found so far in this run.
    PortSearchState& portSearch();

    // Ends the program (the main window's unloading). Tests replace it.
    void endProgram();
    std::function<void()> endProgramHook;
    bool programEnded = false;

private:
    Prompts& m_prompts;
    QString m_programDir;
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<SerialPort> m_sharedPort;
    std::unique_ptr<PortSearchState> m_portSearch;
    std::unique_ptr<frmEthernetSetup> m_ethernetSetup;
};

} // namespace qvn
