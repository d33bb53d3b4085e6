/*
 * Reads a receiver's parameters into the boxes and writes the boxes back to it, one parameter code
 * at a time. A read uses only the poll link. It stops with the reason from unsentOn as soon as a
 * request cannot be sent, and it skips codes that get no reply. A write converts each box text to
 * a byte, leaves out codes without a usable value and sends the rest on the state carriers, all
 * through one WifiRound.
 */
#include "links/receiver/receiver_settings.h"

#include "base/clock.h"
#include "links/serial/serial_exchange.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"

namespace qvn {

namespace {
// The pause that follows each parameter write.
constexpr std::chrono::milliseconds PauseAfterWrite{100};
} // namespace

const std::vector<int>& receiverReadOrder()
{
    // The last two codes, 10 and 16, are read but do not appear in the write order.
    static const std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 9, 10, 16};
    return order;
}

const std::vector<int>& receiverWriteOrder()
{
    static const std::vector<int> order{1, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14, 9};
    return order;
}

std::optional<Unsent> readReceiverSettings(TargetLinks& links, const SerialPairs& serial, ReceiverBoxes& boxes)
{
    TargetLink* link = links.pollLink();
    // A null link makes unsentOn report NoLink.
    if (!link)
        return unsentOn(links, link);
    for (const int code : receiverReadOrder()) {
        // Emptied before each request, so that a late reply to the previous code is not taken for
        // this code's.
        link->emptyReceive();
        if (!link->send(ParameterRead(serial, code)))
            return unsentOn(links, link);
        const auto reply = link->awaitReply(ReplyWait{ReceiverMessageLength, ReplyLimit, WaitEvents::EveryPass});
        // Without a reply the box keeps its text, and the read goes on with the next code.
        if (!reply)
            continue;
        const ReceiverParameter& p = *receiverParameter(code);
        // The reply's field at index 3 is converted. The box's current text is passed along with
        // it.
        boxes[code] = parameterTextFromReply(p, receiverReplyTexts(*reply)[3], boxes[code]);
    }
    return std::nullopt;
}

std::vector<int> writeReceiverSettings(TargetLinks& links, Clock& clock, const SerialPairs& serial,
                                       const ReceiverBoxes& boxes)
{
    std::vector<int> leftOut;
    // Shared by every frame of this write, so that its state carries from one code to the next.
    WifiRound round;
    for (const int code : receiverWriteOrder()) {
        const auto box = boxes.find(code);
        const std::optional<std::uint8_t> value =
            parameterValueFromText(*receiverParameter(code), box == boxes.end() ? QString() : box->second);
        if (!value || *value == ParameterReadMarker) {
            leftOut.push_back(code);
            continue;
        }
        sendToStateCarriers(links, ParameterWrite(serial, code, *value), round);
        clock.sleepFor(PauseAfterWrite);
    }
    return leftOut;
}

} // namespace qvn
