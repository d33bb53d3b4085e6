// The hit-score window's rules as plain code: the download's source and its
// use of the shared port, the print dialog's range end, the save dialog.
#include "files/settings.h"
#include "model/scores/score_print_range.h"
#include "model/scores/score_save_request.h"
#include "model/scores/score_source.h"

#include <QtTest>

using namespace qvn;

// Registers ScoreSource as a metatype so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(qvn::ScoreSource)

namespace {
// Builds Settings with only the three link flags set from the arguments. Every other field keeps
// its default.
Settings links(bool kdx, bool usb, bool wifi)
{
    Settings s;
    s.RadioKDX = kdx;
    s.RadioUSB = usb;
    s.RadioWiFi = wifi;
    return s;
}
} // namespace

class tst_score_window_rules : public QObject {
    Q_OBJECT
private slots:
    void source_data();
    void source();
    void sourceOfTag_data();
    void sourceOfTag();
    void printRangeEnd_data();
    void printRangeEnd();
    void saveDialog();
};

// In this table, the user is asked only when the transmitter link is on together with USB or WiFi.
// Without the dialog, the source is Transmitter only when the transmitter link is on alone, Poll
// when USB or WiFi is on, and None when no link is on. The shared port opens when the transmitter
// link or USB is on. Polling needs that port only when USB is on, so WiFi alone polls without it.
void tst_score_window_rules::source_data()
{
    QTest::addColumn<bool>("kdx");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<ScoreSource>("source");   // without the dialog
    QTest::addColumn<bool>("opensPort");
    QTest::addColumn<bool>("pollNeedsPort");
    QTest::newRow("none") << false << false << false << false << ScoreSource::None << false << false;
    QTest::newRow("transmitter") << true << false << false << false << ScoreSource::Transmitter << true << false;
    QTest::newRow("usb") << false << true << false << false << ScoreSource::Poll << true << true;
    QTest::newRow("wifi") << false << false << true << false << ScoreSource::Poll << false << false;
    QTest::newRow("usb and wifi") << false << true << true << false << ScoreSource::Poll << true << true;
    QTest::newRow("transmitter and usb") << true << true << false << true << ScoreSource::Poll << true << true;
    QTest::newRow("transmitter and wifi") << true << false << true << true << ScoreSource::Poll << true << false;
    QTest::newRow("all three") << true << true << true << true << ScoreSource::Poll << true << true;
}

void tst_score_window_rules::source()
{
    QFETCH(bool, kdx);
    QFETCH(bool, usb);
    QFETCH(bool, wifi);
    QFETCH(bool, asks);
    QFETCH(ScoreSource, source);
    QFETCH(bool, opensPort);
    QFETCH(bool, pollNeedsPort);
    const Settings s = links(kdx, usb, wifi);
    QCOMPARE(asksScoreSource(s), asks);
    QCOMPARE(scoreSourceOf(s), source);
    QCOMPARE(downloadOpensSharedPort(s), opensPort);
    QCOMPARE(sourceNeedsSharedPort(ScoreSource::Poll, s), pollNeedsPort);
    // Whatever the links, the Transmitter source always needs the shared port and None never does.
    QVERIFY(sourceNeedsSharedPort(ScoreSource::Transmitter, s));
    QVERIFY(!sourceNeedsSharedPort(ScoreSource::None, s));
}

void tst_score_window_rules::sourceOfTag_data()
{
    // "1" selects Transmitter and "2" selects Poll. "3" gives no value, which stops the download.
    // "0", an empty tag and " 1" go on with None, so the tag is matched exactly and a leading
    // space does not count as "1".
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<ScoreSource>("source");
    QTest::newRow("1") << "1" << true << ScoreSource::Transmitter;
    QTest::newRow("2") << "2" << true << ScoreSource::Poll;
    QTest::newRow("3") << "3" << false << ScoreSource::None;
    QTest::newRow("0 from the print dialog") << "0" << true << ScoreSource::None;
    QTest::newRow("empty") << "" << true << ScoreSource::None;
    QTest::newRow(" 1") << " 1" << true << ScoreSource::None;
}

void tst_score_window_rules::sourceOfTag()
{
    QFETCH(QString, tag);
    QFETCH(bool, goesOn);
    QFETCH(ScoreSource, source);
    // An empty optional means the download does not go on. A value carries the source it goes on
    // with.
    const std::optional<ScoreSource> got = scoreSourceOfTag(tag);
    QCOMPARE(got.has_value(), goesOn);
    if (got)
        QCOMPARE(*got, source);
}

