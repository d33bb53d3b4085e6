#pragma once
// The "Live Mode" window: drives the targets by hand, independently of any
// program. Four buttons put every target into a state; clicking icons or a
// row label selects targets for the pop-up menu's commands; two buttons poll
// and clear the hit counts. The window keeps a serial port of its own (USB
// radio or RKL500) while it is open.
//
// A command, a poll or a clear may run window events inside it (a Wi-Fi
// frame, the poll's waits): while one runs, the window's buttons, icons and
// pop-up take no input, and closing waits until it has ended.
#include "base/range_vocabulary.h"
#include "model/range/live_selection.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace qvn {

class AppContext;
class RangePicture;
class SerialPort;
class TargetLinks;


class frmLiveMode : public QDialog {
    Q_OBJECT
public:
    explicit frmLiveMode(AppContext& ctx, QWidget* parent = nullptr);
    ~frmLiveMode() override;

    QLabel* Label1 = nullptr;             // "Right Click on Target to Operate"
    QLabel* Label2 = nullptr;             // "All Targets"
    QPushButton* BtnFriend = nullptr;
    QPushButton* BtnEdge = nullptr;
    QPushButton* BtnFoe = nullptr;
    QPushButton* BtnDown = nullptr;
    QPushButton* BtnExit = nullptr;
    QPushButton* BtnGetHitScores = nullptr;
    QPushButton* BtnClearHitScores = nullptr;
    QMenu* Target_Popup = nullptr;        // "Popup"
    QAction* M_Friend = nullptr;
    QAction* M_Edge = nullptr;
    QAction* M_Foe = nullptr;
    QAction* M_Down = nullptr;
    RangePicture* Picture = nullptr;

    // The window's tag: names its saved position.
    QString Tag;
    // A step of the opening failed (the port could not be opened, or the
    // RKL500 initialisation not written): the window has no targets.
    bool PortError = false;

    // The window's own port (MSComm1).
    SerialPort& MSComm1() { return *m_port; }
    const LiveSelection& selection() const { return m_selection; }
    // A command, a poll or a clear is running.
    bool busy() const { return m_busy; }

    void Form_Load();
    void Form_Resize();
    void BtnFriend_Click();
    void BtnEdge_Click();
    void BtnFoe_Click();
    void BtnDown_Click();
    void PicTarget_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void LblRow_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void M_Friend_Click();
    void M_Edge_Click();
    void M_Foe_Click();
    void M_Down_Click();
    void BtnExit_Click();
    void BtnGetHitScores_Click();
    void BtnClearHitScores_Click();

    // Every way of closing (Exit, the close box) ends here: during a command
    // the window closes when the command has ended.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Busy;
    void allTargets(Action state);
    void selectedTargets(Action state);
    void showLooks();
    void setInputEnabled(bool enabled);
    // After a failed opening there are no targets: the hit buttons say so.
    bool refuseWithoutTargets();
    void Form_QueryUnload();
    void Form_Unload();

    AppContext& m_ctx;
    std::unique_ptr<SerialPort> m_port;
    std::unique_ptr<TargetLinks> m_links;
    LiveSelection m_selection;
    bool m_busy = false;
    std::optional<int> m_closeRequested;
};

} // namespace qvn
