/*
 * Hosts the Face Time dialog: two identical Action frames with four exclusive options each, a
 * seconds box with +/- buttons, and OK/Cancel. The buttons are wired to the handlers below. The +
 * limit and OK both reach the main window's program grid through the context, and OK hands the
 * chosen action words, the seconds text and the document's selected rows to applyFaceTime. A true
 * result marks the file changed.
 */
#include "windows/main/face_time.h"

#include "base/number_text.h"
#include "model/program/face_time_step.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/main/form1.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvn {

namespace {
// Writes the four new radio buttons through the out-pointers. One QButtonGroup per frame makes
// them exclusive within the frame only, so each frame keeps its own choice.
QGroupBox* actionFrame(QWidget* parent, QRadioButton** friendOpt, QRadioButton** edge,
                       QRadioButton** foe, QRadioButton** down)
{
    auto* frame = new QGroupBox(QStringLiteral("Action"), parent);
    auto* box = new QVBoxLayout(frame);
    box->addWidget(new QLabel(QStringLiteral("Action"), frame));
    auto* group = new QButtonGroup(frame);
    for (auto [opt, action] : {std::pair{friendOpt, Action::Friend}, std::pair{edge, Action::Edge},
                               std::pair{foe, Action::Foe}, std::pair{down, Action::Down}}) {
        *opt = new QRadioButton(actionWord(action), frame);
        group->addButton(*opt);
        box->addWidget(*opt);
    }
    return frame;
}

// The word of the first chosen option, in the order Friend, Edge, Foe, Down.
QString chosenWord(QRadioButton* friendOpt, QRadioButton* edge, QRadioButton* foe, QRadioButton* down)
{
    if (friendOpt->isChecked())
        return actionWord(Action::Friend);
    if (edge->isChecked())
        return actionWord(Action::Edge);
    if (foe->isChecked())
        return actionWord(Action::Foe);
    if (down->isChecked())
        return actionWord(Action::Down);
    return QString();
}

// Up to 15 significant digits with no padded zeros: 2 gives "2", 1.5 gives "1.5".
QString plainNumber(double v)
{
    return QString::number(v, 'g', 15);
}
} // namespace

Face_time::Face_time(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Face Time"));
    // The same builder fills both frames, so the second frame's options get the same words as the
    // first.
    Frame1 = actionFrame(this, &OptFriend, &OptEdge, &OptFoe, &OptDown);
    Frame2 = actionFrame(this, &OptFriend2, &OptEdge2, &OptFoe2, &OptDown2);

    auto* middle = new QVBoxLayout;
    Label1 = new QLabel(QStringLiteral("Time"), this);
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    CmdPlus = new QPushButton(QStringLiteral("+"), this);
    CmdMinus = new QPushButton(QStringLiteral("-"), this);
    Label3 = new QLabel(QStringLiteral("Sec."), this);
    middle->addWidget(Label1);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(CmdMinus);
    timeRow->addWidget(Text1);
    timeRow->addWidget(CmdPlus);
    timeRow->addWidget(Label3);
    middle->addLayout(timeRow);
    middle->addStretch();

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addLayout(middle);
    top->addWidget(Frame2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);

    connect(CmdPlus, &QPushButton::clicked, this, &Face_time::CmdPlus_Click);
    connect(CmdMinus, &QPushButton::clicked, this, &Face_time::CmdMinus_Click);
    connect(OKButton, &QPushButton::clicked, this, &Face_time::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &Face_time::CancelButton_Click);
    // Called after every control is in the layout, as holdDialogSize requires.
    holdDialogSize(*this);
    Form_Load();
}

void Face_time::Form_Load()
{
    Action1.clear();
    Action2.clear();
}

void Face_time::CmdMinus_Click()
{
    // The box never steps below 1 this way: "1" stays "1", and "2.5" becomes "1.5".
    const double v = leadingNumber(Text1->text());
    if (v > 1)
        Text1->setText(plainNumber(v - 1));
}

void Face_time::CmdPlus_Click()
{
    const double v = leadingNumber(Text1->text());
    // form1() creates and loads the main window if it does not exist yet. Without a grid the row
    // counts as 0.
    const ProgramGrid* grid = m_ctx.form1().programGrid();
    const int currentRow = grid ? grid->row : 0;
    // Grows only while the time still fits the program from the current row. With ProgramLength 30
    // and row 28, v=2 gives 30 < 31, so the box becomes 3. v=3 gives 31 < 31 and stays.
    if (currentRow + v < m_ctx.doc.ProgramLength + 1)
        Text1->setText(plainNumber(v + 1));
}

void Face_time::OKButton_Click()
{
    // A frame with no option checked yields an empty word.
    Action1 = chosenWord(OptFriend, OptEdge, OptFoe, OptDown);
    Action2 = chosenWord(OptFriend2, OptEdge2, OptFoe2, OptDown2);
    if (ProgramGrid* grid = m_ctx.form1().programGrid()) {
        if (applyFaceTime(*grid, m_ctx.doc.SelectedRow, Action1, Action2, Text1->text()))
            m_ctx.doc.FileChanged = true;
    }
    // The dialog is accepted even when there is no grid to write into.
    accept();
}

void Face_time::CancelButton_Click()
{
    reject();
}

} // namespace qvn
