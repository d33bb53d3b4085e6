#pragma once
// A serial device simulated on a pseudo-terminal: the program opens the
// terminal's slave side as a COM port, the device answers on the master side
// from its own thread. Every byte in either direction is recorded with a time
// stamp, the line settings the program set are noted, and the device can pace
// its bytes as a 9600 baud line does (about 1.04 ms per byte, both ways). The
// terminal runs in packet mode, so the device also sees when the program
// empties its receive or send buffer.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qvn::sim {

using Clock = std::chrono::steady_clock;

struct TimedByte {
    Clock::time_point at;
    std::uint8_t byte;
};

// A line or message as a device took it, with the time its last byte arrived.
struct TimedText {
    Clock::time_point at;
    QByteArray text;
};

// The program emptied its receive buffer, its send buffer or both.
struct Flush {
    Clock::time_point at;
    bool receiveBuffer = false;
    bool sendBuffer = false;
};

// The line settings as the terminal holds them.
struct LineSettings {
    int baud = 0;
    int dataBits = 0;
    bool parity = false;
    int stopBits = 0;
    bool hardwareFlow = false;
    bool softwareFlow = false;
    bool raw = false;   // no echo, no line editing, no character translation

    bool isProgramLine() const   // 9600,n,8,1 without flow control, raw
    {
        return baud == 9600 && dataBits == 8 && !parity && stopBits == 1 && !hardwareFlow
            && !softwareFlow && raw;
    }
};

class PtyDevice {
public:
    PtyDevice();
    virtual ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    // The path the program opens (/dev/pts/N).
    QString devicePath() const { return m_path; }

    // Paces both directions at 9600 baud: a byte the program writes counts as
    // arrived only after its time on the line, and the device's bytes leave
    // one by one at that rate.
    void setPaced(bool paced);
    static constexpr std::chrono::nanoseconds byteTime{1041667};   // 10 bits at 9600 baud

    // Bytes the program writes wait this long in its port's send buffer
    // before they go on the line, as in a USB adapter; emptying the send
    // buffer drops the bytes still waiting there (and, with pacing, those
    // queued behind a byte on the line).
    void setWriteLatency(std::chrono::milliseconds latency);

    // Holds the bytes the program writes in its port's send buffer until
    // releaseSendBuffer(): they do not go on the line, and emptying the send
    // buffer drops them. A test that needs bytes dropped holds them and waits
    // until the device has taken them (waitForHeld) before the program
    // empties the buffer: the terminal reports an emptying ahead of bytes the
    // device has not read yet, so without the wait the device could not tell
    // them from bytes written after it.
    void holdSendBuffer();
    // Lets the held bytes onto the line (after the write latency, paced when
    // pacing is on) and stops holding.
    void releaseSendBuffer();
    // The bytes waiting in the send buffer because they are held.
    QByteArray heldBytes() const;
    // Blocks until at least `count` bytes are held (or the time passed).
    bool waitForHeld(int count, std::chrono::milliseconds limit) const;

    // What the program wrote, with the time each byte arrived.
    std::vector<TimedByte> received() const;
    QByteArray receivedBytes() const;
    // What the device wrote, with the time each byte left.
    std::vector<TimedByte> sentLog() const;
    // When the program emptied its buffers, in order, as the terminal
    // reported it (a flush is seen before bytes written after it).
    std::vector<Flush> flushes() const;
    // clearLogs() leaves the protocol errors; a device that clears them too
    // says so.
    virtual void clearLogs();
    // Blocks until at least `count` bytes have been received (or the time passed).
    bool waitForReceived(int count, std::chrono::milliseconds limit) const;

    // The line settings seen when the last byte arrived (and right now).
    LineSettings lastLineSettings() const;
    LineSettings currentLineSettings() const;

    // Unplugs the device: it stops answering and its path can no longer be
    // opened. The terminal itself stays allocated until the device is
    // destroyed, so that its path is not handed to another simulator (of this
    // or of another test process running at the same time) while the path is
    // still mapped to a COM port.
    void unplug();
    // Pulls the cable while the program has the port open: besides what
    // unplug() does, the open line hangs up, so the program's reads and
    // writes on it fail.
    void hangUp();
    bool plugged() const;

    // What arrived that the device cannot take, one text per fault, as the
    // device noted it.
    QStringList protocolErrors() const;
    QStringList takeProtocolErrors();   // and forgets them

protected:
    // Called on the device's thread, with the lock held, for every byte as it arrives.
    virtual void onByte(std::uint8_t byte) = 0;
    // In onByte: when the byte arrived (with pacing, once its time on the
    // line had passed, however late the device's thread got to it).
    Clock::time_point arrivalLocked() const { return m_received.empty() ? Clock::now() : m_received.back().at; }
    // Queues bytes to send, starting after `delay` (paced when pacing is on).
    // Call from onByte (the lock is held there) or take the lock first.
    void sendLocked(const QByteArray& bytes, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Drops bytes queued and not yet sent.
    void dropPendingLocked();
    // hangUp() from the device's own thread: done once the current byte has
    // been handled.
    void hangUpLocked() { m_hangUpRequested = true; }
    // Blocks until `done` (called with the lock held) holds or the time has
    // passed; checked again after every byte the device has handled.
    bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) const;
    // Notes a fault in what arrived. Call from onByte (the lock is held
    // there) or take the lock first.
    void protocolErrorLocked(const QString& what) { m_protocolErrors.append(what); }
    // The faults noted so far, for a device that merges or clears them; the
    // lock must be held.
    QStringList& protocolErrorsLocked() { return m_protocolErrors; }

    mutable std::mutex m_mutex;

private:
    struct InboundByte {
        Clock::time_point onLine;   // leaves the program's send buffer
        Clock::time_point at;       // has arrived at the device
        std::uint8_t byte;
    };

    void run();
    // Stops the device's thread and waits for it to end.
    void stopThread();
    void closeFds();
    void takeFromProgram(const std::uint8_t* data, std::size_t n);
    void takeStatus(std::uint8_t status);
    // Puts a byte that has left the program's send buffer at `from` on the line.
    void scheduleInbound(InboundByte& b, Clock::time_point from);
    static constexpr Clock::time_point held = Clock::time_point::max();
    // Locks the terminal so that its slave side can no longer be opened.
    void lockTerminalLocked();
    void hangUpNow();
    LineSettings readLineSettings() const;

    int m_master = -1;
    int m_slave = -1;   // held open so that the line keeps its settings and never hangs up
    int m_wake[2] = {-1, -1};
    QString m_path;
    bool m_paced = false;
    bool m_stop = false;
    bool m_unplugged = false;
    bool m_hangUpRequested = false;
    bool m_holding = false;
    std::chrono::milliseconds m_writeLatency{0};
    std::thread m_thread;
    mutable std::condition_variable m_changed;

    std::deque<InboundByte> m_inbound;  // bytes read, waiting for their arrival time
    std::deque<TimedByte> m_outbound;   // bytes to write at their time
    Clock::time_point m_lineInFree{};   // when the line from the program is free again
    Clock::time_point m_lineOutFree{};
    std::vector<TimedByte> m_received;
    std::vector<TimedByte> m_sent;
    std::vector<Flush> m_flushes;
    LineSettings m_lastSettings;
    QStringList m_protocolErrors;
};

} // namespace qvn::sim
