#pragma once
// Every message the program sends to the targets, as bytes: the two-byte
// target commands that the USB radio modem carries as they are and the Wi-Fi
// module inside its frame, the hit-count exchange, and the ASCII port strings
// of the RKL500 digital I/O interface. Plain code: it builds and reads bytes
// and never touches a port or a socket.
#include "base/range_vocabulary.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

namespace qvn {

// The address byte that reaches every target at once (231). A single target
// is addressed by its number, 1..MaxTargets.
constexpr std::uint8_t AllTargetsAddress = 0xE7;
constexpr std::uint8_t HitCountRequestCode = 0xFA;
constexpr std::uint8_t ClearHitScoresCode = 0xFB;
constexpr std::uint8_t HitCountReplyCode = 0xEA;
constexpr int HitCountReplyLength = 2;
// The RKL500 interface has four ports of eight outputs: targets 1 to 32.
constexpr int Rkl500Targets = 32;

// Target `target` takes the state: its code, then the target number. Nothing
// for a pause (no state) or a number outside 1..MaxTargets, so no other
// address can go out.
std::optional<QByteArray> TargetCommand(Action state, int target);
// Every target takes the state: its code, then AllTargetsAddress.
std::optional<QByteArray> TargetCommandForAll(Action state);

// Asks one target for its hit count: 0xFA, the target number.
std::optional<QByteArray> HitCountRequest(int target);
// The count of a HitCountReply: exactly two bytes, 0xEA then the count
// (0..255). Anything else (another first byte, one byte, three) is no reply.
std::optional<int> parseHitCountReply(const QByteArray& reply);

// Clears the hit counts of all targets: 0xFB, AllTargetsAddress. No reply.
QByteArray ClearHitScores();

// The RKL500 single output of a target: "SETP" (Friend, Foe) or "RESP" (Edge,
// Down), the port letter A..D, the bit digit 0..7, CR. Nothing for a target
// outside 1..32 or a pause.
std::optional<QByteArray> RKL500PortCommand(Action state, int target);
// All targets on the RKL500 interface: the four whole-port strings, ports A to
// D in that order whatever the number of targets ("SPA11111111" CR ... for
// Friend and Foe, eight zeros for Edge and Down). Empty for a pause.
QList<QByteArray> RKL500WholePortCommands(Action state);

// How the RKL500 interface is initialised when a range window opens its port.
enum class Rkl500Init {
    EightCommands,    // the Range Running window
    BlankLineFirst,   // the Live Mode window: a blank and CR before the eight
};
// The initialisation strings in order, each with its CR; the last is "CPD0",
// shorter than the other seven.
QList<QByteArray> RKL500InitCommands(Rkl500Init variant);

} // namespace qvn
