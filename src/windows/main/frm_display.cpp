/*
 * Builds the Setup dialog from six captioned button frames and two count rows with plus and minus
 * buttons, then fills them from the running settings in Form_Load. OK writes each choice back to
 * the settings and, key by key, to the configuration file through one SettingsWrites that is
 * finished at the end. When the program has unsaved changes and the Groups/Target Numbers choice
 * differs from its value at load, OK first asks whether to save and then closes the grid. The main
 * window's Tag tells the caller whether OK or Cancel ended the dialog.
 */
#include "windows/main/frm_display.h"

#include "base/number_text.h"
#include "base/prompts.h"
#include "files/settings_writes.h"
#include "model/program/file_requests.h"
#include "model/program/program_file.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/main/form1.h"
#include "windows/main/program_file_commands.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qvn {

std::int16_t typedCount(const QString& text, int max, int current)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    const std::int64_t n = ok ? roundHalfEven(v) : current;
    // The count is clamped before it is narrowed to 16 bits. For example, " 2.5" trims to 2.5 and
    // rounds to 2, "250" with max 200 gives 200, and "abc" with current 0 gives 1.
    return std::int16_t(std::clamp<std::int64_t>(n, 1, max));
}

namespace {
// These are the spellings stored in the configuration file for each on/off key.
QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// Creates one button per (pointer, caption) pair inside a new captioned box and stores each button
// through its pointer, so the dialog's fields are set when this returns.
template <typename Button>
QGroupBox* frame(QWidget* parent, const char* caption, std::initializer_list<std::pair<Button**, const char*>> items,
                 bool exclusive)
{
    auto* box = new QGroupBox(QString::fromLatin1(caption), parent);
    auto* lay = new QVBoxLayout(box);
    // With exclusive set, the buttons share one QButtonGroup, so only one can be checked; the
    // Radio frame passes false so any mix of its check boxes can be on.
    auto* group = exclusive ? new QButtonGroup(box) : nullptr;
    for (auto [ptr, text] : items) {
        *ptr = new Button(QString::fromLatin1(text), box);
        if (group)
            group->addButton(*ptr);
        lay->addWidget(*ptr);
    }
    return box;
}

// Lays out label, text box, plus and minus in that order; the returned layout has no parent until
// the caller adds it.
QHBoxLayout* countRow(QLabel* label, QLineEdit* box, QPushButton* plus, QPushButton* minus)
{
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box);
    row->addWidget(plus);
    row->addWidget(minus);
    return row;
}
} // namespace

frmDisplay::frmDisplay(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Setup"));
    Frame1 = frame<QRadioButton>(this, "Target 1", {{&optTop, "Top Left"}, {&optBottom, "Bottom Left"}}, true);
    Frame2 = frame<QRadioButton>(this, "Icons", {{&optSmall, "Small"}, {&OptMed, "Medium"}, {&optLarge, "Large"}}, true);
    Frame3 = frame<QRadioButton>(this, "Program", {{&optGroups, "Groups"}, {&optNumbers, "Target Numbers"}}, true);
    Frame4 = frame<QRadioButton>(this, "Target Type",
                                 {{&OptIO_Box, "I/O Box"}, {&OptRKL, "RKL500"}, {&OptKD_Series, "KD Series"}}, true);
    Frame5 = frame<QCheckBox>(this, "Radio", {{&cb_KDX, "KDX"}, {&cb_USB, "USB"}, {&cb_Wifi, "Wi-Fi"}}, false);
    Frame6 = frame<QRadioButton>(this, "Interface", {{&optLeftClick, "Left-click"}, {&optRightClick, "Right-click"}}, true);

    Label6 = new QLabel(QStringLiteral("Number of Targets (1-200)"), this);
    Txt_NumTargets = new QLineEdit(this);
    Command10 = new QPushButton(QStringLiteral("+"), this);
    Command9 = new QPushButton(QStringLiteral("-"), this);
    Label5 = new QLabel(QStringLiteral("Number of Target Per Row"), this);
    Txt_NumCols = new QLineEdit(this);
    Command8 = new QPushButton(QStringLiteral("+"), this);
    Command7 = new QPushButton(QStringLiteral("-"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);

    auto* first = new QHBoxLayout;
    first->addWidget(Frame1);
    first->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto* all = new QVBoxLayout(this);
    all->addLayout(first);
    for (QWidget* w : {static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
                       static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame6)})
        all->addWidget(w);
    all->addLayout(countRow(Label6, Txt_NumTargets, Command10, Command9));
    all->addLayout(countRow(Label5, Txt_NumCols, Command8, Command7));
    all->addLayout(buttons);

    connect(Command10, &QPushButton::clicked, this, &frmDisplay::Command10_Click);
    connect(Command9, &QPushButton::clicked, this, &frmDisplay::Command9_Click);
    connect(Command8, &QPushButton::clicked, this, &frmDisplay::Command8_Click);
    connect(Command7, &QPushButton::clicked, this, &frmDisplay::Command7_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmDisplay::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmDisplay::CancelButton_Click);
    holdDialogSize(*this);
    // Form_Load runs last because it needs every widget to exist.
    Form_Load();
}

