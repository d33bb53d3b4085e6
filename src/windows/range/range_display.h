#pragma once
// The "Range" window: the range picture, on which the operator gives
// targets their receiver serial numbers and puts targets into groups. A left
// click on an icon opens a pop-up menu; an accepted entry changes the
// settings at once, redraws the target's label and writes the value to the
// settings file. The main window opens it after a confirmed Setup with
// KD-Series targets.
#include <QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace qvn {

class AppContext;
class RangePicture;

class RangeDisplay : public QDialog {
    Q_OBJECT
public:
    explicit RangeDisplay(AppContext& ctx, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* Target_Popup = nullptr;
    QAction* M_SN = nullptr;
    QAction* M_Group = nullptr;
    RangePicture* Picture = nullptr;

    void Form_Load();
    void Form_Resize();
    void PicTarget_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void M_SN_Click();
    void M_Group_Click();
    void SaveTargetSN();
    void SaveTargetGroup();
    void OKButton_Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppContext& m_ctx;
};

} // namespace qvn
