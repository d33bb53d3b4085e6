/*
 * Moves transmitter programs between this program and the KDX over the shared serial port. Sending
 * reads and checks the whole code file and splits it into pages. It then asks the KDX about the
 * program slot, writes the first header, and sends each page, waiting for that page's
 * acknowledgement. A refused page or a declined overwrite writes the abort byte. Downloading
 * requests the program and reads a first reply that gives the page count. It then asks for each
 * further page with the next-page byte until all pages are in or the program no longer fits.
 */
#include "link/transmitter_transfer.h"

#include "app/app_context.h"
#include "base/prompts.h"
#include "link/serial_exchange.h"
#include "link/serial_port.h"
#include "link/transmitter_protocol.h"

#include <QFile>

namespace qvn {

// The receive side is emptied first so that an old byte is not taken as this reply. On timeout
// `reply` keeps what the caller passed in, and on success only the first of the `count` bytes is
// kept.
void WaitForKDXReply(SerialPort& port, const QByteArray& message, int count, QByteArray& reply)
{
    port.emptyReceiveBuffer();
    port.write(message);
    const Deadline deadline(ReplyLimit);
    if (const auto got = collectBytes(port, count, deadline))
        reply = got->left(1);
}

// Draining comes first, because emptying the send buffer before then could drop bytes still on
// their way out.
void emptyBuffersAfterWrites(SerialPort& port)
{
    port.drain();
    port.emptyReceiveBuffer();
    port.emptySendBuffer();
}

namespace {

// Judges the acknowledgement of one page; on a refusal tells the operator and aborts.
bool pageSent(AppContext& ctx, SerialPort& port, const QByteArray& body, int page, int pages)
{
    QByteArray ack;
    WaitForKDXReply(port, body, kdx::ackLength(page, pages), ack);
    if (kdx::pageAccepted(ack))
        return true;
    ctx.prompts().message(QStringLiteral("Sending program failed try again"), MsgButtons::OK,
                          MsgIcon::Information);
    // The abort byte goes out only after the operator has dismissed the message.
    port.write(QByteArray(1, kdx::TransferAbort));
    return false;
}

} // namespace

bool SendProgramToKDX(AppContext& ctx, int programNumber, const QString& codeFile,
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
    // A refusal found while checking the file stops everything before the port is touched.
    if (data.refusal != kdx::SendData::Refusal::None) {
        ctx.prompts().message(kdx::refusalText(data.refusal), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    const kdx::SendPages pages = kdx::sendPages(data.bytes, data.pages);

    if (!ensureSharedPortOpen(ctx))
        return false;
    SerialPort& port = ctx.sharedPort();
    // Leftovers from earlier exchanges are sent out and then dropped before the request.
    emptyBuffersAfterWrites(port);

    QByteArray answer;
    WaitForKDXReply(port, kdx::sendRequest(programNumber), kdx::SendAnswerLength, answer);
    // An empty answer means no complete answer came within ReplyLimit; showFailed may be empty.
    if (answer.isEmpty()) {
        if (showFailed)
            showFailed();
        return false;
    }
    if (kdx::slotHoldsProgram(answer)) {
        const MsgResult r = ctx.prompts().message(QStringLiteral("Over write current program in KDX?"),
                                                  MsgButtons::YesNoCancel, MsgIcon::None);
        // No and Cancel both abort, and the slot keeps its program.
        if (r != MsgResult::Yes) {
            port.write(QByteArray(1, kdx::TransferAbort));
            return false;
        }
    }

    // The first header waits for no acknowledgement. Page p then sends bodies[p - 1], so with 3
    // pages bodies 0, 1 and 2 each wait for their ack, and the first refusal ends the loop.
    port.write(pages.firstHeader);
    for (int p = 1; p <= data.pages; ++p)
        if (!pageSent(ctx, port, pages.bodies[static_cast<size_t>(p - 1)], p, data.pages))
            return false;
    return true;
}

QString downloadTooLongText()
{
    return QStringLiteral("The program in the KDX is longer than 32765 seconds and cannot be shown. "
                          "Nothing was downloaded.");
}

DownloadResult DownloadProgramFromKDX(AppContext& ctx, int programNumber, int columns)
{
    DownloadResult result;
    SerialPort& port = ctx.sharedPort();
    // Early returns leave ok false with no reason shown.
    if (!port.isOpen())
        return result;

    port.emptyReceiveBuffer();
    // One deadline covers both parts of the first reply, so all of it must arrive within a single
    // ReplyLimit.
    const Deadline firstLimit(ReplyLimit);
    port.write(kdx::downloadRequest(programNumber));

    const auto first = collectBytes(port, 1, firstLimit);
    if (!first)
        return result;
    // A first byte of '0' counts as success with no program.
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
    result.ok = true;
    program.addPage(page1.records);
    // Reading stops as soon as the program no longer fits, so an overlong program is not read to
    // its end.
    for (int p = 2; p <= page1.pageCount && program.fits(); ++p) {
        port.emptyReceiveBuffer();
        const Deadline limit(ReplyLimit);
        port.write(QByteArray(1, kdx::NextPageRequest));
        // A page that is late or spoilt is left out; the next one is asked for.
        if (const auto got = collectBytes(port, kdx::FurtherPageLength, limit)) {
            const kdx::DownloadPage page = kdx::parseFurtherPage(*got);
            if (page.valid)
                program.addPage(page.records);
        }
    }
    if (program.fits()) {
        program.finish();
        port.write(QByteArray(1, kdx::NextPageRequest));
    }
    // This is checked again after finish(), so a program that overflows there is refused too.
    // reasonShown tells the caller that a message was already given.
    if (!program.fits()) {
        ctx.prompts().message(downloadTooLongText(), MsgButtons::OK, MsgIcon::Critical);
        result.ok = false;
        result.reasonShown = true;
        return result;
    }
    result.program = std::move(program);
    return result;
}

} // namespace qvn
