/*
 * Sends target states and hit-count polls over a window's TargetLinks. Every state path ends in
 * sendState, which walks the configured carriers and hands the Wi-Fi frame to an optional rule; a
 * WifiRound rule stops Wi-Fi sends after the first failure. A poll empties the poll link's receive
 * side, sends the request and parses a two-byte reply.
 */
#include "links/targets/target_messages.h"

#include "base/deadline.h"

#include <algorithm>

namespace qvn {

namespace {

// One state message on every configured carrier, in the carriers' order;
// on Wi-Fi through the caller's rule when it has one.
void sendState(TargetLinks& links, const std::optional<QByteArray>& command, const QList<QByteArray>& rkl500,
               const WifiStateSend& wifi = nullptr)
{
    // A command that could not be built sends nothing on any carrier, RKL500 strings included.
    if (!command)
        return;
    for (const Carrier carrier : links.stateCarriers()) {
        switch (carrier) {
        case Carrier::UsbRadio: links.radio().send(*command); break;
        case Carrier::Rkl500:
            for (const QByteArray& text : rkl500)
                links.rkl500().send(text);
            break;
        case Carrier::Wifi:
            if (wifi)
                wifi(*command);
            else
                links.wifi().send(*command);
            break;
        }
    }
}

// The Wi-Fi rule of a round: once a frame could not be sent, no further ones.
WifiStateSend roundRule(TargetLinks& links, WifiRound& round)
{
    return [&links, &round](const QByteArray& message) {
        // The failed flag is checked first, so after one failure no further send is even tried,
        // and a later success never clears it.
        if (!round.failed && !links.wifi().send(message))
            round.failed = true;
    };
}

QList<QByteArray> rkl500Single(int target, Action state)
{
    QList<QByteArray> rkl500;
    if (const auto text = RKL500PortCommand(state, target))
        rkl500 << *text;
    return rkl500;
}

} // namespace

void sendTargetState(TargetLinks& links, int target, Action state)
{
    sendState(links, TargetCommand(state, target), rkl500Single(target, state));
}

void sendTargetState(TargetLinks& links, int target, Action state, WifiRound& round)
{
    sendTargetState(links, target, state, roundRule(links, round));
}

void sendTargetState(TargetLinks& links, int target, Action state, const WifiStateSend& wifi)
{
    sendState(links, TargetCommand(state, target), rkl500Single(target, state), wifi);
}

void sendToStateCarriers(TargetLinks& links, const QByteArray& message, WifiRound& round)
{
    sendState(links, message, {}, roundRule(links, round));
}

void sendAllTargetsState(TargetLinks& links, Action state)
{
    sendState(links, TargetCommandForAll(state), RKL500WholePortCommands(state));
}

bool sendRkl500Initialisation(TargetLinks& links, Rkl500Init variant)
{
    const std::vector<Carrier> carriers = links.stateCarriers();
    // Without the RKL500 carrier there is nothing to write, which counts as success.
    if (std::find(carriers.begin(), carriers.end(), Carrier::Rkl500) == carriers.end())
        return true;
    bool written = true;
    for (const QByteArray& text : RKL500InitCommands(variant))
        written = links.rkl500().send(text) && written;
    return written;
}

ReplyWait hitCountReplyWait(std::optional<Carrier> carrier, WaitEvents events, bool onlyWhileConnected)
{
    // Only UsbRadio takes 150 ms; Wi-Fi and no carrier both take 350 ms.
    const bool radio = carrier == Carrier::UsbRadio;
    return ReplyWait{HitCountReplyLength, radio ? RadioHitCountLimit : WifiHitCountLimit, events,
                     onlyWhileConnected};
}

std::optional<int> pollHitCount(TargetLinks& links, int target, const ReplyWait& wait)
{
    const std::optional<QByteArray> request = HitCountRequest(target);
    if (!request)
        return std::nullopt;
    TargetLink* link = links.pollLink();
    // Without a poll link the limit is still waited out on the clock, so a poll over 10 targets at
    // 350 ms still takes about 3.5 s.
    if (!link) {
        Clock& clock = links.clock();
        const Deadline deadline(clock, wait.limit);
        while (!deadline.expired())
            clock.waitForEvents(deadline.end());
        return std::nullopt;
    }
    ReplyWait hitCount = wait;
    hitCount.length = HitCountReplyLength;
    const std::optional<QByteArray> reply = link->request(*request, hitCount);
    if (!reply)
        return std::nullopt;
    return parseHitCountReply(*reply);
}

std::optional<int> pollHitCount(TargetLinks& links, int target, const ReplyWait& wait, WifiRound& round)
{
    TargetLink* link = links.pollLink();
    if (!link)
        return pollHitCount(links, target, wait);
    const bool overWifi = links.pollCarrier() == Carrier::Wifi;
    // Once the round has failed on Wi-Fi, the target is skipped at once, with no request and no
    // wait.
    if (overWifi && round.failed)
        return std::nullopt;
    // As TargetLink::request, with the send's outcome kept: the receive side
    // is emptied just before the write.
    const std::optional<QByteArray> request = HitCountRequest(target);
    link->emptyReceive();
    // A request that could not be built or sent is not waited for, and on Wi-Fi it marks the round
    // failed; a radio failure never does.
    if (!request || !link->send(*request)) {
        if (overWifi)
            round.failed = true;
        return std::nullopt;
    }
    // Unlike the single-target version, the caller's length is used as given; hitCountReplyWait
    // already sets it to two.
    const std::optional<QByteArray> reply = link->awaitReply(wait);
    if (!reply)
        return std::nullopt;
    return parseHitCountReply(*reply);
}

void clearHitScores(TargetLinks& links)
{
    // No reply is read, and with no poll link the clear goes nowhere.
    if (TargetLink* link = links.pollLink())
        link->send(ClearHitScores());
}

} // namespace qvn
