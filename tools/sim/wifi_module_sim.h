#pragma once
// A simulated Wi-Fi module: a TCP server on 127.0.0.1 that greets every new
// connection with "*VRD_CONN*", takes frames (0x00 and a target or receiver
// message), records each with the time it arrived, and answers through the
// simulated targets and receivers. It runs on its own thread, so the program
// may block its own thread in waits. Faults can be switched on: refuse
// connections, reset them, split a reply in two, send the greeting merged with
// the first reply, answer late.
#include "sim/simulated_targets.h"

#include <QByteArray>
#include <QList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qvn::sim {

struct WifiFrameRecord {
    std::chrono::steady_clock::time_point at;  // when its last byte was read
    QByteArray bytes;                          // the whole frame, 0x00 included
};

class WifiModuleSim {
public:
    explicit WifiModuleSim(SimulatedTargets& targets);
    ~WifiModuleSim();
    WifiModuleSim(const WifiModuleSim&) = delete;
    WifiModuleSim& operator=(const WifiModuleSim&) = delete;

    // Listens on 127.0.0.1 at the port, or at a free port for 0.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const { return m_port; }

    // What arrived. Bytes that do not form a frame (no leading 0x00, an
    // unknown command) are recorded as they came, as one record.
    QList<WifiFrameRecord> frames() const;
    QByteArray received() const;            // every byte, in arrival order
    int connectionCount() const;            // connections accepted so far
    int openConnections() const;
    bool waitForFrames(int count, std::chrono::milliseconds limit) const;
    bool waitForConnections(int count, std::chrono::milliseconds limit) const;
    void clearRecords();

    // Behaviour.
    void setGreeting(bool send);                      // default: greet
    void setRefuseConnections(bool refuse);           // stop/start listening
    // Added to the delay of the targets' and receivers' own replies.
    void setReplyDelay(std::chrono::milliseconds delay);
    // Each reply goes out as two chunks, the second after the gap.
    void setSplitReplies(bool split, std::chrono::milliseconds gap = std::chrono::milliseconds(50));
    // The greeting is held back and sent in front of the first reply, in one chunk.
    void setMergeGreetingWithReply(bool merge);
    // Resets every open connection now (the client sees the connection lost).
    void resetConnections();
    // Sends a chunk to every open connection now.
    void sendToClients(const QByteArray& chunk);

private:
    struct Client {
        int fd = -1;
        int id = 0;
        QByteArray buffer;
        bool greetingHeld = false;
    };
    struct Outgoing {
        std::chrono::steady_clock::time_point due;
        int clientId = 0;
        QByteArray bytes;
    };
    enum class Command { Reset, Send, Listen, Unlisten };

    void run();
    void wake();
    bool openListener();
    void closeListener();
    void acceptClient();
    void readClient(Client& client);
    void takeFrames(Client& client);
    void reply(Client& client, const DeviceReply& answer);
    void sendNow(int clientId, const QByteArray& bytes);
    void dropClient(int clientId, bool reset);
    void runCommands();
    void sendDue();

    SimulatedTargets& m_targets;
    quint16 m_port = 0;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
    std::atomic<bool> m_stop{false};

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<WifiFrameRecord> m_frames;
    QByteArray m_received;
    int m_connections = 0;
    bool m_greeting = true;
    bool m_mergeGreeting = false;
    bool m_split = false;
    std::chrono::milliseconds m_splitGap{50};
    std::chrono::milliseconds m_delay{0};
    std::deque<std::pair<Command, QByteArray>> m_commands;

    // Owned by the simulator's thread.
    std::vector<Client> m_clients;
    std::vector<Outgoing> m_outgoing;
    int m_nextClientId = 1;
    std::atomic<int> m_open{0};
};

// Starts a Wi-Fi module simulator on 127.0.0.1 (port 0: a free port) for the
// standalone simulator program; nothing when the port cannot be opened.
std::unique_ptr<WifiModuleSim> startWifiModuleSim(SimulatedTargets& targets, quint16 port = 0);

} // namespace qvn::sim
