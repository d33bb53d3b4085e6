/*
 * Gives a progress dialog two centred, bold 12-point labels stacked in a vertical layout: the task
 * text on top and "Please Wait" below, both handed back through the reference parameters.
 */
#include "receiver/progress_labels.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace qvn {

void addProgressLabels(QDialog* window, const QString& what, QLabel*& top, QLabel*& wait)
{
    // The layout is installed on the window itself, and both labels are created with the window as
    // parent.
    auto* layout = new QVBoxLayout(window);
    top = new QLabel(what, window);
    wait = new QLabel(QStringLiteral("Please Wait"), window);
    // A single font, derived from the top label's own, is applied to both labels.
    QFont font = top->font();
    font.setBold(true);
    font.setPointSize(12);
    for (QLabel* l : {top, wait}) {
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
}

} // namespace qvn
