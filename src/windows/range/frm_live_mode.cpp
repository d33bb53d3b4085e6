/*
 * Builds and runs the Live Mode window. The constructor places labels and buttons from a twips
 * design, creates the pop-up menu, the range picture and the TargetLinks over the window's own
 * serial port, then Form_Load opens and initialises the port and lays out the targets. The four
 * state buttons command every target; clicks on icons or row labels update the LiveSelection and
 * may open the pop-up, whose actions command the selected targets; two buttons poll or clear hit
 * counts. Each command runs inside a Busy guard that disables input and defers any close through
 * done until it ends, and PortError from Form_Load keeps target work off after a failed opening.
 */
#include "windows/range/frm_live_mode.h"

#include "base/prompts.h"
#include "base/twips.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/targets/hit_counts.h"
#include "links/targets/live_mode_commands.h"
#include "links/targets/range_window_port.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"
#include "model/range/range_layout.h"
#include "model/range/range_placement.h"
#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/range/escape_closes_nothing.h"
#include "windows/range/range_picture.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <utility>

namespace qvn {

namespace {

// The window's design, in twips: the controls above the picture, whose
// viewport starts 2000 twips down.
constexpr QSize DesignSize{12000, 9000};
constexpr QRect Label1Design{3600, 120, 4800, 285};
constexpr QRect Label2Design{5250, 480, 1500, 285};
constexpr int StateButtonTop = 840;
// The four state buttons start 1200 twips apart, so each 1155-twip button leaves a 45-twip gap
// before the next.
constexpr QSize StateButtonSize{1155, 375};
constexpr int LowerButtonTop = 1380;
constexpr QSize LowerButtonSize{1695, 375};

// Auto-default is off so that focusing a button does not make it the default that Enter would
// press.
QPushButton* button(const QString& text, const QRect& design, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(twipsToPixels(design));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Holds the window's input for the length of a command, a poll or a clear,
// and closes the window afterwards when a close was asked for meanwhile.
class frmLiveMode::Busy {
public:
    explicit Busy(frmLiveMode& w) : m_w(w)
    {
        m_w.m_busy = true;
        m_w.setInputEnabled(false);
    }
    // m_busy is cleared before done is called; otherwise done would only store the request again.
    // std::exchange empties the request so a later guard does not close twice.
    ~Busy()
    {
        m_w.m_busy = false;
        m_w.setInputEnabled(true);
        if (const std::optional<int> result = std::exchange(m_w.m_closeRequested, std::nullopt))
            m_w.done(*result);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    frmLiveMode& m_w;
};

// Form_Load runs last because it uses the widgets, the picture and the links built before it.
frmLiveMode::frmLiveMode(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_port(ctx.newSerialPort())
{
    setWindowTitle(QStringLiteral("Live Mode"));
    Label1 = new QLabel(QStringLiteral("Right Click on Target to Operate"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(twipsToPixels(Label1Design));
    Label2 = new QLabel(QStringLiteral("All Targets"), this);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setGeometry(twipsToPixels(Label2Design));
    const int half = DesignSize.width() / 2;
    // With half at 6000 twips the state buttons start at 3600, 4800, 6000 and 7200.
    BtnFriend = button(QStringLiteral("Friend"), QRect(QPoint(half - 2400, StateButtonTop), StateButtonSize), this);
    BtnEdge = button(QStringLiteral("Edge"), QRect(QPoint(half - 1200, StateButtonTop), StateButtonSize), this);
    BtnFoe = button(QStringLiteral("Foe"), QRect(QPoint(half, StateButtonTop), StateButtonSize), this);
    BtnDown = button(QStringLiteral("Down"), QRect(QPoint(half + 1200, StateButtonTop), StateButtonSize), this);
    BtnExit = button(QStringLiteral("Exit"),
                     QRect(QPoint(half - LowerButtonSize.width() / 2, LowerButtonTop), LowerButtonSize), this);
    // Centred on the quarter mark: 3000 minus 847 (1695 / 2 in integer division) puts the left
    // edge at 2153; Clear Hit Scores mirrors it at 8153.
    BtnGetHitScores = button(QStringLiteral("Get Hit Scores"),
                             QRect(QPoint(DesignSize.width() / 4 - LowerButtonSize.width() / 2, LowerButtonTop),
                                   LowerButtonSize),
                             this);
    BtnClearHitScores =
        button(QStringLiteral("Clear Hit Scores"),
               QRect(QPoint(3 * DesignSize.width() / 4 - LowerButtonSize.width() / 2, LowerButtonTop),
                     LowerButtonSize),
               this);
    Target_Popup = new QMenu(QStringLiteral("Popup"), this);
    M_Friend = Target_Popup->addAction(QStringLiteral("Friend"));
    M_Edge = Target_Popup->addAction(QStringLiteral("Edge"));
    M_Foe = Target_Popup->addAction(QStringLiteral("Foe"));
    M_Down = Target_Popup->addAction(QStringLiteral("Down"));
    Picture = new RangePicture(*this, RangeWindow::LiveMode, ctx);
    m_links = std::make_unique<TargetLinks>(ctx, *m_port);
    resize(twipsToPixels(DesignSize.width()), twipsToPixels(DesignSize.height()));

    connect(BtnFriend, &QPushButton::clicked, this, &frmLiveMode::BtnFriend_Click);
    connect(BtnEdge, &QPushButton::clicked, this, &frmLiveMode::BtnEdge_Click);
    connect(BtnFoe, &QPushButton::clicked, this, &frmLiveMode::BtnFoe_Click);
    connect(BtnDown, &QPushButton::clicked, this, &frmLiveMode::BtnDown_Click);
    connect(BtnExit, &QPushButton::clicked, this, &frmLiveMode::BtnExit_Click);
    connect(BtnGetHitScores, &QPushButton::clicked, this, &frmLiveMode::BtnGetHitScores_Click);
    connect(BtnClearHitScores, &QPushButton::clicked, this, &frmLiveMode::BtnClearHitScores_Click);
    connect(M_Friend, &QAction::triggered, this, &frmLiveMode::M_Friend_Click);
    connect(M_Edge, &QAction::triggered, this, &frmLiveMode::M_Edge_Click);
    connect(M_Foe, &QAction::triggered, this, &frmLiveMode::M_Foe_Click);
    connect(M_Down, &QAction::triggered, this, &frmLiveMode::M_Down_Click);
    connect(Picture, &RangePicture::PicTarget_MouseDown, this, &frmLiveMode::PicTarget_MouseDown);
    connect(Picture, &RangePicture::LblRow_MouseDown, this, &frmLiveMode::LblRow_MouseDown);
    Form_Load();
}

frmLiveMode::~frmLiveMode()
{
    // A window taken down without closing (the program ending) still lets
    // its port go.
    if (m_port->isOpen())
        m_port->close();
}

void frmLiveMode::Form_Load()
{
    Settings& s = m_ctx.settings;
    raiseRangeCountsToOne(s);
    // The same tag is set again before saving, so the position is restored and saved under one
    // key.
    Tag = QStringLiteral("Live Mode");
    RestoreFormPosition(*this, Tag);
    PortError = false;

    // Without RKL500 or USB radio the port is never opened here and PortError stays false.
    if (s.TargetRKL500 || s.RadioUSB) {
        PortError = !openRangeWindowPort(m_ctx, *m_port, SerialPortRole::LiveMode);
        if (PortError)
            return;   // the operator has seen the port's message
        // An interface that did not take its initialisation is not driven:
        // the port is let go, so nothing more is written on it, and the
        // window stays without targets as after a failed opening.
        PortError = !sendRkl500Initialisation(*m_links, Rkl500Init::BlankLineFirst);
        if (PortError) {
            m_port->close();
            m_ctx.prompts().message(commPortMessage(s.ComPort), MsgButtons::OK, MsgIcon::Critical);
            return;
        }
    }

    // Hit scores apply only to KD-series targets, and the buttons are hidden when groups are used.
    BtnGetHitScores->setEnabled(s.TargetKDSeries);
    BtnClearHitScores->setEnabled(s.TargetKDSeries);
    BtnGetHitScores->setVisible(!s.UseGroups);
    BtnClearHitScores->setVisible(!s.UseGroups);

    Picture->setUpScrollBars();
    Picture->layOut();
    // Reset to the configured target count before showLooks, which loops over it.
    m_selection.reset(s.NumTargets);
    showLooks();
}

void frmLiveMode::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmLiveMode::Form_Resize()
{
    const int w = pixelsToTwips(frameGeometry().width());
    const LiveModeWidths widths{pixelsToTwips(Label1->width()), pixelsToTwips(Label2->width()),
                                pixelsToTwips(BtnExit->width()), pixelsToTwips(BtnGetHitScores->width()),
                                pixelsToTwips(BtnClearHitScores->width())};
    // When liveModePlacement gives no placement the controls keep their positions, but the picture
    // is still resized.
    if (const auto p = liveModePlacement(w, widths)) {
        // Only the horizontal position changes; each control keeps its design top.
        const auto left = [](QWidget* c, int twips) { c->move(twipsToPixels(twips), c->y()); };
        left(Label1, p->Label1);
        left(BtnFriend, p->BtnFriend);
        left(BtnEdge, p->BtnEdge);
        left(BtnFoe, p->BtnFoe);
        left(BtnDown, p->BtnDown);
        left(Label2, p->Label2);
        left(BtnExit, p->BtnExit);
        left(BtnGetHitScores, p->BtnGetHitScores);
        left(BtnClearHitScores, p->BtnClearHitScores);
    }
    Picture->PicMain_Resize();
}

void frmLiveMode::setInputEnabled(bool enabled)
{
    const bool kd = m_ctx.settings.TargetKDSeries;
    for (QPushButton* b : {BtnFriend, BtnEdge, BtnFoe, BtnDown})
        b->setEnabled(enabled);
    // The hit buttons keep what the opening gave them.
    BtnGetHitScores->setEnabled(enabled && (PortError || kd));
    BtnClearHitScores->setEnabled(enabled && (PortError || kd));
    for (QAction* a : {M_Friend, M_Edge, M_Foe, M_Down})
        a->setEnabled(enabled);
    // An open pop-up is hidden so its actions cannot be chosen while a command runs.
    if (!enabled)
        Target_Popup->hide();
    Picture->PicMain->setEnabled(enabled);
}

void frmLiveMode::showLooks()
{
    for (int t = 1; t <= m_selection.numTargets(); ++t) {
        // Only targets whose look differs from the selection are set.
        if (Picture->selectedLook(t) != m_selection.look(t))
            Picture->setSelectedLook(t, m_selection.look(t));
    }
}

void frmLiveMode::allTargets(Action state)
{
    // A click delivered by events run inside a command is dropped rather than nested.
    if (m_busy)
        return;
    Busy busy(*this);
    // The state is sent even after a failed opening; only the icon update below is skipped.
    sendAllTargetsState(*m_links, state);
    // After a failed opening there are no icons to change.
    if (PortError)
        return;
    for (int t = 1; t <= m_selection.numTargets(); ++t)
        Picture->setIconState(t, state);
}

void frmLiveMode::BtnFriend_Click() { allTargets(Action::Friend); }
void frmLiveMode::BtnEdge_Click() { allTargets(Action::Edge); }
void frmLiveMode::BtnFoe_Click() { allTargets(Action::Foe); }
void frmLiveMode::BtnDown_Click() { allTargets(Action::Down); }

void frmLiveMode::PicTarget_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (m_busy || PortError)
        return;
    const ClickInterface ci{m_ctx.settings.LeftClickIF, m_ctx.settings.RightClickIF};
    // iconMouseDown updates the selection and tells whether the click asks for the pop-up.
    const bool popup = m_selection.iconMouseDown(Index, Button, Shift, ci);
    showLooks();
    if (popup)
        Target_Popup->popup(Picture->iconPointOnScreen(Index, X, Y));
}

void frmLiveMode::LblRow_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    if (m_busy || PortError)
        return;
    const ClickInterface ci{m_ctx.settings.LeftClickIF, m_ctx.settings.RightClickIF};
    // When rowMouseDown declines, the looks are not refreshed and no menu opens.
    if (!m_selection.rowMouseDown(Index, m_ctx.settings.Cols, Button, ci))
        return;
    showLooks();
    Target_Popup->popup(Picture->rowLabelPointOnScreen(Index, X, Y));
}

void frmLiveMode::selectedTargets(Action state)
{
    if (m_busy || PortError)
        return;
    Busy busy(*this);
    // Called for each commanded target: its icon takes the state and its selected look is cleared.
    commandSelectedTargets(*m_links, m_selection, state, [this, state](int t) {
        Picture->setIconState(t, state);
        Picture->setSelectedLook(t, false);
    });
}

void frmLiveMode::M_Friend_Click() { selectedTargets(Action::Friend); }
void frmLiveMode::M_Edge_Click() { selectedTargets(Action::Edge); }
void frmLiveMode::M_Foe_Click() { selectedTargets(Action::Foe); }
void frmLiveMode::M_Down_Click() { selectedTargets(Action::Down); }

bool frmLiveMode::refuseWithoutTargets()
{
    if (!PortError)
        return false;
    m_ctx.prompts().message(QStringLiteral("Comm Port ") + QString::number(m_ctx.settings.ComPort) +
                                QStringLiteral(" could not be used, so no targets are shown: hit scores "
                                               "cannot be read or cleared here."),
                            MsgButtons::OK, MsgIcon::Information);
    return true;
}

void frmLiveMode::BtnGetHitScores_Click()
{
    if (m_busy || refuseWithoutTargets())
        return;
    // The guard matters here because the waits run window events, which could otherwise start
    // another command or close the window mid-poll.
    Busy busy(*this);
    // Live Mode's waits run the window events on every pass, so the window
    // keeps painting while a silent target is awaited.
    pollHitCounts(m_ctx, *m_links, *m_port, WaitEvents::EveryPass,
                  [this](int t, HitLabelText how) { Picture->showHitLabel(t, how); });
}

void frmLiveMode::BtnClearHitScores_Click()
{
    if (m_busy || refuseWithoutTargets())
        return;
    Busy busy(*this);
    clearHitCounts(m_ctx, *m_links, *m_port, [this](int t, HitLabelText how) { Picture->showHitLabel(t, how); });
}

void frmLiveMode::BtnExit_Click()
{
    // The close box and this button both reach done through the dialog's reject.
    close();
}

void frmLiveMode::done(int result)
{
    // During a command only the latest result is kept; Busy's destructor closes with it.
    if (m_busy) {
        m_closeRequested = result;
        return;
    }
    // The position is saved before the port is let go and the dialog ends.
    Form_QueryUnload();
    Form_Unload();
    QDialog::done(result);
}

void frmLiveMode::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEscape(event))
        QDialog::keyPressEvent(event);
}

void frmLiveMode::Form_QueryUnload()
{
    Tag = QStringLiteral("Live Mode");
    SaveFormPosition(*this, Tag);
}

void frmLiveMode::Form_Unload()
{
    // The destructor repeats this check for a window destroyed without closing.
    if (m_port->isOpen())
        m_port->close();
}

} // namespace qvn
