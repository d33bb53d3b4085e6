#pragma once
// The program's end of a simulated serial device, opened with plain POSIX
// calls at the program's line settings (9600 baud, 8 data bits, no parity,
// 1 stop bit, raw), so that a simulator's test needs nothing of the program.
#include "sim/pty_device.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace qvn::test {

class PtyLine {
public:
    explicit PtyLine(const QString& path)
    {
        m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (m_fd < 0)
            return;
        termios t{};
        tcgetattr(m_fd, &t);
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        t.c_cflag |= CLOCAL | CREAD;
        tcsetattr(m_fd, TCSANOW, &t);
    }
    ~PtyLine()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool isOpen() const { return m_fd >= 0; }

    // One write of all the bytes.
    bool write(const QByteArray& bytes)
    {
        return ::write(m_fd, bytes.constData(), static_cast<size_t>(bytes.size())) == bytes.size();
    }

    // What arrives until `count` bytes are there or the time has passed.
    QByteArray read(int count, std::chrono::milliseconds limit)
    {
        QByteArray got;
        QElapsedTimer clock;
        clock.start();
        while (got.size() < count) {
            const qint64 left = limit.count() - clock.elapsed();
            if (left <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0)
                continue;
            char buf[256];
            const auto n = ::read(m_fd, buf, std::min<size_t>(sizeof buf, static_cast<size_t>(count - got.size())));
            if (n > 0)
                got.append(buf, n);
        }
        return got;
    }

    // A reply of `expected` bytes, waited for as long as a loaded machine may
    // take, followed by whatever else arrives within 150 ms (which a test
    // expects to be nothing).
    QByteArray reply(qsizetype expected, std::chrono::milliseconds limit = std::chrono::seconds(2))
    {
        const QByteArray got = read(static_cast<int>(expected), limit);
        return got + read(1, std::chrono::milliseconds(150));
    }

    void emptyReceiveBuffer() { tcflush(m_fd, TCIFLUSH); }

private:
    int m_fd = -1;
};

// Writes the bytes on the line and waits until the device has taken every
// one of them; either failing fails the test.
inline void put(PtyLine& line, const sim::PtyDevice& device, const QByteArray& bytes)
{
    const int before = static_cast<int>(device.receivedBytes().size());
    QVERIFY(line.write(bytes));
    QVERIFY(device.waitForReceived(before + static_cast<int>(bytes.size()), std::chrono::seconds(5)));
}

} // namespace qvn::test
