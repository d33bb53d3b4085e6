// The Qt message box shows the program's text exactly as given: a text that
// happens to look like markup is not rendered as rich text.
#include "windows/qt_prompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace qvn;

class tst_qt_prompts : public QObject {
    Q_OBJECT
private slots:
    void messageShowsPlainText();
};

void tst_qt_prompts::messageShowsPlainText()
{
    const QString text = QStringLiteral("<b>Program</b> 3 <i>sent</i>");
    QString shownText, shownTitle;
    Qt::TextFormat format = Qt::RichText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownText = box->text();
        shownTitle = box->windowTitle();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    QtPrompts prompts;
    QCOMPARE(prompts.message(text), MsgResult::OK);
    QCOMPARE(shownText, text);
    QCOMPARE(shownTitle, QStringLiteral("Quorvane"));
    QCOMPARE(format, Qt::PlainText);
}

QTEST_MAIN(tst_qt_prompts)
#include "tst_qt_prompts.moc"
