#pragma once
// Dialogs whose content has one size. Such a dialog keeps the size its layout
// gives it, and its buttons their places, in every state: a control that is
// hidden keeps its room, so hiding or showing one moves nothing. A changed
// text still changes the layout's size, so that it shows whole; a dialog
// whose texts change while it is open gives them room for their longest.
//
// The dialog's smallest and largest size agree, so the window manager offers
// neither resizing nor maximise. Its frame asks for a caption, the window
// menu and the close button only; minimise stays available where the window
// manager offers it anyway (openbox does), and openbox also still draws a
// maximise button, which does nothing.
class QDialog;

namespace qvn {

// Called once the dialog's layout holds all its controls.
void holdDialogSize(QDialog& dialog);

} // namespace qvn
