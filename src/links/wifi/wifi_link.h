#pragma once
// The program's link to the Wi-Fi module: the one TCP client, the receive
// text that holds what the module sent, the count of waits that process
// window events, and the handling of the socket's events. The main window
// and the Wi-Fi Setup window only show it.
#include "links/wifi/wifi_address.h"
#include "links/wifi/wifi_socket.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <deque>
#include <functional>
#include <optional>

namespace qvn {

class Clock;
class Prompts;

// The message for a frame that cannot go out because the link is not connected.
inline const QString WifiNotConnectedText = QStringLiteral("Error: ethernet not connected.  Check settings.");

class WifiLink : public QObject {
    Q_OBJECT
public:
    WifiLink(Prompts& prompts, std::function<Clock&()> clock);
    ~WifiLink() override;

    WifiSocket& sock() { return m_sock; }
    int state() const { return m_sock.State(); }

    // The receive text: what the module sent, one byte per received byte in
    // arrival order, greetings left out. Every reader empties it, and a reply
    // is a few bytes, so it keeps only the newest SockDataLimit bytes; the
    // Wi-Fi Setup window's log keeps as many characters.
    QByteArray SockData;
    static constexpr qsizetype SockDataLimit = 64 * 1024;
    QByteArray sock_GetData() const { return SockData; }
    void sock_ClearData() { SockData.clear(); }
    // Replaces the receive text by the newest SockDataLimit bytes of `text`
    // (the Wi-Fi Setup window hands its log over as it closes).
    void replaceReceiveText(const QByteArray& text);

    // Where a connection attempt takes the address and the port text from
    // (the Wi-Fi Setup window's boxes); without one, writtenServer.
    std::function<WifiServer()> addressSource;
    // The address and port last written to the settings file (by the Wi-Fi
    // Setup window as it closes), kept here because the file is not read
    // again while the program runs: the window shows them when it is loaded
    // again, so the next connection goes where the operator configured.
    std::optional<WifiServer> writtenServer;
    // Where every received chunk is logged (the Wi-Fi Setup window's log).
    std::function<void(const QString&)> logChunk;

    // Connects to the address and port, waiting up to 5 seconds while window
    // events go on. Returns at once when connected already; a connect asked
    // for during an attempt in progress waits for that attempt. An address or
    // port that cannot be used, an address that cannot be resolved included,
    // ends the wait with "Ethernet error: Not connected".
    void connectToModule();
    // Closes the socket, whatever its state.
    void disconnectFromModule();
    // Sends one frame in one send, connecting first when needed, then runs
    // the pending window events once. Without a connection the frame is
    // dropped with "Error: ethernet not connected.  Check settings.".
    // Frames leave in the order they were asked for, also when one is asked
    // for (by a timer or a button) while an earlier one waits for its
    // connection. True when the frame went out.
    bool command(const QByteArray& frame);

    // How many waits of the link that process window events are running
    // (connect waits and sends); while one runs, the Wi-Fi Setup window's
    // Connect button stays disabled.
    int busyWaits() const { return m_busyWaits; }

    // The socket's events. Data arrival appends a chunk to the receive text
    // (unless it is exactly the module's greeting) and logs it; an error is
    // shown to the operator and closes the socket. An address that cannot be
    // resolved is a connection attempt that failed: the connect wait says so
    // when it ends ("Ethernet error: Not connected"), or at once when no wait runs.
    void sock_DataArrival();
    void sock_Error(int number, const QString& description);

signals:
    void busyChanged();

private:
    class Busy;
    struct QueuedFrame {
        quint64 number = 0;
        QByteArray bytes;
    };
    void keepNewestReceived();
    Clock& clock() { return m_clock(); }
    bool isQueued(quint64 number) const;
    void sendQueuedThrough(quint64 number);
    void dropQueued(quint64 number);
    void showNotConnected();

    Prompts& m_prompts;
    std::function<Clock&()> m_clock;
    WifiSocket m_sock;
    int m_busyWaits = 0;
    // Connect waits running (nested ones count each).
    int m_connectWaits = 0;
    // The attempt in progress failed after it started (its address could not
    // be resolved); the first connect wait to end reports it.
    bool m_attemptFailed = false;
    // Frames asked for and not sent yet, in the order they were asked for.
    std::deque<QueuedFrame> m_queue;
    quint64 m_framesAsked = 0;
};

} // namespace qvn
