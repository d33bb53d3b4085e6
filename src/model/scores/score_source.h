#pragma once
// Where the hit-score window's Download takes the scores from, and when it
// needs the shared serial port. With the transmitter and a radio link (USB
// radio or Wi-Fi) both configured the operator chooses in the source dialog,
// whose choice comes back as the window's Tag text.
#include <QString>
#include <optional>

namespace qvn {

struct Settings;

enum class ScoreSource {
    None,          // nothing is read (the shared port may still be opened)
    Transmitter,   // one block from the hand-held transmitter
    Poll,          // every target asked for its hit count (USB radio, else Wi-Fi)
};

// The source dialog's results, as it writes them into the window's Tag.
inline const QString ScoreSourceTransmitterTag = QStringLiteral("1");
inline const QString ScoreSourcePollTag = QStringLiteral("2");
inline const QString ScoreSourceCancelTag = QStringLiteral("3");

// The source dialog is shown: the transmitter and a radio link are both configured.
bool asksScoreSource(const Settings& s);
// The source when no dialog is shown: a radio link polls, else the
// transmitter, else none.
ScoreSource scoreSourceOf(const Settings& s);
// The dialog's choice read from the window's Tag: "1" the transmitter, "2"
// the poll, any other text no source; "3" (Cancel) gives nothing at all: the
// download ends at once.
std::optional<ScoreSource> scoreSourceOfTag(const QString& tag);

// Download opens the shared port when it is closed, whatever the source:
// with the USB radio or the transmitter configured.
bool downloadOpensSharedPort(const Settings& s);
// The source cannot go on when the shared port did not open: the
// transmitter, or a poll over the USB radio (a poll over Wi-Fi goes on).
bool sourceNeedsSharedPort(ScoreSource source, const Settings& s);

} // namespace qvn
