#pragma once
// The target messages sent over a window's carriers. A state goes out on every
// configured carrier, each on its own, in the order USB radio, RKL500, Wi-Fi:
// the serial carriers write only while the window's port is open, Wi-Fi sends
// whatever the port does. A hit-count poll and a clear go over the USB radio
// when it is configured, otherwise over Wi-Fi. Nothing here waits between
// messages or reads anything but a hit-count reply; what a window shows and
// stores, and when it lets its own events run, stay with the window.
#include "base/range_vocabulary.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_commands.h"
#include "links/targets/target_link.h"

#include <chrono>
#include <functional>
#include <optional>

namespace qvn {

// One operator command that sends many messages (a pop-up command over the
// selected targets, a poll over all targets): once a Wi-Fi frame could not be
// sent, the operator has been told and the command's later frames are not
// tried, so a missing module costs one report and one connection wait.
struct WifiRound {
    bool failed = false;
};

// One target takes the state. The RKL500 interface gets its string only for
// targets 1 to 32; the other carriers get theirs regardless.
void sendTargetState(TargetLinks& links, int target, Action state);
void sendTargetState(TargetLinks& links, int target, Action state, WifiRound& round);
// The same with the caller's own rule for the Wi-Fi frame (a run sends it
// only while the link is connected).
using WifiStateSend = std::function<void(const QByteArray& message)>;
void sendTargetState(TargetLinks& links, int target, Action state, const WifiStateSend& wifi);
// A message that is not a target state (a receiver setting) goes out on the
// USB radio and Wi-Fi carriers the way a state does, with the round's Wi-Fi
// rule; the RKL500 interface gets nothing.
void sendToStateCarriers(TargetLinks& links, const QByteArray& message, WifiRound& round);
// Every target takes the state; on the RKL500 interface as the four
// whole-port strings, one write each.
void sendAllTargetsState(TargetLinks& links, Action state);
// The RKL500 initialisation, one write per string; only with the RKL500
// target type. Every string is tried; false when one could not be written.
bool sendRkl500Initialisation(TargetLinks& links, Rkl500Init variant);

// How long a hit-count reply is awaited: the USB radio modem answers fast,
// the Wi-Fi module's round trip takes longer. Without a carrier the wait
// takes the longer limit.
constexpr std::chrono::milliseconds RadioHitCountLimit{150};
constexpr std::chrono::milliseconds WifiHitCountLimit{350};

// The wait for a hit-count reply on the carrier a poll uses: two bytes within
// that carrier's limit, with the caller's event rule.
ReplyWait hitCountReplyWait(std::optional<Carrier> carrier, WaitEvents events,
                            bool onlyWhileConnected = false);

// Asks one target for its hit count on the poll carrier and waits for the
// reply; the count, or nothing for no reply, a short one or one that is not a
// hit count. The receive side is emptied just before the request goes out.
// With no poll carrier nothing goes out and the wait still takes its limit,
// running the window events (as a Wi-Fi wait would), so a poll over all
// targets paces the same. The wait's length is always that of the reply.
std::optional<int> pollHitCount(TargetLinks& links, int target, const ReplyWait& wait);
// The same as one request of a poll over many targets: a request that could
// not go out is not waited for, and once a Wi-Fi frame of the round could not
// be sent the round's later targets are not asked.
std::optional<int> pollHitCount(TargetLinks& links, int target, const ReplyWait& wait, WifiRound& round);

// Tells all targets to clear their hit counts, on the poll carrier; nothing
// with neither the USB radio nor Wi-Fi. No reply is awaited.
void clearHitScores(TargetLinks& links);

} // namespace qvn
