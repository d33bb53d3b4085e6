// The "[Ports]" lines of qvn_sim: printed ready to paste, or written into a
// settings file whose other lines stay as they were, and pointing at the
// devices they name (the transmitter on COM1, the radio modem on COM2).
#include "sim/ports_section.h"
#include "pty_line.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The expected texts in section_data and writeKeepsOtherLines repeat these three paths, so a
// change here must be made there too.
const QList<sim::PortLine> NewPorts = {{1, "/dev/pts/7"}, {2, "/dev/pts/8"}, {3, "/dev/pts/9"}};

// qvn_sim has to be built into the same folder as this test, because its path is taken from the
// test's own application folder.
QString simProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvn_sim");
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty one.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// qvn_sim runs until it is stopped; its output up to the blank line after
// the [Ports] lines is what a user reads before starting the program.
struct RunningSim {
    QProcess process;
    QByteArray shown;

    // Returns true only once the output holds a "COM3=" line and ends in a blank line; it gives up
    // after 10 s, or at once if qvn_sim stops running.
    bool start(const QStringList& arguments)
    {
        process.start(simProgram(), arguments);
        if (!process.waitForStarted(5000))
            return false;
        QElapsedTimer clock;
        clock.start();
        // Both checks are needed: a blank line alone could come before the [Ports] block, and
        // "COM3=" alone could arrive before the rest of its line.
        while (!shown.contains("COM3=") || !shown.endsWith("\n\n")) {
            if (clock.elapsed() > 10000 || process.state() != QProcess::Running)
                return false;
            // Waiting at most 200 ms per round lets the loop check the 10 s limit and the process
            // state even while qvn_sim prints nothing.
            process.waitForReadyRead(200);
            shown += process.readAllStandardOutput();
        }
        return true;
    }
    // qvn_sim runs until it is stopped, so each test ends it here and waits up to 5 s, leaving no
    // process behind for the next test.
    ~RunningSim()
    {
        process.terminate();
        process.waitForFinished(5000);
    }

    // The paths of the "COMn=" lines under the "[Ports]" line of the output.
    QMap<int, QString> portLines() const
    {
        QMap<int, QString> ports;
        const QByteArray block = shown.mid(shown.indexOf("[Ports]\n"));
        // With MultilineOption, ^ and $ match at every line, so only whole "COMn=path" lines count
        // and a path with spaces is not taken; a repeated COMn keeps the last path.
        static const QRegularExpression line(QStringLiteral("^COM(\\d+)=(\\S+)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(QString::fromLocal8Bit(block)); it.hasNext();) {
            const auto m = it.next();
            ports[m.captured(1).toInt()] = m.captured(2);
        }
        return ports;
    }
};

// Answers of the devices the lines name: the transmitter's probe answer and
// the radio modem's command-mode answer.
void checkDevices(const QMap<int, QString>& ports)
{
    // QMap keys come out sorted, so this demands exactly COM1, COM2 and COM3, no more and no
    // fewer.
    QCOMPARE(ports.keys(), QList<int>({1, 2, 3}));
    PtyLine transmitter(ports[1]);
    QVERIFY(transmitter.isOpen());
    QVERIFY(transmitter.write("?\r\n"));
    // The probe's answer is exactly 10 bytes, so read() returns as soon as the whole answer is
    // there.
    QCOMPARE(transmitter.read(10, 2s), QByteArray("VER 2.10\r\n"));
    // The transmitter holds hit scores to download: 20 targets, target 5 with 1.
    QVERIFY(transmitter.write("H\r\n"));
    // Only the size, the first byte and the byte at index 5 are checked; the rest of the 201 bytes
    // may hold anything.
    const QByteArray block = transmitter.read(201, 5s);
    QCOMPARE(block.size(), 201);
    QCOMPARE(block.left(1), QByteArray("\x20"));
    QCOMPARE(block.mid(5, 1), QByteArray("\x01"));
    PtyLine modem(ports[2]);
    QVERIFY(modem.isOpen());
    QVERIFY(modem.write("+++"));
    QCOMPARE(modem.read(2, 2s), QByteArray("OK"));
    // COM3 only has to open; the temporary line is closed again at the end of this statement.
    QVERIFY(PtyLine(ports[3]).isOpen());
}

} // namespace

class tst_qvn_sim_ports : public QObject {
    Q_OBJECT
private slots:
    void section_data();
    void section();
    void writeKeepsOtherLines();
    void writeFailureKeepsTheFile();
    void printedLinesNameTheDevices();
    void cfgOptionWritesTheLines();
    void badArguments_data();
    void badArguments();
};

void tst_qvn_sim_ports::section_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray ports = "[Ports]\nCOM1=/dev/pts/7\nCOM2=/dev/pts/8\nCOM3=/dev/pts/9\n";

    // An empty file gets nothing but the section.
    QTest::newRow("new file") << QByteArray() << ports;
    // A missing last line break is added before the section is appended, so "ComPort= 2" does not
    // run into "[Ports]".
    QTest::newRow("no section, no last line break")
        << QByteArray("[Settings]\nComPort= 2") << "[Settings]\nComPort= 2\n" + ports;
    // The old COM lines go and the new ones take the old header's place; the comment and the blank
    // line under it stay after the new lines.
    QTest::newRow("stale ports between sections, comments and blanks kept")
        << QByteArray("[Settings]\nTargets=20\n\n[Ports]\nCOM1=/dev/pts/2\n; my own note\nCOM9=/dev/ttyS0\n"
                      "\n[Serial Num]\n 1=1875\n")
        << "[Settings]\nTargets=20\n\n" + ports + "; my own note\n\n[Serial Num]\n 1=1875\n";
    // The header is found despite its spaces and lower case and is rewritten as "[Ports]", and the
    // new lines take the file's CRLF endings.
    QTest::newRow("section matched as the program does, CRLF kept")
        << QByteArray("[Settings]\r\nKD-Series=True\r\n [ ports ] \r\nCOM2=/dev/pts/1\r\n")
        << QByteArray("[Settings]\r\nKD-Series=True\r\n[Ports]\r\nCOM1=/dev/pts/7\r\nCOM2=/dev/pts/8\r\n"
                      "COM3=/dev/pts/9\r\n");
    // Only the first [Ports] section is replaced; the second one stays byte for byte.
    QTest::newRow("a repeated section, which the program does not read, stays")
        << QByteArray("[Ports]\nCOM1=/dev/pts/1\n[Settings]\nCols=5\n[Ports]\nCOM1=/dev/pts/3\n")
        << ports + "[Settings]\nCols=5\n[Ports]\nCOM1=/dev/pts/3\n";
}

