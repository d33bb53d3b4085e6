#pragma once
// Where a dialog's parts sit, as one text to compare between its states: the
// dialog's size and the rectangle of each of its buttons in the dialog's own
// coordinates, once its layout has taken in what was changed.
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QString>

namespace qvn::test {

inline QString dialogPlaces(QDialog& d)
{
    // A control hidden or shown, or a text changed, asks the layout for a new
    // pass by a posted event; the dialog is resized in that pass.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QString out = QStringLiteral("%1 x %2").arg(d.width()).arg(d.height());
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
        const QPoint at = b->mapTo(&d, QPoint(0, 0));
        out += QStringLiteral("; \"%1\" %2 x %3 at %4, %5%6")
                   .arg(b->text())
                   .arg(b->width())
                   .arg(b->height())
                   .arg(at.x())
                   .arg(at.y())
                   .arg(b->isVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return out;
}

} // namespace qvn::test
