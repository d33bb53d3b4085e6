/*
 * Sends the serial-number query on every state carrier but waits for the answer on the poll link
 * alone. The caller gets the three serial texts, nothing, or the reason the query could not go out
 * on that link.
 */
#include "links/receiver/serial_number_query.h"

#include "base/number_text.h"
#include "links/serial/serial_exchange.h"
#include "links/targets/target_carriers.h"

namespace qvn {

SerialNumberAnswer querySerialNumber(TargetLinks& links, int targetNumber)
{
    TargetLink* replyLink = links.pollLink();
    if (!replyLink)
        return {std::nullopt, unsentOn(links, replyLink)};
    const QByteArray query = SerialNumberQuery(targetNumber);
    // Emptied before the first write, so that a fast reply on either link is kept.
    replyLink->emptyReceive();
    bool sentOnReplyLink = false;
    for (const Carrier c : links.stateCarriers()) {
        TargetLink* link = links.link(c);
        if (!link)
            continue;
        const bool sent = link->send(query);
        // Only the reply link's send result counts. A failure on another carrier is ignored.
        if (link == replyLink)
            sentOnReplyLink = sent;
    }
    if (!sentOnReplyLink)
        return {std::nullopt, unsentOn(links, replyLink)};
    const auto reply = replyLink->awaitReply(ReplyWait{ReceiverMessageLength, ReplyLimit, WaitEvents::OnceBefore});
    // No reply leaves both fields empty.
    if (!reply)
        return {};
    const auto texts = receiverReplyTexts(*reply);
    // The three texts are joined before parsing: "0", "0", "0" gives "000", whose number 0 means
    // no serial is set.
    if (leadingNumber(texts[0] + texts[1] + texts[2]) == 0)
        return {};
    return {SerialPairs{texts[0], texts[1], texts[2]}, std::nullopt};
}

} // namespace qvn
