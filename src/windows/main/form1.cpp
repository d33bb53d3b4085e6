/*
 * Builds the main window's menus and keeps the program grid's view in sync with the document's
 * ProgramOpen flag. createGrid and removeGrid pair that flag with the enabling of Add Time, Run
 * and Send. Form_Load restores the saved position and resets the document to no open program.
 * closeEvent runs the save question, saves the position, then unloads, which closes the Wi-Fi
 * socket and ends the program through the context.
 */
#include "windows/main/form1.h"

#include "windows/app_context.h"
#include "windows/form_position.h"
#include "windows/main/frm_about.h"
#include "links/serial/serial_port.h"
#include "base/twips.h"
#include "model/program/program_grid.h"
#include "windows/main/program_grid_view.h"
#include "links/wifi/wifi_link.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

namespace qvn {

// sock and SockData are bound to the context's Wi-Fi link, so the window reads and clears the
// link's own buffer.
Form1::Form1(AppContext& ctx) : sock(&ctx.wifi().sock()), SockData(ctx.wifi().SockData), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Quorvane"));
    resize(800, 560);
    buildMenus();
}

Form1::~Form1() = default;

void Form1::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Each action is owned by the window and added to the given menu, or straight to the bar for
    // top-level commands such as Add Time and Run.
    auto item = [this](QWidget* parent, const char* caption, void (Form1::*slot)()) {
        auto* a = new QAction(QString::fromLatin1(caption), this);
        connect(a, &QAction::triggered, this, slot);
        parent->addAction(a);
        return a;
    };

    M_File = bar->addMenu(QStringLiteral("&File"));
    M_New = item(M_File, "&New", &Form1::M_New_Click);
    M_New->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    M_Open = item(M_File, "&Open", &Form1::M_Open_Click);
    M_Open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    M_Close = item(M_File, "&Close", &Form1::M_Close_Click);
    bar1 = M_File->addSeparator();
    M_Save_As = item(M_File, "Save &As", &Form1::M_Save_As_Click);
    M_Save = item(M_File, "&Save", &Form1::M_Save_Click);
    M_Save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    bar2 = M_File->addSeparator();
    M_Exit = item(M_File, "&Exit", &Form1::M_Exit_Click);

    M_Time = item(bar, "&Add Time", &Form1::M_Time_Click);
    // Add Time, Run and Send start disabled. setProgramCommandsEnabled enables them once a program
    // is open.
    M_Time->setEnabled(false);
    M_LiveMode = item(bar, "&Live Mode", &Form1::M_LiveMode_Click);
    M_Run = item(bar, "&Run", &Form1::M_Run_Click);
    M_Run->setEnabled(false);

    M_Target = bar->addMenu(QStringLiteral("&Transmitter"));
    M_Send = item(M_Target, "Send", &Form1::M_Send_Click);
    M_Send->setEnabled(false);
    M_Download = item(M_Target, "Download", &Form1::M_Download_Click);

    M_HitScores = item(bar, "&Hit Scores", &Form1::M_HitScores_Click);

    M_Config = bar->addMenu(QStringLiteral("&Config"));
    M_KD_SETUP = item(M_Config, "KD Setup", &Form1::M_KD_SETUP_Click);
    M_TargetSetup = item(M_Config, "Setup", &Form1::M_TargetSetup_Click);
    M_ComPort = item(M_Config, "Com Port", &Form1::M_ComPort_Click);
    M_Ethernet = item(M_Config, "Wi-Fi Setup", &Form1::M_Ethernet_Click);
    M_RadioSetup = item(M_Config, "Radio Setup", &Form1::M_RadioSetup_Click);

    M_Help = bar->addMenu(QStringLiteral("&Help"));
    M_Manual = item(M_Help, "&Manual", &Form1::M_Manual_Click);
    M_About = item(M_Help, "&About", &Form1::M_About_Click);

    // Not added to the bar; it is reached only through the grid's context menu.
    Popup_Menu = new QMenu(QStringLiteral("Popup"), this);
    M_Face = item(Popup_Menu, "Face Time", &Form1::M_Face_Click);
    M_Pause = item(Popup_Menu, "Insert Pause", &Form1::M_Pause_Click);
}

// The Transmitter menu shows only with the KDX radio. Com Port shows with USB or KDX, and KD Setup
// needs a KD-series target plus USB or Wi-Fi.
void Form1::applyAvailability()
{
    const Settings& s = m_ctx.settings;
    M_LiveMode->setVisible(true);
    M_LiveMode->setEnabled(true);
    M_Target->menuAction()->setVisible(s.RadioKDX);
    M_Ethernet->setVisible(s.RadioWiFi);
    M_Ethernet->setEnabled(s.RadioWiFi);
    M_HitScores->setVisible(s.TargetKDSeries);
    M_KD_SETUP->setVisible(s.TargetKDSeries && (s.RadioUSB || s.RadioWiFi));
    M_ComPort->setVisible(s.RadioUSB || s.RadioKDX);
    setProgramCommandsEnabled(m_ctx.doc.ProgramOpen);
}

