/*
 * Builds and judges the transmitter's transfer bytes as pure functions with no port access.
 * codeFileItems turns file text into numbers, sendData pairs them into records and decides whether
 * they may be sent, and sendPages cuts the accepted bytes into padded, checksummed pages; the two
 * parsers check a downloaded page and take out its records.
 */
#include "links/transmitter/transmitter_protocol.h"

#include <QList>

namespace qvn::kdx {

QByteArray transferRequest(char letter, int programNumber)
{
    QByteArray out(1, letter);
    // Below 10 a leading '0' makes two digits, so 7 gives S07 then CR LF; every number from 10 up,
    // 12 included, goes out as 10.
    if (programNumber < 10)
        out += '0' + QByteArray::number(programNumber);
    else
        out += "10";
    out += "\r\n";
    return out;
}

QByteArray checksum(const QByteArray& bytes)
{
    // Bytes count as unsigned 0..255, and only the low 16 bits of the sum survive: bytes 0xFF and
    // 0x02 sum to 257, giving 0x01 0x01.
    std::uint32_t sum = 0;
    for (char c : bytes)
        sum += static_cast<std::uint8_t>(c);
    QByteArray out(2, '\0');
    out[0] = static_cast<char>((sum / 256) & 0xFF);
    out[1] = static_cast<char>(sum % 256);
    return out;
}

int pageCount(int dataBytes)
{
    if (dataBytes <= FirstPageData)
        return 1;
    // Ceiling division of what is left after the first page: 255 bytes give 1 + 256/256 = 2 pages,
    // 511 bytes give 1 + 512/256 = 3.
    return 1 + (dataBytes - FirstPageData + PageData - 1) / PageData;
}

bool slotHoldsProgram(const QByteArray& answer)
{
    return !answer.isEmpty() && (answer[0] == '1' || answer[0] == '2');
}

bool pageAccepted(const QByteArray& ack)
{
    return !ack.isEmpty() && ack[0] >= '1' && ack[0] <= '9';
}

QList<std::uint32_t> codeFileItems(const QByteArray& content)
{
    QList<std::uint32_t> items;
    QList<QByteArray> lines = content.split('\n');
    // split leaves one empty piece after a final newline; only that one is dropped, so inner blank
    // lines still become 0 items.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();   // the line end of the last item
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.size() >= 2 && line.startsWith('"') && line.endsWith('"'))
            line = line.mid(1, line.size() - 2);
        bool ok = false;
        const qulonglong v = line.toULongLong(&ok, 16);
        // Unparsable or over-32-bit items still take their place as 0, so the code/value pairing
        // of later items is not shifted.
        items.append(ok && v <= 0xFFFFFFFFull ? static_cast<std::uint32_t>(v) : 0u);
    }
    return items;
}

SendData sendData(const QList<std::uint32_t>& items)
{
    SendData out;
    constexpr std::uint32_t Advance = 0xFD;
    constexpr std::uint32_t Pause = 0xFE;
    // Once the bytes pass what 255 pages carry, the program is refused as
    // too long, so no more are built: a code file of a few huge advances
    // would otherwise fill gigabytes first. The items are still looked at,
    // so a file that is also wrong in another way is refused for that.
    constexpr qsizetype MostBytes = FirstPageData + (MaxPages - 1) * PageData;
    // MostBytes is 254 + 254*256 = 65278, the most 255 pages carry; 65279 bytes already need 256
    // pages.
    const auto full = [&out] { return out.bytes.size() > MostBytes; };
    for (qsizetype i = 0; i < items.size(); i += 2) {
        const std::uint32_t code = items[i];
        // With an odd item count the last code gets value 0 for the checks, but only its code byte
        // is appended below.
        const std::uint32_t value = i + 1 < items.size() ? items[i + 1] : 0;
        if (code == Advance && value > 0xFF) {
            // One record carries at most 255 seconds; the pieces add up.
            for (std::uint32_t left = value; left > 0 && !full();) {
                const std::uint32_t step = std::min<std::uint32_t>(left, 0xFF);
                out.bytes.append(static_cast<char>(Advance));
                out.bytes.append(static_cast<char>(step));
                left -= step;
            }
            continue;
        }
        // These refusals return at once, leaving pages at 0 and bytes holding only what was built
        // so far.
        if (code == Pause && value > 0xFF) {
            out.refusal = SendData::Refusal::TooManyPauses;
            return out;
        }
        if (code > 0xFF || value > 0xFF) {
            out.refusal = SendData::Refusal::ValueTooLarge;
            return out;
        }
        if (full())
            continue;
        out.bytes.append(static_cast<char>(code));
        if (i + 1 < items.size())
            out.bytes.append(static_cast<char>(value));
    }
    // Only here is the length judged: 65280 bytes give 256 pages and a TooManyPages refusal, with
    // pages still filled in.
    out.pages = pageCount(static_cast<int>(out.bytes.size()));
    if (out.pages > MaxPages)
        out.refusal = SendData::Refusal::TooManyPages;
    return out;
}

QString refusalText(SendData::Refusal refusal)
{
    switch (refusal) {
    case SendData::Refusal::TooManyPauses:
        return QStringLiteral("The program has more pauses than the KDX takes (at most 255). "
                              "Nothing was sent.");
    case SendData::Refusal::TooManyPages:
        return QStringLiteral("The program is too long for the KDX (more than 255 pages). "
                              "Nothing was sent.");
    case SendData::Refusal::ValueTooLarge:
        return QStringLiteral("The transmitter code file holds a value the KDX cannot take. "
                              "Nothing was sent.");
    case SendData::Refusal::None:
        break;
    }
    return {};
}

SendPages sendPages(const QByteArray& data, int pages)
{
    SendPages out;
    out.firstHeader.append(PageHeader);
    out.firstHeader.append(static_cast<char>(pages & 0xFF));
    QByteArray first = data.left(FirstPageData);
    first.append(QByteArray(FirstPageData - first.size(), '\0'));
    out.bodies.push_back(first + checksum(out.firstHeader + first));
    for (int p = 2; p <= pages; ++p) {
        QByteArray page = data.mid(FirstPageData + (p - 2) * PageData, PageData);
        page.append(QByteArray(PageData - page.size(), '\0'));
        out.bodies.push_back(page + checksum(page));
    }
    return out;
}

DownloadPage parseFirstReply(const QByteArray& reply)
{
    DownloadPage out;
    if (reply.size() < FirstReplyLength)
        return out;
    // The page is reply bytes 7..262 and its checksum bytes 263..264; page byte 1 is the count,
    // and the 254 bytes after it are records.
    const QByteArray page = reply.mid(7, 256);
    out.valid = checksum(page) == reply.mid(263, 2);
    out.pageCount = static_cast<std::uint8_t>(page[1]);
    out.records = page.mid(2);
    return out;
}

DownloadPage parseFurtherPage(const QByteArray& reply)
{
    DownloadPage out;
    if (reply.size() < FurtherPageLength)
        return out;
    const QByteArray page = reply.left(256);
    out.valid = checksum(page) == reply.mid(256, 2);
    out.records = page;
    return out;
}

} // namespace qvn::kdx
