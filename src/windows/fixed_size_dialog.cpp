#include "windows/fixed_size_dialog.h"

#include <QDialog>
#include <QLayout>

namespace qvn {

void holdDialogSize(QDialog& dialog)
{
    // Minimum and maximum size both follow the layout's size: window
    // managers take a window whose two limits agree as not resizable, and
    // then offer no maximise either.
    if (QLayout* layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else
        dialog.setFixedSize(dialog.sizeHint());
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace qvn
