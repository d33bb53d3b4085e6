/*
 * Shows the range picture for viewing the layout and lets the operator change a target's serial
 * number or group from a popup menu. A left click on an icon stores that target in the picture's
 * CurrentTarget and opens the popup at the click. The chosen item asks for a value through the
 * prompts, checks it, updates the settings, redraws the picture's labels and writes the change to
 * the configuration file. Form_Load enables the menu items from the settings.
 */
#include "windows/range/range_display.h"

#include "windows/app_context.h"
#include "files/settings_writes.h"
#include "files/ini_file.h"
#include "base/prompts.h"
#include "base/twips.h"
#include "model/range/layout_view_answers.h"
#include "model/range/range_placement.h"
#include "model/range/range_layout.h"
#include "windows/range/escape_closes_nothing.h"
#include "windows/range/range_picture.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

namespace qvn {

namespace {

// The window's design, in twips.
constexpr QSize DesignSize{12000, 9000};
constexpr QRect Label1Design{3600, 240, 4800, 285};
constexpr QRect OKButtonDesign{5392, 720, 1215, 495};

// Writes the lines of one change; a failed write is reported once.
void write(AppContext& ctx, const std::vector<SettingsLine>& lines)
{
    // All lines of one change go through one SettingsWrites, and finish ends them together.
    SettingsWrites writes(ctx.prompts(), ctx.CfgFilePath);
    for (const SettingsLine& line : lines)
        writes.WriteIni(line.section, line.key, line.value);
    writes.finish();
}

} // namespace

RangeDisplay::RangeDisplay(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Range"));
    Label1 = new QLabel(QStringLiteral("Click on Target to Enter Serial Number"), this);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(twipsToPixels(Label1Design));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(twipsToPixels(OKButtonDesign));
    Target_Popup = new QMenu(QStringLiteral("Popup"), this);
    M_SN = Target_Popup->addAction(QStringLiteral("Change Serial #"));
    M_Group = Target_Popup->addAction(QStringLiteral("Add to Group"));
    // Stays hidden and disabled unless Form_Load finds groups in use.
    M_Group->setVisible(false);
    M_Group->setEnabled(false);
    Picture = new RangePicture(*this, RangeWindow::LayoutView, ctx);
    resize(twipsToPixels(DesignSize.width()), twipsToPixels(DesignSize.height()));

    connect(OKButton, &QPushButton::clicked, this, &RangeDisplay::OKButton_Click);
    connect(M_SN, &QAction::triggered, this, &RangeDisplay::M_SN_Click);
    connect(M_Group, &QAction::triggered, this, &RangeDisplay::M_Group_Click);
    // Only presses on icons open the popup; row labels are not connected here.
    connect(Picture, &RangePicture::PicTarget_MouseDown, this, &RangeDisplay::PicTarget_MouseDown);
    Form_Load();
}

void RangeDisplay::Form_Load()
{
    Settings& s = m_ctx.settings;
    raiseRangeCountsToOne(s);
    Picture->setUpScrollBars();
    if (s.UseGroups) {
        M_Group->setEnabled(true);
        M_Group->setVisible(true);
    }
    M_SN->setVisible(true);
    // Change Serial # is always shown, but enabled only for KD series targets.
    M_SN->setEnabled(s.TargetKDSeries);
    Picture->layOut();
}

void RangeDisplay::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void RangeDisplay::Form_Resize()
{
    const int w = pixelsToTwips(frameGeometry().width());
    const LayoutViewWidths widths{pixelsToTwips(Label1->width()), pixelsToTwips(OKButton->width())};
    // Placement is in twips on the frame width; when there is no placement, both controls stay
    // where they are.
    if (const auto p = layoutViewPlacement(w, widths)) {
        Label1->move(twipsToPixels(p->Label1), Label1->y());
        OKButton->move(twipsToPixels(p->OKButton), OKButton->y());
    }
    Picture->PicMain_Resize();
}

void RangeDisplay::PicTarget_MouseDown(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y)
{
    const Settings& s = m_ctx.settings;
    // Only a left click opens the popup, and only when serial numbers or groups can be changed.
    if (!(s.TargetKDSeries || s.UseGroups) || Button != Qt::LeftButton)
        return;
    // CurrentTarget carries the target to the menu handlers, which run later, when an item is
    // chosen.
    Picture->CurrentTarget = std::int16_t(Index);
    Target_Popup->popup(Picture->iconPointOnScreen(Index, X, Y));
}

void RangeDisplay::M_SN_Click()
{
    const int t = Picture->CurrentTarget;
    // Targets are numbered from 1 to MaxTargets; for any other CurrentTarget the handler does
    // nothing.
    if (t < 1 || t > MaxTargets)
        return;
    Settings& s = m_ctx.settings;
    const auto answer = m_ctx.prompts().input(
        {QStringLiteral("Enter Serial Number"), QStringLiteral("Serial Number"), QString::number(s.SerialNum[t])});
    // An answer that acceptedSerialNumber does not accept changes nothing and writes nothing.
    if (const auto serial = acceptedSerialNumber(answer)) {
        s.SerialNum[t] = *serial;
        Picture->ShowTargetSN();
        SaveTargetSN();
    }
}

void RangeDisplay::M_Group_Click()
{
    const int t = Picture->CurrentTarget;
    if (t < 1 || t > MaxTargets)
        return;
    Settings& s = m_ctx.settings;
    const auto answer = m_ctx.prompts().input({QStringLiteral("Group Number (1-20)"), QStringLiteral("0"), QString()});
    if (const auto group = acceptedGroupNumber(answer)) {
        s.GroupNum[t] = *group;
        // NumGroups only grows: putting a target in group 7 when there were 5 groups makes it 7,
        // while a lower group leaves it as it was.
        if (*group > s.NumGroups)
            s.NumGroups = *group;
        Picture->ShowTargetGroup();
        SaveTargetGroup();
    }
}

// A failed write leaves the file as it was and is reported; the change
// holds until the program ends.
void RangeDisplay::SaveTargetSN()
{
    const int t = Picture->CurrentTarget;
    write(m_ctx, {serialNumberLine(t, m_ctx.settings.SerialNum[t])});
}

void RangeDisplay::SaveTargetGroup()
{
    const int t = Picture->CurrentTarget;
    const auto lines = groupLines(t, m_ctx.settings.GroupNum[t], m_ctx.settings.NumGroups);
    // The lines from groupLines are copied into a vector, the form write takes.
    write(m_ctx, std::vector<SettingsLine>(lines.begin(), lines.end()));
}

void RangeDisplay::keyPressEvent(QKeyEvent* event)
{
    if (!swallowEscape(event))
        QDialog::keyPressEvent(event);
}

void RangeDisplay::OKButton_Click()
{
    // OK only accepts: each change was already written when it was made.
    accept();
}

} // namespace qvn
