#pragma once
// The transmitter's transfer protocol as plain data in, data out: request
// bytes, the page count, the pages of a send with their padding and
// checksums, the judging of answers and acknowledgements, and the parsing of
// the pages of a download.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

namespace qvn::kdx {

constexpr char TransferAbort = '\xFF';
constexpr char NextPageRequest = '1';
constexpr char PageHeader = '\x02';
constexpr int SendAnswerLength = 7;
constexpr int FirstReplyLength = 265;   // 7 status bytes, a 256-byte page, its checksum
constexpr int FurtherPageLength = 258;  // a 256-byte page and its checksum
constexpr int FirstPageData = 254;
constexpr int PageData = 256;
constexpr int MaxPages = 255;           // the page count travels in one byte

// "S" or "R", two digits, CR LF: "0" and the number below 10, "10" from 10 up.
QByteArray transferRequest(char letter, int programNumber);
inline QByteArray sendRequest(int programNumber) { return transferRequest('S', programNumber); }
inline QByteArray downloadRequest(int programNumber) { return transferRequest('R', programNumber); }

// The 16-bit sum of the bytes, high byte first.
QByteArray checksum(const QByteArray& bytes);

// Pages needed for this many data bytes: 1 up to 254, then one per 256 more.
int pageCount(int dataBytes);

// The answer to a send request: a first character "1" or "2" means the slot
// holds a program.
bool slotHoldsProgram(const QByteArray& answer);
// An acknowledgement accepts the page when its first character is "1".."9".
bool pageAccepted(const QByteArray& ack);
// The acknowledgement after a page: 5 characters after the last, else 1.
inline int ackLength(int page, int pages) { return page >= pages ? 5 : 1; }

// The items of a transmitter code file: one quoted hexadecimal item per line;
// an item that is not hexadecimal counts as 0.
QList<std::uint32_t> codeFileItems(const QByteArray& content);

// The bytes a send carries for the code file's items, or why the program
// cannot be sent. Items pair up as records (code, value). A time advance
// (0xFD) above 255 seconds becomes several advances that add up to it. A
// program of more than 255 pages is refused, and its bytes end with the
// record that passed that size.
struct SendData {
    enum class Refusal { None, TooManyPauses, ValueTooLarge, TooManyPages };
    QByteArray bytes;
    int pages = 0;
    Refusal refusal = Refusal::None;
};
SendData sendData(const QList<std::uint32_t>& items);
// The operator's message for a refusal.
QString refusalText(SendData::Refusal refusal);

// The writes of a send: the first page's header (0x02, N), its body (254 data
// bytes and the checksum of header and data), then 258 bytes per further page.
struct SendPages {
    QByteArray firstHeader;
    std::vector<QByteArray> bodies;   // bodies[0]: first page body; then further pages
};
SendPages sendPages(const QByteArray& data, int pages);

// A page of a download: its records, whether its checksum matched, and (for
// the first page) the page count.
struct DownloadPage {
    bool valid = false;
    int pageCount = 0;
    QByteArray records;
};
DownloadPage parseFirstReply(const QByteArray& reply265);
DownloadPage parseFurtherPage(const QByteArray& page258);

} // namespace qvn::kdx
