/*
 * Builds the running window's widgets from twip designs and chains the run objects: the serial
 * port feeds TargetLinks, RunSender sends through the links, IconTargets joins the sender to the
 * picture, and RunEngine drives IconTargets. After each call into the engine, the Start, Pause and
 * tick handlers call showLooks and armClock, so the widgets and the single-shot clock follow the
 * engine's state. The engine's inStep, m_connecting and m_polling together make up busy(). While
 * busy, reject and closeEvent only record the close in m_closeAsked, and closeIfAsked carries it
 * out later. Form_Unload runs at most once, from reject or the destructor.
 */
#include "windows/range/frm_range_running.h"

#include "base/twips.h"
#include "links/serial/serial_port.h"
#include "links/targets/hit_counts.h"
#include "links/targets/range_window_port.h"
#include "links/targets/run_sender.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"
#include "links/wifi/wifi_link.h"
#include "model/range/range_layout.h"
#include "model/range/range_placement.h"
#include "model/range/run_clock.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/main/form1.h"
#include "windows/range/escape_closes_nothing.h"
#include "windows/range/range_picture.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <utility>

namespace qvn {

namespace {

const QString PositionTag = QStringLiteral("Range Running");
const QString ConnectCaption = QStringLiteral("Connect");
const QString DisconnectCaption = QStringLiteral("Disconnect");

// The window's design, in twips; the picture's viewport starts at 2000.
constexpr QSize DesignSize{12000, 9000};
constexpr QRect Label1Design{3600, 120, 4800, 285};
constexpr QRect BtnConnectDesign{240, 480, 1215, 495};
constexpr QRect BtnStartDesign{4185, 480, 1215, 495};
constexpr QRect BtnStopDesign{5392, 480, 1215, 495};
constexpr QRect BtnExitDesign{6600, 480, 1215, 495};
constexpr QRect txtTimerDesign{4800, 1080, 1100, 315};
constexpr QRect Label2Design{6100, 1110, 1000, 255};
constexpr QRect lblPausedDesign{5400, 1500, 1200, 255};
constexpr QRect BtnGetHitScoresDesign{2093, 1440, 1815, 435};
constexpr QRect BtnClearHitScoresDesign{8093, 1440, 1815, 435};

} // namespace

// The run's targets as the window has them: the icons of the picture, and
// the carriers through the run's sender.
class frmRangeRunning::IconTargets final : public RunTargets {
public:
    // Holds references only; m_engine is declared after m_targets and m_sender, so it is destroyed
    // before the objects it uses.
    IconTargets(RangePicture& picture, RunSender& sender) : m_picture(picture), m_sender(sender) {}
    // An icon with no state reports Action::None to the engine.
    Action shownState(int target) const override { return m_picture.iconState(target).value_or(Action::None); }
    void sendState(int target, Action state) override { m_sender.send(target, state); }
    void showState(int target, Action state) override { m_picture.setIconState(target, state); }

private:
    RangePicture& m_picture;
    RunSender& m_sender;
};

frmRangeRunning::frmRangeRunning(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_port(ctx.newSerialPort())
{
    setWindowTitle(QStringLiteral("Range"));
    // Places a widget at its design rectangle converted to pixels and returns it with its own
    // type, so each result can go straight into a typed member.
    auto make = [this](auto* widget, const QRect& design) {
        widget->setGeometry(twipsToPixels(design));
        return widget;
    };
    Label1 = make(new QLabel(QStringLiteral("Click on Start to Run Program"), this), Label1Design);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = make(new QLabel(QStringLiteral("Seconds"), this), Label2Design);
    txtTimer = make(new QLineEdit(this), txtTimerDesign);
    lblPaused = make(new QLabel(QStringLiteral("Paused"), this), lblPausedDesign);
    lblPaused->setAlignment(Qt::AlignCenter);
    lblPaused->setVisible(false);
    BtnStart = make(new QPushButton(QStringLiteral("Start"), this), BtnStartDesign);
    BtnStop = make(new QPushButton(QStringLiteral("Pause"), this), BtnStopDesign);
    // Pause stays disabled until showLooks sets it from the engine's looks.
    BtnStop->setEnabled(false);
    BtnConnect = make(new QPushButton(ConnectCaption, this), BtnConnectDesign);
    BtnExit = make(new QPushButton(QStringLiteral("Exit"), this), BtnExitDesign);
    BtnGetHitScores = make(new QPushButton(QStringLiteral("Get Hit Scores"), this), BtnGetHitScoresDesign);
    BtnClearHitScores = make(new QPushButton(QStringLiteral("Clear Hit Scores"), this), BtnClearHitScoresDesign);
    // With autoDefault off, no button becomes the dialog's default, so Enter in the timer box
    // presses nothing.
    for (QPushButton* b : {BtnStart, BtnStop, BtnConnect, BtnExit, BtnGetHitScores, BtnClearHitScores})
        b->setAutoDefault(false);

    Timer1 = new QTimer(this);
    // Single-shot: armClock starts it anew after every tick, with the delay to the step due next.
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);

    // The order matters: each object takes a reference to the one built before it, so the port
    // must exist before the links, and the targets before the engine.
    Picture = new RangePicture(*this, RangeWindow::Running, ctx);
    m_links = std::make_unique<TargetLinks>(ctx, *m_port);
    m_sender = std::make_unique<RunSender>(ctx, *m_links);
    m_targets = std::make_unique<IconTargets>(*Picture, *m_sender);
    m_engine = std::make_unique<RunEngine>(ctx.clock(), *m_targets);

    connect(BtnStart, &QPushButton::clicked, this, &frmRangeRunning::BtnStart_Click);
    connect(BtnStop, &QPushButton::clicked, this, &frmRangeRunning::BtnStop_Click);
    connect(BtnConnect, &QPushButton::clicked, this, &frmRangeRunning::BtnConnect_Click);
    connect(BtnExit, &QPushButton::clicked, this, &frmRangeRunning::BtnExit_Click);
    connect(BtnGetHitScores, &QPushButton::clicked, this, &frmRangeRunning::BtnGetHitScores_Click);
    connect(BtnClearHitScores, &QPushButton::clicked, this, &frmRangeRunning::BtnClearHitScores_Click);
    connect(Timer1, &QTimer::timeout, this, &frmRangeRunning::Timer1_Timer);
    // Only user edits reach the engine; textEdited is not emitted for setText, so showLooks
    // writing the engine's text back does not loop.
    connect(txtTimer, &QLineEdit::textEdited, this, [this](const QString& text) { m_engine->setTimerText(text); });

    resize(twipsToPixels(DesignSize.width()), twipsToPixels(DesignSize.height()));
    Form_Load();
}

frmRangeRunning::~frmRangeRunning()
{
    Form_Unload();
}

void frmRangeRunning::Form_Load()
{
    Settings& s = m_ctx.settings;
    raiseRangeCountsToOne(s);
    // Connect is only of use for the two links over the window's serial port, the USB radio and
    // the RKL500 interface.
    BtnConnect->setEnabled(s.RadioUSB || s.TargetRKL500);
    Tag = PositionTag;
    RestoreFormPosition(*this, Tag);
    // The scroll bars come after the saved position, so its resizes do not re-fit.
    Picture->setUpScrollBars();
    Picture->layOut();
    BtnGetHitScores->setEnabled(s.TargetKDSeries);
    BtnClearHitScores->setEnabled(s.TargetKDSeries);
    // With groups in use the hit buttons are hidden, but their enabled state still follows the KD
    // series setting.
    BtnGetHitScores->setVisible(!s.UseGroups);
    BtnClearHitScores->setVisible(!s.UseGroups);
    showLooks();
}

RunProgram frmRangeRunning::program() const
{
    const Settings& s = m_ctx.settings;
    // Built fresh on each call, so a Start or tick uses the grid and counts current then; GroupNum
    // is passed by address.
    return RunProgram{m_ctx.form1().programGrid(), s.NumTargets, s.NumGroups, &s.GroupNum};
}

void frmRangeRunning::showLooks()
{
    const RunLooks looks = m_engine->looks();
    BtnStop->setText(looks.stopCaption);
    BtnStop->setEnabled(looks.stopEnabled);
    lblPaused->setVisible(looks.pausedShown);
    // The text is written only when it differs, so a box being edited keeps its caret and
    // selection when the text already matches.
    if (txtTimer->text() != m_engine->timerText())
        txtTimer->setText(m_engine->timerText());
    // Running, the box looks like a label: no border, the window's colour.
    txtTimer->setReadOnly(looks.timerReadOnly);
    txtTimer->setFrame(!looks.timerReadOnly);
    QPalette palette = txtTimer->palette();
    palette.setColor(QPalette::Base, looks.timerReadOnly ? this->palette().color(QPalette::Window)
                                                         : this->palette().color(QPalette::Base));
    txtTimer->setPalette(palette);
}

void frmRangeRunning::armClock(bool afterStep)
{
    // When the engine's looks say the clock is off, any armed tick is cancelled and none is armed.
    if (!m_engine->looks().clockOn) {
        Timer1->stop();
        return;
    }
    const auto delay = runTickDelay(m_ctx.clock().now(), m_engine->nextDue(), afterStep);
    // The delay is capped at one second: a step due 5000 ms away arms a 1000 ms tick, and each
    // tick recomputes the delay from the clock. The cap also keeps the value within QTimer's int.
    Timer1->start(static_cast<int>(std::min<std::chrono::milliseconds::rep>(delay.count(), 1000)));
}

bool frmRangeRunning::busy() const
{
    return m_engine->inStep() || m_connecting || m_polling;
}

bool frmRangeRunning::closing() const
{
    return m_closeAsked || m_unloaded;
}

// A poll over the USB radio holds the window and its clock (the run catches
// up afterwards); over Wi-Fi its waits run the window events, so a step that
// falls due may run inside them. A poll never runs inside a step, and no
// second poll or clear starts inside the first.
void frmRangeRunning::BtnGetHitScores_Click()
{
    if (closing())
        return;
    // Inside a step only the last hit press is kept: a Clear pressed after a Poll replaces it.
    if (m_engine->inStep()) {
        m_hitPending = HitPending::Poll;   // runs when the step returns
        return;
    }
    // Outside a step, a press during a connect wait or another poll is dropped, not deferred.
    if (busy())
        return;
    // For the poll's duration HitWork sets m_polling and disables both hit buttons; when it ends,
    // it restores them and carries out any close asked meanwhile.
    HitWork work(*this);
    pollHitCounts(m_ctx, *m_links, *m_port, WaitEvents::WifiPassesOnly,
                  [this](int t, HitLabelText how) { Picture->showHitLabel(t, how); });
}

void frmRangeRunning::BtnClearHitScores_Click()
{
    if (closing())
        return;
    if (m_engine->inStep()) {
        m_hitPending = HitPending::Clear;   // runs when the step returns
        return;
    }
    if (busy())
        return;
    // Same guard as the poll, so a clear never overlaps a poll or runs inside a step.
    HitWork work(*this);
    clearHitCounts(m_ctx, *m_links, *m_port, [this](int t, HitLabelText how) { Picture->showHitLabel(t, how); });
}

frmRangeRunning::HitWork::HitWork(frmRangeRunning& w) : m_w(w)
{
    m_w.m_polling = true;
    m_w.BtnGetHitScores->setEnabled(false);
    m_w.BtnClearHitScores->setEnabled(false);
}

frmRangeRunning::HitWork::~HitWork()
{
    // The buttons come back per the KD series setting, as Form_Load sets them, not as they were
    // before.
    m_w.m_polling = false;
    m_w.BtnGetHitScores->setEnabled(m_w.m_ctx.settings.TargetKDSeries);
    m_w.BtnClearHitScores->setEnabled(m_w.m_ctx.settings.TargetKDSeries);
    // Done last, once m_polling is false, so busy() can let the close through.
    m_w.closeIfAsked();
}

void frmRangeRunning::Timer1_Timer()
{
    // A tick that comes while a step processes window events runs nothing:
    // the tick after the step is armed when the step returns.
    if (m_engine->inStep())
        return;
    // The tick is armed a little before the step; the rest is slept out here.
    if (m_engine->looks().clockOn && runTickSleepsToStep(m_ctx.clock().now(), m_engine->nextDue()))
        m_ctx.clock().sleepUntil(m_engine->nextDue());
    // ran tells armClock whether a step ran, and runTickDelay uses it to pick the delay.
    const bool ran = m_engine->tick(program());
    showLooks();
    armClock(ran);
    // The pending press is taken and cleared before closeIfAsked, so it runs at most once and a
    // close can drop it.
    const HitPending pending = std::exchange(m_hitPending, HitPending::None);
    // A close asked during the step is done now that the step is over, unless a connect or poll
    // still holds the window.
    closeIfAsked();
    // A hit button pressed during the step counts now, unless the window
    // is closing or has closed: a poll must not outlive the window.
    if (closing())
        return;
    if (pending == HitPending::Poll)
        BtnGetHitScores_Click();
    else if (pending == HitPending::Clear)
        BtnClearHitScores_Click();
}

void frmRangeRunning::BtnStart_Click()
{
    // Start is ignored during a connect wait or a poll.
    if (m_connecting || m_polling)
        return;
    // Pressed from inside a step, Start goes straight to the engine; the Wi-Fi connect and the
    // sender's new run are skipped.
    if (!m_engine->inStep()) {
        // Wi-Fi frames go out during a run only while the module is
        // connected, so Start connects it first; no step waits for it.
        WifiLink& wifi = m_ctx.wifi();
        if (m_ctx.settings.RadioWiFi && wifi.state() != SockState::Connected) {
            m_connecting = true;
            // Connect and Pause get back the enabled state they had before; Start is always
            // re-enabled.
            const bool connectEnabled = BtnConnect->isEnabled();
            const bool stopEnabled = BtnStop->isEnabled();
            BtnStart->setEnabled(false);
            BtnStop->setEnabled(false);
            BtnConnect->setEnabled(false);
            // This wait runs window events, so the flag and the disabled buttons keep other
            // handlers from starting work inside it.
            wifi.connectToModule();
            BtnStart->setEnabled(true);
            BtnStop->setEnabled(stopEnabled);
            BtnConnect->setEnabled(connectEnabled);
            m_connecting = false;
            // A close asked during the wait wins, and the run does not start.
            if (m_closeAsked) {
                closeIfAsked();
                return;
            }
        }
        m_sender->newRun();
    }
    m_engine->start(txtTimer->text(), program());
    // Inside a step, showLooks and armClock are left to Timer1_Timer when the step returns.
    if (m_engine->inStep())
        return;   // counted when the step returns
    showLooks();
    armClock(false);
}

void frmRangeRunning::BtnStop_Click()
{
    // As with Start: inside a step, the tick that ends it updates the looks and the clock.
    m_engine->pauseOrStop();
    if (m_engine->inStep())
        return;
    showLooks();
    armClock(false);
}

void frmRangeRunning::BtnConnect_Click()
{
    // The caption holds the connected state: Disconnect shows after a Connect that opened the
    // port.
    if (BtnConnect->text() == DisconnectCaption) {
        m_port->close();
        BtnConnect->setText(ConnectCaption);
        return;
    }
    Settings& s = m_ctx.settings;
    // Matches the enabled rule in Form_Load.
    if (!s.TargetRKL500 && !s.RadioUSB)
        return;
    PortError = !openRangeWindowPort(m_ctx, *m_port, SerialPortRole::RangeRunning);
    if (PortError)
        return;   // the operator has seen the message
    // The opening has emptied both buffers.
    PortError = !sendRkl500Initialisation(*m_links, Rkl500Init::EightCommands);
    // PortError now records the outcome of the initialisation send, while the caption shows the
    // port open.
    BtnConnect->setText(DisconnectCaption);
}

void frmRangeRunning::BtnExit_Click()
{
    // Exit goes through reject, so while busy it is deferred like the close box.
    reject();
}

void frmRangeRunning::reject()
{
    // The window never goes away under a running step or connect wait.
    if (busy()) {
        // closeIfAsked carries this out when the step, connect or poll ends.
        m_closeAsked = true;
        return;
    }
    // Unloads first, so the position is saved and the port closed before the dialog hides;
    // Form_Unload's flag stops the destructor from doing it again.
    Form_Unload();
    QDialog::reject();
}

void frmRangeRunning::closeEvent(QCloseEvent* event)
{
    // While busy, the close box is refused and remembered like Exit.
    if (busy()) {
        m_closeAsked = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmRangeRunning::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEscape(event))
        QDialog::keyPressEvent(event);
}

void frmRangeRunning::closeIfAsked()
{
    // The flag is cleared before reject, which sets it again only if the window is still busy.
    if (m_closeAsked && !busy()) {
        m_closeAsked = false;
        reject();
    }
}

void frmRangeRunning::Form_Unload()
{
    // Called from both reject and the destructor; only the first call does the work.
    if (m_unloaded)
        return;
    m_unloaded = true;
    Timer1->stop();
    // Tag is reset so the position is saved under the same key it was restored from.
    Tag = PositionTag;
    SaveFormPosition(*this, Tag);
    if (m_port->isOpen())
        m_port->close();
}

void frmRangeRunning::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmRangeRunning::Form_Resize()
{
    // Placement works in twips on the outer frame width, the same units as the designs.
    const int w = pixelsToTwips(frameGeometry().width());
    auto width = [](const QWidget* c) { return pixelsToTwips(c->width()); };
    const RunningWidths widths{width(Label1),   width(BtnStart),        width(BtnStop),          width(txtTimer),
                               width(lblPaused), width(BtnGetHitScores), width(BtnClearHitScores)};
    // When runningPlacement gives no placement, the controls keep their places, but the picture is
    // still resized.
    if (const auto p = runningPlacement(w, widths)) {
        // Only the left edge moves; each control keeps its vertical position.
        auto place = [](QWidget* c, int left) { c->move(twipsToPixels(left), c->y()); };
        place(Label1, p->Label1);
        place(BtnStart, p->BtnStart);
        place(BtnStop, p->BtnStop);
        place(BtnExit, p->BtnExit);
        place(Label2, p->Label2);
        place(txtTimer, p->txtTimer);
        place(lblPaused, p->lblPaused);
        place(BtnGetHitScores, p->BtnGetHitScores);
        place(BtnClearHitScores, p->BtnClearHitScores);
    }
    Picture->PicMain_Resize();
}

} // namespace qvn
