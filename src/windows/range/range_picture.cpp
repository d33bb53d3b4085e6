/*
 * Builds and maintains the range picture: a canvas of row labels, target icons and their labels,
 * placed inside a scrolling viewport that is a child of the owning window. layOut computes
 * positions from the settings, refills the canvas element by element, then re-fits once.
 * PicMain_Resize passes the window, canvas and viewport sizes in twips to refitViewport and
 * applies the resulting bar ranges and viewport size. The label procedures all act on the shared
 * CurrentTarget field, so callers set it first, as layOut and showHitLabel do. Re-fits do nothing
 * until setUpScrollBars has run.
 */
#include "windows/range/range_picture.h"

#include "base/twips.h"
#include "links/core_context.h"
#include "model/range/range_labels.h"
#include "model/range/state_pictures.h"
#include "windows/range/range_viewport.h"

#include <QScrollBar>
#include <algorithm>

namespace qvn {

namespace {

// The smallest pixel box any target label can get (edges round either way).
QSize smallestLabelBox(const LayoutOptions& o)
{
    // Starts from the number label's box in twips and shrinks each dimension to the smallest box
    // this layout has: the serial box counts only for KD-Series, and the hit box only when hit
    // labels are shown.
    const LabelBoxes b = labelBoxes(o);
    int width = b.number.width();
    int height = b.number.height();
    const auto take = [&](const QSize& s) {
        width = std::min(width, s.width());
        height = std::min(height, s.height());
    };
    if (o.kdSeries)
        take(b.serial);
    if (hasHitLabels(o))
        take(b.hits);
    // Integer division drops any partial pixel; for example, 250 twips at 15 twips per pixel give
    // 16 pixels.
    return {width / TwipsPerPixel, height / TwipsPerPixel};
}

} // namespace

// The object is parented to the window, which ends its lifetime. The canvas's mouse signals are
// connected straight to this object's signals, so they pass through unchanged.
RangePicture::RangePicture(QWidget& window, RangeWindow kind, CoreContext& ctx)
    : QObject(&window), m_window(window), m_kind(kind), m_ctx(ctx)
{
    picScrollBox = new RangeViewport(&window);
    picScrollBox->setObjectName(QStringLiteral("picScrollBox"));
    PicMain = new RangeCanvas(picScrollBox->client());
    PicMain->setObjectName(QStringLiteral("PicMain"));
    // Each change of a bar's value moves the canvas widget itself; scrolling is done by shifting
    // PicMain inside the client area.
    connect(picScrollBox, &RangeViewport::scrolled, this, &RangePicture::m_cScroll_Scroll);
    connect(PicMain, &RangeCanvas::iconMouseDown, this, &RangePicture::PicTarget_MouseDown);
    connect(PicMain, &RangeCanvas::rowLabelMouseDown, this, &RangePicture::LblRow_MouseDown);
}

void RangePicture::setUpScrollBars()
{
    m_barsExist = true;
    // The icon size is read here so the vertical line step can be computed; layOut later sets it
    // again from its layout options.
    m_size = iconSizeOf(m_ctx.settings.IconSize);
    picScrollBox->bar(0)->setSingleStep(1);
    picScrollBox->bar(1)->setSingleStep(verticalLineStep(m_kind, m_size, TwipsPerPixel));
}

void RangePicture::layOut()
{
    const Settings& s = m_ctx.settings;
    const LayoutOptions o = layoutOptions(m_kind, s);
    m_size = o.size;
    // The layout is worked out in twips; TargetMap is passed in so the bottom-left layout can fill
    // it.
    m_layout = layOutRange(o, TargetMap);
    ++m_layouts;

    PicMain->clear();
    // The whole canvas uses one label font, fitted to the smallest label box this layout can
    // produce.
    PicMain->setLabelFont(fittedLabelFont(PicMain->baseLabelFont(), smallestLabelBox(o)));
    PicMain->move(0, 0);
    // The viewport sits below a strip of the window whose height depends on the window kind.
    picScrollBox->move(0, twipsToPixels(viewportTop(m_kind)));
    for (const PlacedRowLabel& r : m_layout.rows) {
        PicMain->add(PictureElementKind::RowLabel, r.row, r.rect);
        PicMain->setText(PictureElementKind::RowLabel, r.row, rowLabelText(r.row));
    }
    for (const PlacedTarget& p : m_layout.targets) {
        // The label procedures read CurrentTarget, so it is set before each target's labels are
        // written; after the loop it holds the last target placed.
        CurrentTarget = std::int16_t(p.target);
        PicMain->add(PictureElementKind::Icon, p.target, p.icon);
        setIconState(p.target, Action::Down);
        PicMain->add(PictureElementKind::Number, p.target, p.number);
        // Both branches write the Number element, so with groups on, the label above the icon
        // shows the group instead of the number.
        if (o.groups)
            ShowTargetGroup();
        else
            ShowTargetNumber();
        // A null rect means the layout gave this target no such label; the element is then not
        // created, and PicTargetSN or PicTargetHits return nullptr for it.
        if (!p.serial.isNull()) {
            PicMain->add(PictureElementKind::Serial, p.target, p.serial);
            ShowTargetSN();
        }
        if (!p.hits.isNull()) {
            PicMain->add(PictureElementKind::Hits, p.target, p.hits);
            ShowTargetHitText();
        }
    }
    // The canvas takes its final size once, and the viewport re-fits once.
    PicMain->resize(twipsToPixels(m_layout.canvas.width()), twipsToPixels(m_layout.canvas.height()));
    PicMain_Resize();
}

void RangePicture::PicMain_Resize()
{
    if (!m_barsExist)
        return;
    ++m_refits;
    const Settings& s = m_ctx.settings;
    RefitInput in;
    in.window = m_kind;
    in.size = iconSizeOf(s.IconSize);
    // Counts are clamped to at least 1; for example, NumTargets 0 reaches the refit as 1.
    in.numTargets = std::max<int>(s.NumTargets, 1);
    in.cols = std::max<int>(s.Cols, 1);
    // Both the window's inner size and its frame size are passed, in twips like every other input.
    in.inner = QSize(pixelsToTwips(m_window.width()), pixelsToTwips(m_window.height()));
    const QSize outer = m_window.frameGeometry().size();
    in.outer = QSize(pixelsToTwips(outer.width()), pixelsToTwips(outer.height()));
    in.canvas = m_layout.canvas;
    in.viewport = QSize(pixelsToTwips(picScrollBox->width()), pixelsToTwips(picScrollBox->height()));
    in.barThickness = pixelsToTwips(picScrollBox->barThickness());
    // The bars' present ranges, including whether each bar is shown, go in with the sizes.
    const RefitResult r = refitViewport(in, picScrollBox->range(0), picScrollBox->range(1));
    // The viewport is resized only when the refit changed its size; its resizeEvent then
    // re-arranges the bars.
    if (r.viewport != in.viewport)
        picScrollBox->resize(twipsToPixels(r.viewport.width()), twipsToPixels(r.viewport.height()));
    // The ranges are set last. Hiding a bar resets its value to 0, which moves the canvas back
    // through m_cScroll_Scroll.
    picScrollBox->setRange(0, r.horizontal);
    picScrollBox->setRange(1, r.vertical);
}

void RangePicture::m_cScroll_Scroll(int bar)
{
    // The canvas moves opposite to the bar: at value 40 on bar 1, the canvas top sits at -40, so
    // its pixels from row 40 downward are visible.
    const int value = picScrollBox->bar(bar)->value();
    if (bar == 0)
        PicMain->move(-value, PicMain->y());
    else
        PicMain->move(PicMain->x(), -value);
}

void RangePicture::ShowTargetNumber()
{
    PicMain->setText(PictureElementKind::Number, CurrentTarget, targetNumberText(CurrentTarget));
}

void RangePicture::ShowTargetGroup()
{
    // Targets outside 1..MaxTargets are skipped because the value indexes GroupNum;
    // ShowTargetNumber needs no such check because it indexes no array.
    if (CurrentTarget >= 1 && CurrentTarget <= MaxTargets)
        PicMain->setText(PictureElementKind::Number, CurrentTarget,
                         targetGroupText(m_ctx.settings.GroupNum[CurrentTarget]));
}

void RangePicture::ShowTargetSN()
{
    if (CurrentTarget >= 1 && CurrentTarget <= MaxTargets)
        PicMain->setText(PictureElementKind::Serial, CurrentTarget,
                         targetSerialText(m_ctx.settings.SerialNum[CurrentTarget]));
}

void RangePicture::ShowTargetHits()
{
    if (CurrentTarget >= 1 && CurrentTarget <= MaxTargets)
        PicMain->setText(PictureElementKind::Hits, CurrentTarget, hitLabelText(m_ctx.HitScoreData[CurrentTarget], true));
}

void RangePicture::ShowTargetHitText()
{
    if (CurrentTarget >= 1 && CurrentTarget <= MaxTargets)
        PicMain->setText(PictureElementKind::Hits, CurrentTarget,
                         hitLabelText(m_ctx.HitScoreData[CurrentTarget], false));
}

void RangePicture::showHitLabel(int target, HitLabelText how)
{
    // CurrentTarget stays set to this target after the call.
    CurrentTarget = static_cast<std::int16_t>(target);
    if (how == HitLabelText::CountOrZero)
        ShowTargetHits();
    else
        ShowTargetHitText();
}

void RangePicture::setIconState(int target, Action state)
{
    // An unknown icon size gives a null image, so the canvas gets no picture, and iconState then
    // reports no state.
    const QImage& picture = statePicture(state, m_size);
    PicMain->setPicture(target, state, picture.isNull() ? nullptr : &picture);
}

std::optional<Action> RangePicture::iconState(int target) const
{
    // A missing icon and an icon without a picture both give std::nullopt.
    const PictureElement* e = PicTarget(target);
    if (!e || !e->picture)
        return std::nullopt;
    return e->state;
}

void RangePicture::setSelectedLook(int target, bool selected)
{
    PicMain->setSelectedLook(target, selected);
}

bool RangePicture::selectedLook(int target) const
{
    const PictureElement* e = PicTarget(target);
    return e && e->selectedLook;
}

QPoint RangePicture::iconPointOnScreen(int target, int x, int y) const
{
    const PictureElement* e = PicTarget(target);
    // x and y are twips inside the icon; a missing icon falls back to the canvas origin before
    // mapping to the screen.
    const QPoint at = e ? e->pixels.topLeft() + QPoint(twipsToPixels(x), twipsToPixels(y)) : QPoint();
    return PicMain->mapToGlobal(at);
}

QPoint RangePicture::rowLabelPointOnScreen(int row, int x, int y) const
{
    const PictureElement* e = LblRow(row);
    const QPoint at = e ? e->pixels.topLeft() + QPoint(twipsToPixels(x), twipsToPixels(y)) : QPoint();
    return PicMain->mapToGlobal(at);
}

} // namespace qvn
