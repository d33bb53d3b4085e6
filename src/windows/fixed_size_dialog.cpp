#include "windows/fixed_size_dialog.h"

#include <QDialog>
#include <QLayout>
#include <QWidget>

namespace qvn {

namespace {

// Every control placed by `layout`, and the controls inside them, keeps its
// room while hidden.
void keepRoomWhenHidden(QLayout& layout)
{
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (QWidget* w = item->widget()) {
            QSizePolicy policy = w->sizePolicy();
            policy.setRetainSizeWhenHidden(true);
            w->setSizePolicy(policy);
            if (QLayout* inner = w->layout())
                keepRoomWhenHidden(*inner);
        } else if (QLayout* inner = item->layout()) {
            keepRoomWhenHidden(*inner);
        }
    }
}

} // namespace

void holdDialogSize(QDialog& dialog)
{
    // Minimum and maximum size both follow the layout's size: window
    // managers take a window whose two limits agree as not resizable, and
    // then offer no maximise either. The layout's size counts hidden controls
    // too, so hiding or showing one moves nothing.
    if (QLayout* layout = dialog.layout()) {
        keepRoomWhenHidden(*layout);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        dialog.setFixedSize(dialog.sizeHint());
    }
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace qvn
