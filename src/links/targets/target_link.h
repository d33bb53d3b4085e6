#pragma once
// The one way the program talks to targets and receivers, whatever carries
// the bytes: send a message, or send it and wait for a reply of a given
// length within a limit. The USB radio modem carries the message's bytes as
// they are on a serial port; the Wi-Fi module carries them in a frame.
#include <QByteArray>
#include <chrono>
#include <optional>

namespace qvn {

// When a reply wait runs the window events (other handlers, timer ticks and
// the socket's data arrival run inside the wait when it does).
enum class WaitEvents {
    // A serial wait runs none: the window and its clocks are held until the
    // reply or the limit. A Wi-Fi wait runs them on every pass, since the
    // reply reaches the receive text through them.
    WifiPassesOnly,
    // Every pass of either carrier runs them.
    EveryPass,
    // Once before the wait starts, then as WifiPassesOnly.
    OnceBefore,
};

struct ReplyWait {
    int length = 0;                     // the reply is exactly this many bytes
    std::chrono::milliseconds limit{0};
    WaitEvents events = WaitEvents::EveryPass;
    // Wi-Fi passes take what arrived only while the socket is connected.
    bool onlyWhileConnected = false;
};

class TargetLink {
public:
    virtual ~TargetLink() = default;

    // Sends one message (the bytes of a target or receiver message) at once.
    // True when it went out (a closed port or a link that could not connect
    // sends nothing).
    virtual bool send(const QByteArray& message) = 0;
    // Throws away what was received and not read yet.
    virtual void emptyReceive() = 0;
    // Waits for a reply; nothing when the limit passed first. What a wait
    // read stays read: a late or short reply never reaches the next wait.
    virtual std::optional<QByteArray> awaitReply(const ReplyWait& wait) = 0;

    // The exchange of a poll or a parameter read: the receive side is emptied
    // just before the message is written (never after, so a fast reply is
    // kept and a late one from an earlier request is gone), then the reply
    // is awaited.
    std::optional<QByteArray> request(const QByteArray& message, const ReplyWait& wait)
    {
        emptyReceive();
        send(message);
        return awaitReply(wait);
    }
};

} // namespace qvn
