// The simulated RKL500: its 32 outputs follow the SETP, RESP and SP strings,
// the CP strings and the blank line change nothing, every string is recorded
// with the time it arrived, and radio bytes, line feeds and strings that are
// no command are protocol errors.
#include "sim/pty_device.h"
#include "sim/rkl500_sim.h"
#include "pty_line.h"
#include "support/bytes.h"
#include "support/timed_texts.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

struct RklFixture {
    sim::Rkl500Sim rkl;
    PtyLine line{rkl.devicePath()};
    void put(const QByteArray& bytes) { test::put(line, rkl, bytes); }
    QList<QByteArray> lines() const { return texts(rkl.lines()); }
};

const QByteArray Initialisation("SPA00000000\rCPA00000000\rSPB00000000\rCPB00000000\r"
                                "SPC00000000\rCPC00000000\rSPD00000000\rCPD0\r");

} // namespace

class tst_rkl500_sim : public QObject {
    Q_OBJECT
private slots:
    void stringsSetTheOutputs_data();
    void stringsSetTheOutputs();
    void stringsAreTimeStampedAtTheLinePace();
};

void tst_rkl500_sim::stringsSetTheOutputs_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<quint32>("outputs");
    QTest::addColumn<QString>("error");   // the one protocol error, empty for none

    QTest::newRow("initialisation after a blank line") << QByteArray(" \r") + Initialisation << quint32(0) << QString();
    QTest::newRow("target 1 Friend") << QByteArray("SETPA0\r") << quint32(0x00000001) << QString();
    QTest::newRow("target 32 Foe") << QByteArray("SETPD7\r") << quint32(0x80000000) << QString();
    QTest::newRow("all up, then target 12 Down") << QByteArray("SPA11111111\rSPB11111111\rRESPB3\r")
                                                 << quint32(0x0000F7FF) << QString();
    QTest::newRow("whole port, bit 7 first") << QByteArray("SPC10000000\r") << quint32(0x00800000) << QString();
    QTest::newRow("CP changes nothing") << QByteArray("SPA11111111\rCPA00000000\rCPD0\r") << quint32(0x000000FF)
                                        << QString();
    QTest::newRow("radio bytes on the line") << QByteArray("SETPA0\r") + bytes({0xF3, 0xE7}) << quint32(1)
                                             << QStringLiteral("radio byte F3 on the line");
    QTest::newRow("line feed") << QByteArray("SETPA0\r\n") << quint32(1) << QStringLiteral("line feed after ");
    QTest::newRow("no port E") << QByteArray("SETPE0\r") << quint32(0) << QStringLiteral("not a command: 53 45 54 50 45 30 0D");
    QTest::newRow("seven digits") << QByteArray("SPA1111111\r") << quint32(0) << QStringLiteral("not a command: ");
}

void tst_rkl500_sim::stringsSetTheOutputs()
{
    QFETCH(QByteArray, written);
    QFETCH(quint32, outputs);
    QFETCH(QString, error);
    RklFixture f;
    f.put(written);
    QCOMPARE(f.rkl.outputs(), outputs);
    const QStringList errors = f.rkl.protocolErrors();
    if (error.isEmpty()) {
        QCOMPARE(errors, QStringList());
    } else {
        // Each radio byte is an error of its own: the first tells.
        QVERIFY2(!errors.isEmpty() && errors[0].startsWith(error), qPrintable(errors.join(u';')));
    }
    // Every string is recorded as it came.
    QList<QByteArray> expected = written.split('\r');
    expected.removeLast();
    QCOMPARE(f.lines(), expected);
}

void tst_rkl500_sim::stringsAreTimeStampedAtTheLinePace()
{
    RklFixture f;
    const sim::Clock::time_point before = sim::Clock::now();
    f.put(Initialisation);
    const auto lines = f.rkl.lines();
    QCOMPARE(lines.size(), size_t(8));
    QCOMPARE(lines.back().text, QByteArray("CPD0"));
    QCOMPARE(f.rkl.port('A'), quint8(0));
    const double byteMs = std::chrono::duration<double, std::milli>(sim::PtyDevice::byteTime).count();
    const auto msBetween = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    // Each string arrives once its last byte has been on the line: 12 bytes, five for "CPD0" CR.
    QVERIFY(msBetween(before, lines[0].at) >= 12 * byteMs * 0.99);
    for (size_t i = 1; i < lines.size(); ++i) {
        const int length = static_cast<int>(lines[i].text.size()) + 1;
        QVERIFY(msBetween(lines[i - 1].at, lines[i].at) >= (length - 1) * byteMs);
    }
}

QTEST_MAIN(tst_rkl500_sim)
#include "tst_rkl500_sim.moc"
