#include "model/wifi/wifi_log_text.h"

namespace qvn {

namespace {

// Whether the character at i is the CR of a CR LF, which the view shows
// together with its LF as one line break.
bool startsLineBreak(const QString& text, qsizetype i)
{
    return text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
}

} // namespace

QString WifiLogText::viewOf(const QString& text)
{
    QString view = text;
    view.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    view.replace(u'\r', u'\n');
    return view;
}

QString WifiLogText::set(const QString& text)
{
    m_text = text.size() > m_limit ? text.right(m_limit) : text;
    return viewOf(m_text);
}

WifiLogText::ViewEdit WifiLogText::append(const QString& text)
{
    ViewEdit edit;
    // A text that ends in CR and one that starts with LF form one line
    // break: the one that the view shows for the CR stands for both.
    const bool joinsLineBreak = m_text.endsWith(u'\r') && text.startsWith(u'\n');
    edit.append = viewOf(joinsLineBreak ? text.mid(1) : text);
    m_text += text;

    const qsizetype excess = m_text.size() - m_limit;
    if (excess <= 0)
        return edit;
    // The view loses one character for each dropped one, except for a CR
    // whose LF goes with it; a CR whose LF stays leaves that LF its line break.
    edit.removeFront = excess;
    for (qsizetype i = 0; i < excess; ++i) {
        if (startsLineBreak(m_text, i))
            --edit.removeFront;
    }
    // Removing at the start does not move the rest of the text (later
    // appends use the room), so however long the session, a chunk costs
    // about its own length.
    m_text.remove(0, excess);
    return edit;
}

} // namespace qvn
