#pragma once
// The words of a range program and the limits every part of the program
// shares. A cell of the program grid holds one of the action words; a target
// state has one command code, which the transmitter's program records and the
// messages to the targets carry alike.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qvn {

// Targets (and groups) are numbered 1 to 200.
constexpr int MaxTargets = 200;
// A table indexed by target number, element 0 unused.
template <typename T>
using TargetTable = std::array<T, MaxTargets + 1>;
// The hit-score texts: the count of targets with a score at index 0, then
// one text per target number (index 0..201).
using HitScoreTable = std::array<QString, MaxTargets + 2>;
// A target's serial number is kept (in the settings and by the layout view)
// only above 0 and below this.
constexpr std::int32_t SerialNumberLimit = 999999;
// The longest program in seconds: its grid of length + 2 rows keeps within
// 16-bit row numbers.
constexpr int MaxProgramLength = 32765;

// The action of a cell. The numbering is also the grid's interned number of
// the word (0 is the empty cell).
enum class Action : std::uint8_t { None = 0, Friend, Foe, Edge, Down, Pause };

// The word a cell shows: "Friend", "Foe", "Edge", "Down", "Pause"; empty for none.
constexpr std::string_view actionWordLatin1(Action a)
{
    switch (a) {
    case Action::Friend: return "Friend";
    case Action::Foe: return "Foe";
    case Action::Edge: return "Edge";
    case Action::Down: return "Down";
    case Action::Pause: return "Pause";
    case Action::None: break;
    }
    return {};
}

inline QString actionWord(Action a)
{
    const std::string_view w = actionWordLatin1(a);
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

// The action whose word this is (letter case counts); nothing for any other
// text, the empty text included.
constexpr std::optional<Action> actionOfWord(std::string_view word)
{
    for (const Action a : {Action::Friend, Action::Foe, Action::Edge, Action::Down, Action::Pause})
        if (word == actionWordLatin1(a))
            return a;
    return std::nullopt;
}

// The command code of a target state: Friend 0xF3, Foe 0xF2, Edge 0xF1,
// Down 0xF0. A pause is no state: it has none (0).
constexpr std::uint8_t stateCode(Action a)
{
    switch (a) {
    case Action::Friend: return 0xF3;
    case Action::Foe: return 0xF2;
    case Action::Edge: return 0xF1;
    case Action::Down: return 0xF0;
    default: return 0;
    }
}

// The state of a command code; nothing for any other byte.
constexpr std::optional<Action> actionOfStateCode(std::uint8_t code)
{
    switch (code) {
    case 0xF3: return Action::Friend;
    case 0xF2: return Action::Foe;
    case 0xF1: return Action::Edge;
    case 0xF0: return Action::Down;
    default: return std::nullopt;
    }
}

// The transmitter program's two other records: advance the clock by n
// seconds, and a pause.
constexpr std::uint8_t AdvanceRecordCode = 0xFD;
constexpr std::uint8_t PauseRecordCode = 0xFE;

} // namespace qvn
