#pragma once
// The "Range" running window: plays the open program, one grid row per
// second, on the range picture and on the window's own serial port (USB
// radio modem or RKL500 interface) and the Wi-Fi module. The run itself is
// RunEngine; the window shows its looks, keeps its clock locked to the step
// due next and owns the port, the picture and the links.
//
// A step, a Start that connects the Wi-Fi module, and the window's closing
// never overlap: a tick inside a step runs nothing, buttons pressed during a
// step count when it returns, and Exit and the close box during either are
// carried out afterwards. A hit button pressed while the window is closing,
// or left over from a step that ended in a close, is dropped. Escape closes
// nothing: only Exit and the close box close the window.
#include "model/range/run_engine.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace qvn {

class AppContext;
class RangePicture;
class RunSender;
class SerialPort;
class TargetLinks;

class frmRangeRunning : public QDialog {
    Q_OBJECT
public:
    explicit frmRangeRunning(AppContext& ctx, QWidget* parent = nullptr);
    ~frmRangeRunning() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTimer = nullptr;
    QLabel* lblPaused = nullptr;
    QPushButton* BtnStart = nullptr;
    QPushButton* BtnStop = nullptr;
    QPushButton* BtnConnect = nullptr;
    QPushButton* BtnExit = nullptr;
    QPushButton* BtnGetHitScores = nullptr;
    QPushButton* BtnClearHitScores = nullptr;
    // The run clock: single-shot and precise, set for the step due next.
    QTimer* Timer1 = nullptr;
    RangePicture* Picture = nullptr;
    QString Tag;
    // Opening the port failed at the last Connect.
    bool PortError = false;

    SerialPort& MSComm1() { return *m_port; }
    const RunEngine& engine() const { return *m_engine; }
    int CurrentRow() const { return m_engine->currentRow(); }

    void Form_Load();
    void Form_Resize();
    void BtnConnect_Click();
    void BtnStart_Click();
    void BtnStop_Click();
    void BtnExit_Click();
    void BtnGetHitScores_Click();
    void BtnClearHitScores_Click();
    void Timer1_Timer();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class IconTargets;
    // Marks a poll or clear for its duration: its buttons take no input.
    class HitWork {
    public:
        explicit HitWork(frmRangeRunning& w);
        ~HitWork();
        HitWork(const HitWork&) = delete;
        HitWork& operator=(const HitWork&) = delete;

    private:
        frmRangeRunning& m_w;
    };
    RunProgram program() const;
    void showLooks();
    void armClock(bool afterStep);
    bool busy() const;
    // A close was asked for, or the window has closed: hit presses are dropped.
    bool closing() const;
    void closeIfAsked();
    void Form_Unload();

    AppContext& m_ctx;
    std::unique_ptr<SerialPort> m_port;
    std::unique_ptr<TargetLinks> m_links;
    std::unique_ptr<RunSender> m_sender;
    std::unique_ptr<IconTargets> m_targets;
    std::unique_ptr<RunEngine> m_engine;
    // Start is connecting the Wi-Fi module (a wait that runs window events).
    bool m_connecting = false;
    // A hit-count poll or clear is running.
    bool m_polling = false;
    // A hit button pressed during a step.
    enum class HitPending { None, Poll, Clear };
    HitPending m_hitPending = HitPending::None;
    bool m_closeAsked = false;
    bool m_unloaded = false;
};

} // namespace qvn
