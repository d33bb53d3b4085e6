/*
 * Builds the byte messages for the targets. State commands and hit-count requests are a code byte
 * and an address byte, checked against the target range, while RKL500 messages are ASCII strings
 * ending in CR.
 */
#include "links/targets/target_commands.h"

namespace qvn {

namespace {

constexpr char CR = '\r';

QByteArray twoBytes(std::uint8_t code, std::uint8_t address)
{
    QByteArray message(2, '\0');
    message[0] = static_cast<char>(code);
    message[1] = static_cast<char>(address);
    return message;
}

// A target outside 1..MaxTargets gets no message, so the address byte of a single-target command
// is always a target number.
bool isTargetNumber(int target)
{
    return target >= 1 && target <= MaxTargets;
}

// The RKL500 level of a state: set for Friend and Foe, reset for Edge and
// Down; nothing for what is no state.
std::optional<bool> rkl500Set(Action state)
{
    switch (state) {
    case Action::Friend:
    case Action::Foe: return true;
    case Action::Edge:
    case Action::Down: return false;
    default: return std::nullopt;
    }
}

// Index (target-1)/8 picks the port: targets 1-8 use A, 9-16 B, 17-24 C, 25-32 D.
constexpr char PortLetters[] = {'A', 'B', 'C', 'D'};

} // namespace

std::optional<QByteArray> TargetCommand(Action state, int target)
{
    // A stateCode of 0 means the action has no state code; such an action, or an out-of-range
    // target, gives no message.
    const std::uint8_t code = stateCode(state);
    if (code == 0 || !isTargetNumber(target))
        return std::nullopt;
    return twoBytes(code, static_cast<std::uint8_t>(target));
}

std::optional<QByteArray> TargetCommandForAll(Action state)
{
    const std::uint8_t code = stateCode(state);
    if (code == 0)
        return std::nullopt;
    return twoBytes(code, AllTargetsAddress);
}

std::optional<QByteArray> HitCountRequest(int target)
{
    if (!isTargetNumber(target))
        return std::nullopt;
    return twoBytes(HitCountRequestCode, static_cast<std::uint8_t>(target));
}

std::optional<int> parseHitCountReply(const QByteArray& reply)
{
    if (reply.size() != HitCountReplyLength || static_cast<std::uint8_t>(reply[0]) != HitCountReplyCode)
        return std::nullopt;
    // The count is the second byte read unsigned, so 0xFF gives 255, not -1.
    return static_cast<std::uint8_t>(reply[1]);
}

QByteArray ClearHitScores()
{
    return twoBytes(ClearHitScoresCode, AllTargetsAddress);
}

std::optional<QByteArray> RKL500PortCommand(Action state, int target)
{
    const std::optional<bool> set = rkl500Set(state);
    if (!set || target < 1 || target > Rkl500Targets)
        return std::nullopt;
    QByteArray text(*set ? "SETP" : "RESP");
    // Worked example: target 11 gives (11-1)/8 = 1, port letter B, and (11-1)%8 = 2, digit 2, so
    // Friend yields "SETPB2" then CR.
    text += PortLetters[(target - 1) / 8];
    text += static_cast<char>('0' + (target - 1) % 8);
    text += CR;
    return text;
}

QList<QByteArray> RKL500WholePortCommands(Action state)
{
    const std::optional<bool> set = rkl500Set(state);
    if (!set)
        return {};
    QList<QByteArray> texts;
    for (const char letter : PortLetters)
        texts << QByteArray("SP") + letter + QByteArray(8, *set ? '1' : '0') + CR;
    return texts;
}

QList<QByteArray> RKL500InitCommands(Rkl500Init variant)
{
    QList<QByteArray> texts;
    // The Live Mode variant yields nine strings, the blank line first, against eight for Range
    // Running.
    if (variant == Rkl500Init::BlankLineFirst)
        texts << QByteArray(" \r");
    for (const char* text : {"SPA00000000", "CPA00000000", "SPB00000000", "CPB00000000", "SPC00000000",
                             "CPC00000000", "SPD00000000", "CPD0"})
        texts << QByteArray(text) + CR;
    return texts;
}

} // namespace qvn
