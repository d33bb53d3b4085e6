#include "support/qt_save_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace qvn::test {

QList<ShownBox> saveThroughQtDialog(const QString& path, QMessageBox::StandardButton answer,
                                    const std::function<void()>& save)
{
    QList<ShownBox> boxes;
    bool typed = false;
    QObject scope;   // no step runs after the save has returned
    // Each step looks at the window on top; it arms the next step before it
    // presses anything, as the press may open a modal window of its own.
    std::function<void()> step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QPushButton* d = box->defaultButton();
            boxes << ShownBox{box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                              d ? box->standardButton(d) : QMessageBox::NoButton};
            QTimer::singleShot(10, &scope, step);
            box->button(answer)->click();
            return;
        }
        auto* dlg = qobject_cast<QFileDialog*>(modal);
        if (dlg && typed) {
            dlg->reject();
            return;
        }
        if (dlg) {
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            if (name && buttons && QTest::qWaitForWindowActive(dlg)) {
                typed = true;
                name->setFocus();
                name->selectAll();
                QTest::keyClicks(name, path);
                QTimer::singleShot(10, &scope, step);
                buttons->button(QDialogButtonBox::Save)->click();
                return;
            }
        }
        QTimer::singleShot(10, &scope, step);
    };
    QTimer::singleShot(0, &scope, step);
    save();
    return boxes;
}

} // namespace qvn::test
