#pragma once
// Qt's own save dialog and message boxes, worked as an operator works them:
// for tests of a save through the program's real prompts.
#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

namespace qvn::test {

// A message box as it was shown.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Runs `save`, which opens a Qt file dialog: types `path` over what the
// dialog's name box offers and presses its Save button, and answers every
// message box that opens, the dialog's own or the program's, with `answer`.
// Returns the boxes, in order. A file dialog still open after its question
// is cancelled.
QList<ShownBox> saveThroughQtDialog(const QString& path, QMessageBox::StandardButton answer,
                                    const std::function<void()>& save);

} // namespace qvn::test