void frmDisplay::Form_Load()
{
    const Settings& s = m_ctx.settings;
    // Kept so that OK can tell whether the Groups/Target Numbers choice was switched.
    GroupsAtLoad = s.UseGroups;
    // A stored 0 is shown as 1, the lowest count that typedCount accepts on OK.
    Txt_NumCols->setText(QString::number(s.Cols == 0 ? 1 : s.Cols));
    Txt_NumTargets->setText(QString::number(s.NumTargets == 0 ? 1 : s.NumTargets));
    (s.StartAtBottom ? optBottom : optTop)->setChecked(true);
    // An IconSize other than these three names checks no icon button; OK then leaves IconSize and
    // the Icon key as they were.
    if (s.IconSize == QStringLiteral("Small"))
        optSmall->setChecked(true);
    else if (s.IconSize == QStringLiteral("Medium"))
        OptMed->setChecked(true);
    else if (s.IconSize == QStringLiteral("Large"))
        optLarge->setChecked(true);
    (s.UseGroups ? optGroups : optNumbers)->setChecked(true);
    // The three types share an exclusive group, so if several flags are set, the last one checked
    // wins: RKL500 over KD Series over I/O Box. With none set, no type is checked.
    if (s.TargetIOBox)
        OptIO_Box->setChecked(true);
    if (s.TargetKDSeries)
        OptKD_Series->setChecked(true);
    if (s.TargetRKL500)
        OptRKL->setChecked(true);
    cb_USB->setChecked(s.RadioUSB);
    cb_KDX->setChecked(s.RadioKDX);
    cb_Wifi->setChecked(s.RadioWiFi);
    (s.LeftClickIF ? optLeftClick : optRightClick)->setChecked(true);
}

// Steps the target count up by one, to at most 200. For example, "199" becomes "200" and "200"
// stays. Format 'g' with 15 digits writes whole numbers without decimals.
void frmDisplay::Command10_Click()
{
    const double v = leadingNumber(Txt_NumTargets->text());
    if (v < 200)
        Txt_NumTargets->setText(QString::number(v + 1, 'g', 15));
}

// Steps the target count down by one, never below 1. For example, "2" becomes "1" and "1" stays.
void frmDisplay::Command9_Click()
{
    const double v = leadingNumber(Txt_NumTargets->text());
    if (v > 1)
        Txt_NumTargets->setText(QString::number(v - 1, 'g', 15));
}

// Steps the per-row count up to at most 30, the same cap that OK applies through typedCount.
void frmDisplay::Command8_Click()
{
    const double v = leadingNumber(Txt_NumCols->text());
    if (v < 30)
        Txt_NumCols->setText(QString::number(v + 1, 'g', 15));
}

void frmDisplay::Command7_Click()
{
    const double v = leadingNumber(Txt_NumCols->text());
    if (v > 1)
        Txt_NumCols->setText(QString::number(v - 1, 'g', 15));
}

