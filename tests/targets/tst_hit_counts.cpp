// The shared hit-count poll and clear on a scripted port and a manual clock:
// what each reply leaves in the hit-score table, that every label is drawn,
// that a late or trailing byte never counts for the next target, and that a
// missing carrier costs neither waits nor repeated reports.
#include "links/targets/hit_counts.h"
#include "support/bytes.h"
#include "support/scripted_context.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

struct Range : ScriptedCoreContext {
    // Each drawn label as "t:text", the text as the window would show it.
    QStringList labels;
    int wifiReports = 0;

    Range(int targets, bool usb, bool wifi, bool portOpen = true)
    {
        ctx.settings.NumTargets = std::int16_t(targets);
        ctx.settings.RadioUSB = usb;
        ctx.settings.RadioWiFi = wifi;
        openLinks(portOpen, [this] { ++wifiReports; });
    }

    HitLabelDraw draw()
    {
        return [this](int t, HitLabelText how) {
            const QString& text = ctx.HitScoreData[t];
            const bool zero = how == HitLabelText::CountOrZero && text.isEmpty();
            labels << QStringLiteral("%1:Hits: %2").arg(t).arg(zero ? QStringLiteral("0") : text);
        };
    }
};

} // namespace

class tst_hit_counts : public QObject {
    Q_OBJECT
private slots:
    void pollReplies_data();
    void pollReplies();
    void lateAndTrailingBytesStayWithTheirTarget();
    void closedPortSendsNothingAndDoesNotWait();
    void wifiFailureReportedOncePerPoll();
    void clear_data();
    void clear();
};

// Target 2 answers as the row says; targets 1 and 3 answer 1 and 3 hits, so a
// reply that spills into a neighbour shows.
void tst_hit_counts::pollReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("label");
    QTest::newRow("twelve hits") << bytes({0xEA, 0x0C}) << "5" << "12" << "2:Hits: 12";
    QTest::newRow("no hits") << bytes({0xEA, 0x00}) << "5" << "0" << "2:Hits: 0";
    QTest::newRow("255 hits") << bytes({0xEA, 0xFF}) << "" << "255" << "2:Hits: 255";
    QTest::newRow("another first byte") << bytes({0xEB, 0x05}) << "7" << "7" << "2:Hits: 7";
    QTest::newRow("short reply") << bytes({0xEA}) << "7" << "7" << "2:Hits: 7";
    QTest::newRow("silent, empty text shows 0") << QByteArray() << "" << "" << "2:Hits: 0";
    // Texts the hit-score window left (hexadecimal) stay for a silent target.
    QTest::newRow("silent keeps a downloaded text") << QByteArray() << "1F" << "1F" << "2:Hits: 1F";
}

void tst_hit_counts::pollReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, label);
    Range r(3, true, false);
    r.ctx.HitScoreData[2] = before;
    r.port.answer(bytes({0xFA, 0x01}), bytes({0xEA, 0x01}), 10ms);
    if (!reply.isEmpty())
        r.port.answer(bytes({0xFA, 0x02}), reply, 10ms);
    r.port.answer(bytes({0xFA, 0x03}), bytes({0xEA, 0x03}), 10ms);

    pollHitCounts(r.ctx, *r.links, r.port, WaitEvents::EveryPass, r.draw());

    QCOMPARE(r.ctx.HitScoreData[1], QStringLiteral("1"));
    QCOMPARE(r.ctx.HitScoreData[2], after);
    QCOMPARE(r.ctx.HitScoreData[3], QStringLiteral("3"));
    QCOMPARE(r.labels, (QStringList{"1:Hits: 1", label, "3:Hits: 3"}));
    QCOMPARE(r.port.written(), bytes({0xFA, 0x01, 0xFA, 0x02, 0xFA, 0x03}));
}

void tst_hit_counts::lateAndTrailingBytesStayWithTheirTarget()
{
    Range r(3, true, false);
    // Target 1 answers with a third byte, target 2 only after its limit;
    // target 3 answers at once. Neither stray reply may be taken for the
    // following target.
    r.port.answer(bytes({0xFA, 0x01}), bytes({0xEA, 0x04, 0xEA}), 5ms);
    r.port.answer(bytes({0xFA, 0x02}), bytes({0xEA, 0x09}), 160ms);
    r.port.answer(bytes({0xFA, 0x03}), bytes({0xEA, 0x02}), 0ms);

    pollHitCounts(r.ctx, *r.links, r.port, WaitEvents::WifiPassesOnly, r.draw());

    QCOMPARE(r.ctx.HitScoreData[1], QStringLiteral("4"));
    QCOMPARE(r.ctx.HitScoreData[2], QString());
    QCOMPARE(r.ctx.HitScoreData[3], QStringLiteral("2"));
    // The USB limit is 0.15 s: only the silent target took it whole.
    QVERIFY(r.clock.elapsed() >= 155ms && r.clock.elapsed() < 200ms);
    // The receive buffer is emptied before each write, never after it.
    const QStringList ops = r.port.operations();
    for (int i = 1; i < ops.size(); ++i) {
        if (ops[i].startsWith("write"))
            QCOMPARE(ops[i - 1], QStringLiteral("empty receive"));
    }
}

void tst_hit_counts::closedPortSendsNothingAndDoesNotWait()
{
    Range r(200, true, false, false);
    r.ctx.HitScoreData[200] = "9";
    pollHitCounts(r.ctx, *r.links, r.port, WaitEvents::EveryPass, r.draw());
    QVERIFY(r.port.written().isEmpty());
    QCOMPARE(r.clock.elapsed(), 0ms);
    QCOMPARE(r.labels.size(), 200);
    QCOMPARE(r.labels.last(), QStringLiteral("200:Hits: 9"));
}

void tst_hit_counts::wifiFailureReportedOncePerPoll()
{
    Range r(5, false, true);
    pollHitCounts(r.ctx, *r.links, r.port, WaitEvents::EveryPass, r.draw());
    QCOMPARE(r.wifiReports, 1);
    QCOMPARE(r.labels.size(), 5);
    // A second poll is a new command: it tries again and reports again.
    pollHitCounts(r.ctx, *r.links, r.port, WaitEvents::EveryPass, r.draw());
    QCOMPARE(r.wifiReports, 2);
}

void tst_hit_counts::clear_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("portOpen");
    QTest::addColumn<QByteArray>("serial");
    QTest::newRow("USB radio") << true << true << bytes({0xFB, 0xE7});
    QTest::newRow("port closed: texts and labels only") << true << false << QByteArray();
}

void tst_hit_counts::clear()
{
    QFETCH(bool, usb);
    QFETCH(bool, portOpen);
    QFETCH(QByteArray, serial);
    Range r(2, usb, false, portOpen);
    r.ctx.HitScoreData[1] = "12";
    r.ctx.HitScoreData[2] = "A0";
    r.ctx.HitScoreData[3] = "3";   // beyond NumTargets: not touched
    clearHitCounts(r.ctx, *r.links, r.port, r.draw());
    QCOMPARE(r.port.written(), serial);
    QCOMPARE(r.ctx.HitScoreData[1], QString());
    QCOMPARE(r.ctx.HitScoreData[2], QString());
    QCOMPARE(r.ctx.HitScoreData[3], QStringLiteral("3"));
    QCOMPARE(r.labels, (QStringList{"1:Hits: ", "2:Hits: "}));
}

QTEST_MAIN(tst_hit_counts)
#include "tst_hit_counts.moc"