void tst_score_window_rules::printRangeEnd_data()
{
    // Without a typed range, the end is the grid's row count whatever the text says. With one, the
    // end is the leading number's whole part plus one for the header, held between 1 and gridRows.
    // For example, "50.9" gives 50 and so 51, "-5" gives 1, and "250" on a 201-row grid gives 201.
    QTest::addColumn<bool>("typedRange");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("gridRows");
    QTest::addColumn<int>("rangeEnd");
    QTest::newRow("every row") << false << "17" << 201 << 201;
    QTest::newRow("every row of a listing") << false << "" << 4 << 4;
    QTest::newRow("50") << true << "50" << 201 << 51;
    QTest::newRow("whole part of 50.9") << true << "50.9" << 201 << 51;
    QTest::newRow("leading number") << true << " 120 rows" << 201 << 121;
    QTest::newRow("empty") << true << "" << 201 << 1;
    QTest::newRow("text") << true << "abc" << 201 << 1;
    QTest::newRow("negative") << true << "-5" << 201 << 1;
    QTest::newRow("beyond the grid") << true << "250" << 201 << 201;
    QTest::newRow("beyond a listing") << true << "10" << 4 << 4;
    // Only the "1" before the exponent is read, giving 1 + 1 = 2.
    QTest::newRow("no exponent") << true << "1e3" << 201 << 2;
    // Twenty nines are beyond the range of int, yet they are still held to the grid's 201 rows.
    // The negative form is held to 1.
    QTest::newRow("huge") << true << QString(20, u'9') << 201 << 201;
    QTest::newRow("huge negative") << true << "-" + QString(20, u'9') << 201 << 1;
    // Beyond the range of a number the text holds no number (leadingNumber).
    QTest::newRow("beyond any number") << true << "1" + QString(400, u'0') << 201 << 1;
    // A value beyond 32 bits still counts as a number and is held to the grid.
    QTest::newRow("beyond 32 bits") << true << "99999999999" << 201 << 201;
}

void tst_score_window_rules::printRangeEnd()
{
    QFETCH(bool, typedRange);
    QFETCH(QString, typed);
    QFETCH(int, gridRows);
    QFETCH(int, rangeEnd);
    QCOMPARE(qvn::printRangeEnd(typedRange, typed, gridRows), rangeEnd);
}

void tst_score_window_rules::saveDialog()
{
    // The filter is written as pipe-separated pairs of description and pattern. qtNameFilters
    // keeps the descriptions, which are the form a Qt file dialog takes.
    FileRequest r = scoreSaveRequest(QString());
    QVERIFY(r.save);
    QCOMPARE(r.filter, QStringLiteral("Comma Delimited (*.csv)|*.csv|Tab Delimited (*.txt)|*.txt|Excel (*.xlsx)|*.xlsx"));
    QCOMPARE(r.filterIndex, 1);
    QCOMPARE(r.fileName, QString());
    QCOMPARE(qtNameFilters(r.filter), QStringList({"Comma Delimited (*.csv)", "Tab Delimited (*.txt)", "Excel (*.xlsx)"}));
    r = scoreSaveRequest(QStringLiteral("/tmp/a.txt"));
    QCOMPARE(r.fileName, QStringLiteral("/tmp/a.txt"));
    // The filter index starts at 1 and stays on the first entry even when the earlier file name
    // ends in ".txt".
    QCOMPARE(r.filterIndex, 1);
    // Indexes 1 to 3 map to the forms in the filter's order. Any index outside that range gives no
    // form.
    QCOMPARE(scoreFileFormOf(1), std::optional(ScoreFileForm::CommaDelimited));
    QCOMPARE(scoreFileFormOf(2), std::optional(ScoreFileForm::TabDelimited));
    QCOMPARE(scoreFileFormOf(3), std::optional(ScoreFileForm::Workbook));
    QCOMPARE(scoreFileFormOf(0), std::optional<ScoreFileForm>());
    QCOMPARE(scoreFileFormOf(4), std::optional<ScoreFileForm>());
}

QTEST_APPLESS_MAIN(tst_score_window_rules)
#include "tst_score_window_rules.moc"
