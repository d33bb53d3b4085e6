#pragma once
// The one owner of the process-wide state: the state below the windows
// (settings, document, hit scores, prompts, clock, links) and the windows.
// A test builds a fresh context.
#include "links/core_context.h"

#include <functional>
#include <memory>

class QDialog;

namespace qvn {

class Form1;
class frmEthernetSetup;

class AppContext : public CoreContext {
public:
    AppContext(Prompts& prompts, QString programDir);
    ~AppContext() override;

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

    // Ends the program (the main window's unloading). Tests replace it.
    void endProgram();
    std::function<void()> endProgramHook;
    bool programEnded = false;

private:
    std::unique_ptr<Form1> m_form1;
    std::unique_ptr<frmEthernetSetup> m_ethernetSetup;
};

} // namespace qvn
