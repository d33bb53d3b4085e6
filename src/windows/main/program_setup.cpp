/*
 * Turns a typed program length into the document's ProgramLength and lays out the program grid for
 * it. programSetupOk parses and bounds the text, then hands it to setProgramLength, which either
 * builds a new grid from the Settings or re-lays the open grid with the columns it already has.
 * The Settings dialog fills its box from the current length, steps it with + and -, and passes the
 * text to programSetupOk on OK.
 */
#include "windows/main/program_setup.h"

#include "base/number_text.h"
#include "model/program/grid_layout.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/main/form1.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvn {

bool programSetupOk(AppContext& ctx, const QString& lengthText)
{
    const double v = leadingNumber(lengthText);
    // The negated comparison refuses 0 and negatives, and also a NaN, which a plain v <= 0 test
    // would let through.
    if (!(v > 0))
        return false;
    const std::int64_t length = roundHalfEven(v);
    // The bound is checked on the 64-bit rounded value before narrowing to int, so a huge typed
    // number cannot wrap into range.
    if (length > MaxProgramLength)
        return false;
    return setProgramLength(ctx, int(length));
}

bool setProgramLength(AppContext& ctx, int length)
{
    Form1& form = ctx.form1();
    // Both the flag and an existing grid are needed; a set flag with no grid still takes the
    // new-grid path.
    const bool wasOpen = ctx.doc.ProgramOpen && form.programGrid();
    // Compared before the store below, which overwrites the old length.
    const bool lengthChanged = length != ctx.doc.ProgramLength;
    ctx.doc.ProgramLength = std::int16_t(length);
    if (!wasOpen) {
        ProgramGrid& grid = form.createGrid();
        const Settings& s = ctx.settings;
        SetupGrid(grid, length, s.UseGroups, s.NumTargets, s.NumGroups);
        // A new grid always reports true and skips the resize, command enabling and FileChanged
        // steps that follow.
        return true;
    }
    // An open program keeps its columns: a Setup change of the target count
    // or of the groups choice since it was made does not reshape it.
    ProgramGrid& grid = *form.programGrid();
    // Column 0 is the seconds column, so a 9-column grid gives 8, passed as both the target and
    // the group count.
    const int count = grid.cols() - 1;
    SetupGrid(grid, length, grid.byGroups(), count, count);
    // A selected cell in a dropped row is gone with its row.
    for (auto& r : ctx.doc.SelectedRow)
        if (r > grid.rows() - 1)
            r = 0;
    form.Form_Resize();
    form.setProgramCommandsEnabled(true);
    if (lengthChanged)
        ctx.doc.FileChanged = true;
    // False for an unchanged length even though the grid was laid out again.
    return lengthChanged;
}

namespace dialogs {

Settings::Settings(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Program Setup"));
    Label1 = new QLabel(QStringLiteral("Length of Program"), this);
    Text1 = new QLineEdit(this);
    CmdPlus_L = new QPushButton(QStringLiteral("+"), this);
    CmdMinus_L = new QPushButton(QStringLiteral("-"), this);
    Label3 = new QLabel(QStringLiteral("Sec."), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);

    auto* row = new QHBoxLayout;
    row->addWidget(CmdMinus_L);
    row->addWidget(Text1);
    row->addWidget(CmdPlus_L);
    row->addWidget(Label3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* all = new QVBoxLayout(this);
    all->addWidget(Label1);
    all->addLayout(row);
    all->addLayout(buttons);

    connect(CmdPlus_L, &QPushButton::clicked, this, &Settings::CmdPlus_L_Click);
    connect(CmdMinus_L, &QPushButton::clicked, this, &Settings::CmdMinus_L_Click);
    connect(OKButton, &QPushButton::clicked, this, &Settings::OKButton_Click);
    // Esc rejects the dialog, as the Cancel button does.
    connect(CancelButton, &QPushButton::clicked, this, &Settings::CancelButton_Click);
    holdDialogSize(*this);
    Form_Load();
}

void Settings::Form_Load()
{
    Text1->setText(QString::number(m_ctx.doc.ProgramLength));
}

// Steps down only from values above 1, so the result stays above 0: 1.5 becomes 0.5, and 1 is left
// as it is.
void Settings::CmdMinus_L_Click()
{
    const double v = leadingNumber(Text1->text());
    if (v > 1)
        Text1->setText(QString::number(v - 1, 'g', 15));
}

void Settings::CmdPlus_L_Click()
{
    // No upper cap here; OK refuses lengths above MaxProgramLength.
    Text1->setText(QString::number(leadingNumber(Text1->text()) + 1, 'g', 15));
}

void Settings::OKButton_Click()
{
    programSetupOk(m_ctx, Text1->text());
    // The dialog closes whether or not the length was taken; a refused length leaves the program
    // unchanged.
    accept();
}

void Settings::CancelButton_Click()
{
    reject();
}

} // namespace dialogs
} // namespace qvn