void tst_qvn_sim_ports::section()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QCOMPARE(sim::withPortsSection(before, NewPorts), after);
}

void tst_qvn_sim_ports::writeKeepsOtherLines()
{
    QTemporaryDir dir;
    const QString cfg = dir.filePath("qvn.cfg");
    // An empty optional means success; a failure comes back as a value (see
    // writeFailureKeepsTheFile). With no file before, the file holds just the section.
    QCOMPARE(sim::writePortsSection(cfg, NewPorts), std::nullopt);
    QCOMPARE(readFile(cfg), sim::portsSection(NewPorts));

    writeFile(cfg, "[Settings]\nComPort= 2\n[Ports]\nCOM1=/dev/pts/1\n");
    QCOMPARE(sim::writePortsSection(cfg, NewPorts), std::nullopt);
    // A [Ports] section at the end is replaced while the lines above it stay.
    QCOMPARE(readFile(cfg), "[Settings]\nComPort= 2\n" + sim::portsSection(NewPorts));
    // Nothing of the temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"qvn.cfg"});
}

void tst_qvn_sim_ports::writeFailureKeepsTheFile()
{
    QTemporaryDir dir;
    // The folders on the way do not exist, so the write must fail and must leave no file behind.
    const QString cfg = dir.filePath("no/such/folder/qvn.cfg");
    QVERIFY(sim::writePortsSection(cfg, NewPorts).has_value());
    QVERIFY(!QFileInfo::exists(cfg));
}

void tst_qvn_sim_ports::printedLinesNameTheDevices()
{
    RunningSim sim;
    // The second argument shows what qvn_sim printed, so a timeout tells how far its output got.
    QVERIFY2(sim.start({}), sim.shown.constData());
    // The header has to start a line of its own and be followed directly by the COM1 line.
    QVERIFY2(sim.shown.contains("\n[Ports]\nCOM1="), sim.shown.constData());
    const auto ports = sim.portLines();
    // The lines repeat the paths listed above them, device by device.
    QVERIFY(sim.shown.contains("transmitter  " + ports[1].toLocal8Bit() + '\n'));
    QVERIFY(sim.shown.contains("radio modem  " + ports[2].toLocal8Bit() + '\n'));
    QVERIFY(sim.shown.contains("RKL500       " + ports[3].toLocal8Bit() + '\n'));
    checkDevices(ports);
}

void tst_qvn_sim_ports::cfgOptionWritesTheLines()
{
    QTemporaryDir dir;
    const QString cfg = dir.filePath("qvn.cfg");
    const QByteArray settings = "[Settings]\r\nTargets=20\r\nComPort= 2\r\n";
    // A CRLF file whose [Ports] section is stale and names only two ports.
    writeFile(cfg, settings + "[Ports]\r\nCOM1=/dev/pts/1\r\nCOM2=/dev/pts/2\r\n");

    RunningSim sim;
    QVERIFY2(sim.start({"--cfg", cfg}), sim.shown.constData());
    const QByteArray written = readFile(cfg);
    // The settings lines stay byte for byte, and the new section keeps CRLF.
    QVERIFY2(written.startsWith(settings + "[Ports]\r\nCOM1="), written.constData());
    // The file holds exactly the printed lines.
    const auto ports = sim.portLines();
    // Rebuilding the section from the printed lines, in key order and with CRLF, has to give
    // exactly the tail of the file, so the file and the output name the same devices.
    QList<sim::PortLine> lines;
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        lines.push_back({it.key(), it.value()});
    QCOMPARE(written, settings + sim::portsSection(lines, "\r\n"));
    checkDevices(ports);
}

void tst_qvn_sim_ports::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    // A usage error exits with 2 and a file that cannot be written exits with 1.
    QTest::newRow("--cfg without a file") << QStringList{"--cfg"} << 2 << QByteArray("usage: qvn_sim");
    QTest::newRow("unknown option") << QStringList{"--ports"} << 2 << QByteArray("usage: qvn_sim");
    QTest::newRow("file that cannot be written")
        << QStringList{"--cfg", "/nonexistent-folder/qvn.cfg"} << 1
        << QByteArray("qvn_sim: cannot write /nonexistent-folder/qvn.cfg");
}

void tst_qvn_sim_ports::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
    QProcess process;
    // With merged channels the message is found whether qvn_sim writes it to standard output or to
    // standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(simProgram(), arguments);
    // qvn_sim must stop on its own with these arguments; if it keeps running, the wait ends after
    // 10 s and the test fails.
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    // A failure names the arguments of the row.
    QVERIFY2(process.readAll().contains(said), qPrintable(arguments.join(' ')));
}

// QTEST_MAIN creates the application object that applicationDirPath needs in simProgram.
QTEST_MAIN(tst_qvn_sim_ports)
#include "tst_qvn_sim_ports.moc"