void Form1::setProgramCommandsEnabled(bool enabled)
{
    M_Time->setEnabled(enabled);
    M_Run->setEnabled(enabled);
    M_Send->setEnabled(enabled);
}

void Form1::Form_Load()
{
    Tag = QStringLiteral("Main Form");
    // RestoreFormPosition empties Tag afterwards, so the text is set right before the call.
    RestoreFormPosition(*this, Tag);
    m_ctx.sharedPort().emptyBuffers();
    m_ctx.doc.ProgramOpen = false;
    // A fresh document is closed with a length of 30 and no file name.
    m_ctx.doc.ProgramLength = 30;
    m_ctx.doc.FileName.clear();
    applyAvailability();
}

ProgramGrid* Form1::programGrid() const
{
    return grdInfo ? &grdInfo->grid() : nullptr;
}

ProgramGrid& Form1::createGrid(std::unique_ptr<ProgramGrid> filled)
{
    if (grdInfo)
        removeGrid();
    // The central widget is made once and reused as the parent of every later grid.
    if (!centralWidget()) {
        setCentralWidget(new QWidget(this));
        centralWidget()->show();
    }
    // A supplied filled grid is released into the new view; otherwise an empty one is made.
    ProgramGrid* grid = filled ? filled.release() : new ProgramGrid;
    grdInfo = new ProgramGridView(grid, centralWidget());
    connect(grdInfo, &ProgramGridView::mouseDown, this, &Form1::grdInfo_MouseDown);
    connect(grdInfo, &ProgramGridView::keyDown, this, &Form1::grdInfo_KeyDown);
    m_ctx.doc.ProgramOpen = true;
    // Sized before showing, so the grid first appears at its final size.
    sizeGrid();
    grdInfo->show();
    setProgramCommandsEnabled(true);
    return *grid;
}

void Form1::removeGrid()
{
    m_ctx.doc.ProgramOpen = false;
    setProgramCommandsEnabled(false);
    // The selection goes with the program: a grid made later (a download
    // creates one without starting a new program) must not inherit cells
    // that nobody can see selected.
    m_ctx.doc.SelectedRow.fill(0);
    if (grdInfo) {
        // Removed at once: nothing may reach the old program afterwards.
        delete grdInfo;
        grdInfo = nullptr;
    }
}

// The grid fills the window less 780 twips of height and 110 twips of width.
void Form1::sizeGrid()
{
    // Example: a 12000 × 9000 twip frame gives a grid of 11890 × 8220 twips at the window's top
    // left. At 780 twips high or 110 wide or less, the grid keeps its last geometry.
    if (!grdInfo)
        return;
    const QRect outer = frameGeometry();
    const int h = pixelsToTwips(outer.height()), w = pixelsToTwips(outer.width());
    if (h > 780 && w > 110)
        grdInfo->setGeometry(0, 0, twipsToPixels(w - 110), twipsToPixels(h - 780));
}

void Form1::Form_Resize()
{
    if (m_ctx.doc.ProgramOpen)
        sizeGrid();
}

void Form1::Form_QueryUnload()
{
    Tag = QStringLiteral("Main Form");
    SaveFormPosition(*this, Tag);
}

void Form1::Form_Unload()
{
    // Unloading runs at most once, however many paths reach it.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Only a connected socket is closed, before the program is ended.
    if (sock->State() == SockState::Connected)
        sock->Close();
    m_ctx.endProgram();
}

void Form1::closeEvent(QCloseEvent* event)
{
    // Unsaved edits bring the save question, as Exit does; Cancel keeps
    // the program running.
    if (!m_closeConfirmed && !settleUnsavedEdits()) {
        event->ignore();
        return;
    }
    // m_closeConfirmed lets Exit skip a second save question; it is reset so a later close asks
    // again.
    m_closeConfirmed = false;
    // The position is saved while the window still has its frame, before the close is accepted.
    Form_QueryUnload();
    event->accept();
    Form_Unload();
}

void Form1::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so the new size is in place before the grid is fitted.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void Form1::M_Manual_Click()
{
    // The result is not looked at: a missing document or viewer shows nothing.
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_ctx.programDir() + QStringLiteral("/qvn.doc")));
}

void Form1::M_About_Click()
{
    // Shown through showModal so tests can act on it through the hook instead of blocking.
    frmAbout about(this);
    m_ctx.showModal(about);
}

} // namespace qvn
