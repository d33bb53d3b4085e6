#include "links/transmitter/transmitter_transfer.h"

#include "base/prompts.h"
#include "links/core_context.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/transmitter/transmitter_protocol.h"

#include <QFile>

namespace qvn {

void WaitForKDXReply(SerialPort& port, const QByteArray& message, int count, QByteArray& reply)
{
    port.emptyReceiveBuffer();
    port.write(message);
    const Deadline deadline(port.clock(), ReplyLimit);
    if (const auto got = collectBytes(port, count, deadline))
        reply = got->left(1);
}

void emptyBuffersAfterWrites(SerialPort& port)
{
    port.drain();
    port.emptyBuffers();
}

namespace {

// Judges the acknowledgement of one page; on a refusal tells the operator and aborts.
bool pageSent(CoreContext& ctx, SerialPort& port, const QByteArray& body, int page, int pages)
{
    QByteArray ack;
    WaitForKDXReply(port, body, kdx::ackLength(page, pages), ack);
    if (kdx::pageAccepted(ack))
        return true;
    ctx.prompts().message(QStringLiteral("Sending program failed try again"), MsgButtons::OK,
                          MsgIcon::Information);
    port.write(QByteArray(1, kdx::TransferAbort));
    return false;
}

} // namespace

bool SendProgramToKDX(CoreContext& ctx, int programNumber, const QString& codeFile,
                      const std::function<void()>& showFailed)
{
    // The whole program is read and checked before anything goes out.
    QFile file(codeFile);
    if (!file.open(QIODevice::ReadOnly)) {
        ctx.prompts().message(QStringLiteral("The transmitter code file ") + codeFile
                                  + QStringLiteral(" cannot be read: ") + file.errorString(),
                              MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const kdx::SendData data = kdx::sendData(kdx::codeFileItems(file.readAll()));
    file.close();
    if (data.refusal != kdx::SendData::Refusal::None) {
        ctx.prompts().message(kdx::refusalText(data.refusal), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const kdx::SendPages pages = kdx::sendPages(data.bytes, data.pages);

    if (!ensureSharedPortOpen(ctx))
        return false;
    SerialPort& port = ctx.sharedPort();
    emptyBuffersAfterWrites(port);

    QByteArray answer;
    WaitForKDXReply(port, kdx::sendRequest(programNumber), kdx::SendAnswerLength, answer);
    if (answer.isEmpty()) {
        if (showFailed)
            showFailed();
        return false;
    }
    if (kdx::slotHoldsProgram(answer)) {
        const MsgResult r = ctx.prompts().message(QStringLiteral("Over write current program in KDX?"),
                                                  MsgButtons::YesNoCancel, MsgIcon::None);
        if (r != MsgResult::Yes) {
            port.write(QByteArray(1, kdx::TransferAbort));
            return false;
        }
    }

    port.write(pages.firstHeader);
    for (int p = 1; p <= data.pages; ++p)
        if (!pageSent(ctx, port, pages.bodies[static_cast<size_t>(p - 1)], p, data.pages))
            return false;
    return true;
}

QString downloadTooLongText()
{
    return QStringLiteral("The program in the KDX is too long for the editor: it runs longer than %1 "
                          "seconds. The grid stays empty.")
        .arg(MaxProgramLength);
}

QString downloadIncompleteText(const std::vector<int>& missingPages, int pageCount)
{
    QString pages;
    for (size_t i = 0; i < missingPages.size(); ++i) {
        if (i > 0)
            pages += i + 1 == missingPages.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        pages += QString::number(missingPages[i]);
    }
    return (missingPages.size() == 1 ? QStringLiteral("Page ") : QStringLiteral("Pages ")) + pages
           + QStringLiteral(" of ") + QString::number(pageCount)
           + QStringLiteral(" did not arrive from the KDX. The program in the grid is incomplete.");
}

namespace {

struct FurtherPages {
    std::vector<int> missing;
    bool portFailed = false;
};

// Asks for pages 2 to `pageCount` one by one and hands the records of each
// page that arrives whole to `take`. A page that is late or fails its
// checksum is noted and the next one is asked for. A request that cannot be
// written means the port failed: nothing more is asked, and that page and
// those after it are noted.
FurtherPages readFurtherPages(SerialPort& port, int pageCount,
                              const std::function<void(const QByteArray&)>& take)
{
    FurtherPages out;
    for (int p = 2; p <= pageCount; ++p) {
        port.emptyReceiveBuffer();
        const Deadline limit(port.clock(), ReplyLimit);
        if (!port.write(QByteArray(1, kdx::NextPageRequest))) {
            out.portFailed = true;
            for (; p <= pageCount; ++p)
                out.missing.push_back(p);
            break;
        }
        const auto got = collectBytes(port, kdx::FurtherPageLength, limit);
        const kdx::DownloadPage page = got ? kdx::parseFurtherPage(*got) : kdx::DownloadPage{};
        if (page.valid)
            take(page.records);
        else
            out.missing.push_back(p);
    }
    return out;
}

} // namespace

DownloadResult DownloadProgramFromKDX(CoreContext& ctx, int programNumber, int columns)
{
    DownloadResult result;
    SerialPort& port = ctx.sharedPort();
    if (!port.isOpen())
        return result;

    port.emptyReceiveBuffer();
    const Deadline firstLimit(port.clock(), ReplyLimit);
    port.write(kdx::downloadRequest(programNumber));

    const auto first = collectBytes(port, 1, firstLimit);
    if (!first)
        return result;
    if (first->at(0) == '0') {
        port.emptyReceiveBuffer();
        ctx.prompts().message(QStringLiteral("No program to download"), MsgButtons::OK, MsgIcon::None);
        result.ok = true;
        return result;
    }
    const auto rest = collectBytes(port, kdx::FirstReplyLength - 1, firstLimit);
    if (!rest)
        return result;
    const kdx::DownloadPage page1 = kdx::parseFirstReply(*first + *rest);
    if (!page1.valid)
        return result;

    DownloadedProgram program(columns);
    program.addPage(page1.records);
    // Once the program has grown too long, the later pages are still asked
    // for; the program takes nothing more from them.
    const FurtherPages further = readFurtherPages(port, page1.pageCount, [&](const QByteArray& records) {
        program.addPage(records);
    });
    // The "1" after the last page closes the download in the transmitter.
    if (!further.portFailed)
        port.write(QByteArray(1, kdx::NextPageRequest));
    program.finish();
    if (!program.fits()) {
        // The transfer itself went well; the editor cannot hold the program.
        ctx.prompts().message(downloadTooLongText(), MsgButtons::OK, MsgIcon::Warning);
        result.reasonShown = true;
        return result;
    }
    result.ok = true;
    result.program = std::move(program);
    result.pageCount = page1.pageCount;
    result.missingPages = further.missing;
    return result;
}

} // namespace qvn
