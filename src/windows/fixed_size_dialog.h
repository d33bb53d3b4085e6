#pragma once
// Dialogs whose content has one size. Such a dialog keeps the size its layout
// gives it (following its content when a text changes), and its frame offers
// neither maximise nor minimise: a window manager then neither stretches it
// nor spends the caption's room on buttons that do nothing useful.
class QDialog;

namespace qvn {

// Called once the dialog's layout is set.
void holdDialogSize(QDialog& dialog);

} // namespace qvn
