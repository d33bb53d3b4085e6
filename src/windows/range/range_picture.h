#pragma once
// The range picture as the three range windows show it: the viewport
// (picScrollBox) with its scroll bars, the canvas (PicMain) inside it, and on
// the canvas a row label per row (LblRow), an icon per target (PicTarget),
// the label above each icon (PicTargetNum), the serial-number label
// (PicTargetSN, KD-Series) and the hit label (PicTargetHits, running
// windows). Each window owns one, made with its own constants; the window
// calls setUpScrollBars and layOut in its opening, PicMain_Resize from its
// resize handling, and changes icons and labels afterwards.
#include "base/range_vocabulary.h"
#include "links/targets/hit_counts.h"
#include "model/range/range_layout.h"
#include "model/range/range_refit.h"
#include "model/range/target_map.h"
#include "windows/range/range_canvas.h"

#include <QObject>
#include <QPoint>
#include <cstdint>
#include <optional>

namespace qvn {

class CoreContext;
class RangeViewport;

class RangePicture : public QObject {
    Q_OBJECT
public:
    // The viewport becomes a child of `window`, whose size the re-fit reads.
    RangePicture(QWidget& window, RangeWindow kind, CoreContext& ctx);

    RangeWindow kind() const { return m_kind; }

    // The target the label procedures work on.
    std::int16_t CurrentTarget = 0;
    // The bottom-left layout's map and its row count (filled by the layout
    // when target 1 sits at the bottom).
    qvn::TargetMap TargetMap;
    int RowCount() const { return TargetMap.RowCount; }

    RangeViewport* picScrollBox = nullptr;
    RangeCanvas* PicMain = nullptr;

    // The scroll bars' set-up: from here on the picture re-fits. The vertical
    // line step follows the window and icon size.
    void setUpScrollBars();
    bool scrollBarsExist() const { return m_barsExist; }

    // Lays out the picture from the settings (target 1 at the top left, or
    // BuildTargetMap and the bottom-left layout), every icon Down; then one
    // re-fit for the finished canvas.
    void layOut();

    // The re-fit: scroll bar ranges, page steps, visibility and the
    // viewport's size for the window's present size. Nothing before the
    // scroll bars exist.
    void PicMain_Resize();
    // Moves the canvas to the bar's value.
    void m_cScroll_Scroll(int bar);

    // The label procedures, on CurrentTarget.
    void ShowTargetNumber();
    void ShowTargetGroup();
    void ShowTargetSN();
    void ShowTargetHits();      // "0" for an empty hit-score text
    void ShowTargetHitText();   // the hit-score text as stored
    // Target t becomes CurrentTarget and its hit label is drawn as asked:
    // how a hit-count poll or clear draws each label.
    void showHitLabel(int target, HitLabelText how);

    // Icon t shows the picture of `state` in the configured size (none with
    // an unknown size); iconState is the state whose picture it shows.
    void setIconState(int target, Action state);
    std::optional<Action> iconState(int target) const;
    // The selected look: a wide frame in the palette's highlight colour over
    // the sunken one and the picture's rim, the icon in place.
    void setSelectedLook(int target, bool selected);
    bool selectedLook(int target) const;

    // The elements, by the controls' names; nullptr when not created.
    const PictureElement* LblRow(int row) const { return PicMain->find(PictureElementKind::RowLabel, row); }
    const PictureElement* PicTarget(int t) const { return PicMain->find(PictureElementKind::Icon, t); }
    const PictureElement* PicTargetNum(int t) const { return PicMain->find(PictureElementKind::Number, t); }
    const PictureElement* PicTargetSN(int t) const { return PicMain->find(PictureElementKind::Serial, t); }
    const PictureElement* PicTargetHits(int t) const { return PicMain->find(PictureElementKind::Hits, t); }

    // The canvas size in twips, as the layout left it.
    QSize canvasTwips() const { return m_layout.canvas; }

    // How often the picture was laid out and re-fitted since it was made.
    int layoutCount() const { return m_layouts; }
    int refitCount() const { return m_refits; }

    // The position on the screen of a point (twips) within icon t.
    QPoint iconPointOnScreen(int target, int x, int y) const;
    // The same within the label of row `row`.
    QPoint rowLabelPointOnScreen(int row, int x, int y) const;

signals:
    // A mouse button pressed on icon `index`; (x, y) in twips within the icon.
    void PicTarget_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // A mouse button pressed on the label of row `index`.
    void LblRow_MouseDown(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

private:
    QWidget& m_window;
    RangeWindow m_kind;
    CoreContext& m_ctx;
    IconSize m_size = IconSize::Unknown;
    RangeLayout m_layout;
    bool m_barsExist = false;
    int m_layouts = 0;
    int m_refits = 0;
};

} // namespace qvn
