/*
 * Picks the download's score source from the settings flags, where a radio link means USB radio or
 * Wi-Fi. With both a radio link and the transmitter set, asksScoreSource shows the dialog and
 * scoreSourceOfTag reads the answer; otherwise scoreSourceOf decides. The port functions say when
 * the shared serial port is opened and when a source depends on it.
 */
#include "model/scores/score_source.h"

#include "files/settings.h"

namespace qvn {

namespace {
bool radioLink(const Settings& s)
{
    return s.RadioUSB || s.RadioWiFi;
}
} // namespace

bool asksScoreSource(const Settings& s)
{
    return radioLink(s) && s.RadioKDX;
}

ScoreSource scoreSourceOf(const Settings& s)
{
    // Without the dialog, a radio link takes precedence over the transmitter.
    if (radioLink(s))
        return ScoreSource::Poll;
    if (s.RadioKDX)
        return ScoreSource::Transmitter;
    return ScoreSource::None;
}

std::optional<ScoreSource> scoreSourceOfTag(const QString& tag)
{
    if (tag == ScoreSourceTransmitterTag)
        return ScoreSource::Transmitter;
    if (tag == ScoreSourcePollTag)
        return ScoreSource::Poll;
    if (tag == ScoreSourceCancelTag)
        return std::nullopt;
    // An unknown tag, the empty text included, gives None rather than a cancel, so the download
    // goes on and reads nothing.
    return ScoreSource::None;
}

bool downloadOpensSharedPort(const Settings& s)
{
    return s.RadioUSB || s.RadioKDX;
}

bool sourceNeedsSharedPort(ScoreSource source, const Settings& s)
{
    switch (source) {
    case ScoreSource::Transmitter: return true;
    // A poll over USB radio uses the shared port, while a poll over Wi-Fi alone does not.
    case ScoreSource::Poll: return s.RadioUSB;
    case ScoreSource::None: break;
    }
    return false;
}

} // namespace qvn
