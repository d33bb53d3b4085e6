#pragma once
// The main window: the menus, the program grid's place, and the commands that
// the menus run. The command handlers are defined next to the subsystem they
// serve (file commands with the editor, transfers with the serial link, ...).
#include "base/prompts.h"

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace qvn {

class AppContext;
class ProgramGrid;
class ProgramGridView;
class WifiSocket;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(AppContext& ctx);
    ~Form1() override;

    AppContext& ctx() { return m_ctx; }

    // Result handed back by the Setup dialog and the transmitter transfers;
    // only exactly "True" counts as True. Holds "Main Form" around position
    // restore and save.
    QString Tag;
    // The transmitter program slot chosen in the program-number windows, 0 for none.
    std::int16_t ProgramNumber = 0;

    // Menu items, named as the operator's documentation names them.
    QMenu* M_File = nullptr;
    QAction* M_New = nullptr;
    QAction* M_Open = nullptr;
    QAction* M_Close = nullptr;
    QAction* bar1 = nullptr;
    QAction* M_Save_As = nullptr;
    QAction* M_Save = nullptr;
    QAction* bar2 = nullptr;
    QAction* M_Exit = nullptr;
    QAction* M_Time = nullptr;
    QAction* M_LiveMode = nullptr;
    QAction* M_Run = nullptr;
    QMenu* M_Target = nullptr;
    QAction* M_Send = nullptr;
    QAction* M_Download = nullptr;
    QAction* M_HitScores = nullptr;
    QMenu* M_Config = nullptr;
    QAction* M_KD_SETUP = nullptr;
    QAction* M_TargetSetup = nullptr;
    QAction* M_ComPort = nullptr;
    QAction* M_Ethernet = nullptr;
    QAction* M_RadioSetup = nullptr;
    QMenu* M_Help = nullptr;
    QAction* M_Manual = nullptr;
    QAction* M_About = nullptr;
    // The program grid's context menu; never on the menu bar.
    QMenu* Popup_Menu = nullptr;
    QAction* M_Face = nullptr;
    QAction* M_Pause = nullptr;

    // The program grid (element 1 of the grid array): exists exactly while a
    // program is open, nullptr otherwise. Its model is the open program.
    ProgramGridView* grdInfo = nullptr;
    ProgramGrid* programGrid() const;
    // Removes an open grid, then creates grid element 1 (empty, or the given
    // filled grid), sized to the window and shown: ProgramOpen becomes True
    // and "&Add Time", "&Run" and "Send" are enabled. Lay out an empty grid
    // with SetupGrid (model/program/grid_layout.h) afterwards.
    ProgramGrid& createGrid(std::unique_ptr<ProgramGrid> filled = nullptr);
    // Removes grid element 1: ProgramOpen False, the three items disabled,
    // no cell selected.
    void removeGrid();

    // The grid's press and key handlers (editing rules) and the selection.
    void grdInfo_MouseDown(int button, int shift);
    void grdInfo_KeyDown(int keyCode, int shift);
    void ClearSelection();
    // True from the first plain left press on an action cell on.
    bool CellsSelected = false;
    // Shows the grid's context menu in place of QMenu::exec when set (tests).
    std::function<void(QMenu&)> popupHook;

    // The save question of New, Close, Exit and the close box, asked only
    // while there are unsaved edits; Yes saves through the save dialog.
    // True when the command may go on (No, a successful save, or nothing
    // to save); false on Cancel, a cancelled dialog or a failed save.
    bool settleUnsavedEdits();
    // The question itself: "File is Changed do you want to save?", Yes/No/Cancel.
    MsgResult askSaveQuestion();

    // The Wi-Fi link as the main window shows it: the program's one TCP
    // client and the receive text that holds what the module sent. Both
    // belong to the link; the handlers forward to it.
    WifiSocket* const sock;
    QByteArray& SockData;
    QByteArray sock_GetData() const { return SockData; }
    void sock_ClearData() { SockData.clear(); }
    void sock_DataArrival(qint64 bytesTotal);
    void sock_Error(int number, const QString& description);

    // Window events.
    void Form_Load();
    void Form_Resize();
    void Form_QueryUnload();
    void Form_Unload();

    // The menu availability rules, applied at load and after Setup.
    void applyAvailability();
    // "&Add Time", "&Run" and "Send" are enabled exactly while a program is open.
    void setProgramCommandsEnabled(bool enabled);

public slots:
    void M_New_Click();
    void M_Open_Click();
    void M_Close_Click();
    void M_Save_As_Click();
    void M_Save_Click();
    void M_Exit_Click();
    void M_Time_Click();
    void M_LiveMode_Click();
    void M_Run_Click();
    void M_Send_Click();
    void M_Download_Click();
    void M_HitScores_Click();
    void M_KD_SETUP_Click();
    void M_TargetSetup_Click();
    void M_ComPort_Click();
    void M_Ethernet_Click();
    void M_RadioSetup_Click();
    void M_Manual_Click();
    void M_About_Click();
    void M_Face_Click();
    void M_Pause_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildMenus();
    void sizeGrid();

    AppContext& m_ctx;
    bool m_unloaded = false;
    bool m_closeConfirmed = false;   // Exit has asked already
};

} // namespace qvn
