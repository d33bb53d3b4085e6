#pragma once
// The hand-held transmitter on a pseudo-terminal. It answers the probe
// "?" CR LF with its version text, takes a program sent with "S" and serves a
// download with "R" from its ten program slots, and answers "H" CR LF with a
// 201-byte hit-score block. It can be told to stay silent, answer late or
// short, refuse a page, keep back an acknowledgement or a page, spoil a
// page's checksum, or be pulled out in the middle of a download.
//
// It is as strict as the device: bytes that the protocol does not allow where
// they arrive (bytes before a command, a line that is no command, anything
// but "1" inside a download, an abort byte with nothing to abort) are recorded
// as protocol errors, and a download that was never closed shows in its state.
#include "sim/pty_device.h"
#include "sim/radio_modem_sim.h"   // the other device a port search finds

#include <QStringList>

#include <array>
#include <optional>

namespace qvn::sim {

struct TransmitterBehaviour {
    bool silent = false;                  // answers nothing at all
    std::chrono::milliseconds late{0};    // every answer starts this much later
    int shortBy = 0;                      // every answer loses this many bytes at its end
    QByteArray probeAnswer = QByteArrayLiteral("VER 2.10\r\n");
    char slotFilledAnswer = '1';          // first character of the send answer for a filled slot
    int refusePage = 0;                   // send: this page (1-based) is acknowledged with "0"
    int withholdAckPage = 0;              // send: this page gets no acknowledgement
    int lastAckLength = 5;                // send: characters of the last page's acknowledgement
    int spoilPage = 0;                    // download: this page's checksum is wrong
    int withholdPage = 0;                 // download: this page is not sent when asked for
    int unplugAtPage = 0;                 // download: asked for this page, the device is pulled out
};

class TransmitterSim : public PtyDevice {
public:
    TransmitterSim();
    ~TransmitterSim() override;

    void setBehaviour(const TransmitterBehaviour& b);
    TransmitterBehaviour behaviour() const;

    // Slot contents are the program records as the pages carry them (the
    // data bytes of all pages in order, padding included).
    void setSlot(int slot, const QByteArray& records);
    void clearSlot(int slot);
    std::optional<QByteArray> slot(int slot) const;
    // Builds the pages of a slot with a page count of its own choosing (for
    // replies that do not match the data).
    void setSlotPages(int slot, int pageCount, const QByteArray& records);

    void setHitScoreBlock(const QByteArray& block201);

    // What the last send carried: page count byte and the data of each page.
    int lastSendPageCount() const;
    std::vector<QByteArray> lastSendPages() const;
    bool lastSendAborted() const;   // 0xFF arrived during the send

    // protocolErrors(): what arrived that the protocol does not allow, one
    // text per fault (clearLogs() keeps them).
    // A download has been started and not yet closed by the "1" after its last page.
    bool downloadOpen() const;

    // The device's own page building (independent of the program's).
    static QByteArray checksum(const QByteArray& bytes);
    static int pagesFor(int dataBytes);

protected:
    void onByte(std::uint8_t byte) override;

private:
    enum class State { Idle, SendAnswered, SendPages, Download };
    void answer(const QByteArray& bytes);
    void idleByte(std::uint8_t byte);
    void command(const QByteArray& line);
    void sendPage(int page);
    void finishSendPage();

    TransmitterBehaviour m_b;
    State m_state = State::Idle;
    QByteArray m_line;
    int m_slotNumber = 0;
    std::array<std::optional<QByteArray>, 11> m_slots;
    std::array<int, 11> m_slotPages{};
    QByteArray m_hitBlock;
    // send
    QByteArray m_page;
    int m_pageNumber = 0;
    int m_pageCount = 0;
    std::vector<QByteArray> m_sendPages;
    int m_lastSendPageCount = 0;
    bool m_aborted = false;
    bool m_awaitingAbort = false;   // after a refused or the last page, 0xFF may follow
    // download
    int m_downloadPage = 0;
};

} // namespace qvn::sim
