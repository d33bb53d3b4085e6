// The text of the Wi-Fi Setup window's log: what it keeps of what is appended
// when it reaches its limit, and the edits that keep its view (CR LF shown as
// one line break) in step, also when a cut or an append splits a CR LF.
#include "model/wifi/wifi_log_text.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace qvn;

class tst_wifi_log_text : public QObject {
    Q_OBJECT
private slots:
    void appendKeepsTheNewestCharacters_data();
    void appendKeepsTheNewestCharacters();
    void setKeepsTheNewestCharacters();
    void viewStaysInStepOverALongSession();
};

namespace {

// Appends every piece, applying each edit to the view of the text so far as
// the log box does; says so when the view ever differs from the text's.
QString appendAll(WifiLogText& log, const QStringList& pieces, QString view = {})
{
    for (const QString& piece : pieces) {
        const WifiLogText::ViewEdit edit = log.append(piece);
        view += edit.append;
        view.remove(0, edit.removeFront);
        if (view != WifiLogText::viewOf(log.text()))
            return QStringLiteral("<view out of step after ") + piece + QStringLiteral(">");
    }
    return view;
}

} // namespace

void tst_wifi_log_text::appendKeepsTheNewestCharacters_data()
{
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("view");
    QTest::newRow("within the limit") << qsizetype(10) << QStringList{"ab\r\n", "c\r\n"} << "ab\r\nc\r\n"
                                      << "ab\nc\n";
    QTest::newRow("exactly the limit") << qsizetype(7) << QStringList{"ab\r\n", "c\r\n"} << "ab\r\nc\r\n"
                                       << "ab\nc\n";
    QTest::newRow("cut after a line break") << qsizetype(4) << QStringList{"abc\r\n", "de\r\n"} << "de\r\n"
                                            << "de\n";
    QTest::newRow("cut between CR and LF") << qsizetype(5) << QStringList{"abc\r\n", "de\r\n"} << "\nde\r\n"
                                           << "\nde\n";
    QTest::newRow("cut before CR LF") << qsizetype(6) << QStringList{"abc\r\n", "de\r\n"} << "\r\nde\r\n"
                                      << "\nde\n";
    QTest::newRow("one piece longer than the limit") << qsizetype(3) << QStringList{"ab\r\n", "cdef"} << "def"
                                                     << "def";
    QTest::newRow("CR and LF in two pieces") << qsizetype(10) << QStringList{"a\r", "\nb"} << "a\r\nb"
                                             << "a\nb";
    QTest::newRow("CR and LF in two pieces, CR cut") << qsizetype(2) << QStringList{"a\r", "\nb"} << "\nb"
                                                     << "\nb";
    QTest::newRow("lone CR and LF") << qsizetype(4) << QStringList{"a\rb\n", "\r"} << "\rb\n\r" << "\nb\n\n";
}

void tst_wifi_log_text::appendKeepsTheNewestCharacters()
{
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, pieces);
    QFETCH(QString, text);
    QFETCH(QString, view);
    WifiLogText log(limit);
    QCOMPARE(appendAll(log, pieces), view);
    QCOMPARE(log.text(), text);
}

void tst_wifi_log_text::setKeepsTheNewestCharacters()
{
    WifiLogText log(5);
    QCOMPARE(log.set(QStringLiteral("ab\r\ncd\r\n")), QStringLiteral("\ncd\n"));
    QCOMPARE(log.text(), QStringLiteral("\ncd\r\n"));
    const QString view = log.set(QStringLiteral("x\r"));
    QCOMPARE(view, QStringLiteral("x\n"));
    QCOMPARE(log.text(), QStringLiteral("x\r"));
    // The next piece's LF joins the CR that set left at the end.
    QCOMPARE(appendAll(log, {QStringLiteral("\ny")}, view), QStringLiteral("x\ny"));
    QCOMPARE(log.text(), QStringLiteral("x\r\ny"));
}

void tst_wifi_log_text::viewStaysInStepOverALongSession()
{
    // Pieces of letters, CRs and LFs, so that cuts and appends split CR LF
    // in every way; the text is always the newest characters of all of them.
    QRandomGenerator random(20261215);
    const QString alphabet = QStringLiteral("a\r\n");
    for (const qsizetype limit : {1, 2, 7, 64}) {
        WifiLogText log(limit);
        QStringList pieces;
        QString all;
        for (int i = 0; i < 2000; ++i) {
            QString piece;
            for (int n = random.bounded(1, 12); n > 0; --n)
                piece += alphabet.at(random.bounded(3));
            pieces << piece;
            all += piece;
        }
        const QString view = appendAll(log, pieces);
        QCOMPARE(log.text(), all.right(limit));
        QCOMPARE(view, WifiLogText::viewOf(log.text()));
    }
}

QTEST_MAIN(tst_wifi_log_text)
#include "tst_wifi_log_text.moc"