void frmDisplay::OKButton_Click()
{
    Form1& form = m_ctx.form1();
    const bool groups = optGroups->isChecked();
    // The question comes only when both hold: unsaved changes and a switched Groups choice.
    // Otherwise the grid stays open.
    if (m_ctx.doc.FileChanged && groups != GroupsAtLoad) {
        const MsgResult answer = m_ctx.prompts().message(
            QStringLiteral("Switching between Groups and Targets will close file. File is Changed do you want to save?"),
            MsgButtons::YesNoCancel);
        // Cancel returns before anything is stored, so the dialog stays open with its choices.
        if (answer == MsgResult::Cancel)
            return;
        if (answer == MsgResult::Yes) {
            // Yes always shows the save dialog, even when the program has a file name. A cancelled
            // dialog or a failed save returns with nothing stored and the dialog still open.
            const FileAnswer file = askProgramSaveFile(m_ctx.prompts(), questionSaveRequest());
            if (file.cancelled)
                return;
            m_ctx.doc.FileName = file.path;
            m_ctx.doc.FileTitle = file.fileTitle;
            if (!SaveProgram(m_ctx))
                return;
        }
        // Both No and a successful save close the grid and clear FileChanged before the new
        // settings are stored.
        form.removeGrid();
        m_ctx.doc.FileChanged = false;
    }

    Settings& s = m_ctx.settings;
    // Every key below goes through this one writer, which is finished once after the last key.
    SettingsWrites writes(m_ctx.prompts(), m_ctx.CfgFilePath);
    auto write = [&](const char* key, const QString& value) {
        writes.WriteIni(QStringLiteral("Settings"), QString::fromLatin1(key), value);
    };
    // The setting takes the parsed and clamped count, while the key receives the text as typed.
    // For example, "45" in the per-row box gives Cols 30 but writes "45".
    s.NumTargets = typedCount(Txt_NumTargets->text(), MaxTargets, s.NumTargets);
    write("Targets", Txt_NumTargets->text());
    s.Cols = typedCount(Txt_NumCols->text(), 30, s.Cols);
    write("Cols", Txt_NumCols->text());
    s.StartAtBottom = !optTop->isChecked();
    write("Start Location", optTop->isChecked() ? QStringLiteral("Top") : QStringLiteral("Bottom"));
    // The first checked size is used; with none checked the text is empty and the size is not
    // stored.
    const QString icon = optSmall->isChecked() ? QStringLiteral("Small")
                         : OptMed->isChecked() ? QStringLiteral("Medium")
                         : optLarge->isChecked() ? QStringLiteral("Large")
                                                 : QString();
    if (!icon.isEmpty()) {
        s.IconSize = icon;
        write("Icon", icon);
    }
    s.UseGroups = groups;
    write("Groups", boolText(groups));
    s.TargetIOBox = OptIO_Box->isChecked();
    write("IO-Box", boolText(s.TargetIOBox));
    s.TargetKDSeries = OptKD_Series->isChecked();
    write("KD-Series", boolText(s.TargetKDSeries));
    s.TargetRKL500 = OptRKL->isChecked();
    write("RKL500", boolText(s.TargetRKL500));
    s.RadioKDX = cb_KDX->isChecked();
    write("KDX-Radio", boolText(s.RadioKDX));
    s.RadioUSB = cb_USB->isChecked();
    write("USB-Radio", boolText(s.RadioUSB));
    s.RadioWiFi = cb_Wifi->isChecked();
    write("WiFi-Radio", boolText(s.RadioWiFi));
    s.LeftClickIF = optLeftClick->isChecked();
    // RightClickIF is always the opposite of LeftClickIF, and only LeftClickIF is written to the
    // file.
    s.RightClickIF = !s.LeftClickIF;
    write("LeftClickIF", boolText(s.LeftClickIF));
    writes.finish();

    // M_TargetSetup_Click reads this "True" after the dialog closes to decide whether to go on to
    // the range layout for KD Series targets.
    form.Tag = QStringLiteral("True");
    accept();
}

void frmDisplay::CancelButton_Click()
{
    m_ctx.form1().Tag = QStringLiteral("False");
    reject();
}

void frmDisplay::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc counts as Cancel; Esc with a modifier and all other keys go to QDialog's own
    // handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qvn
