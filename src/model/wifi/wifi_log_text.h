#pragma once
// The text of the Wi-Fi Setup window's log: everything appended to it,
// exactly (the CR LF after each chunk included), of which only the newest
// part is kept, and the edits that keep a text view of it in step. The view
// shows CR LF as one line break (and a CR or an LF alone as one too, as a
// text box does), so it can be a character shorter per line than the text.
#include <QString>

namespace qvn {

class WifiLogText {
public:
    // How to bring a view that showed the text before a change in step with it:
    // append `append` at its end, then remove `removeFront` characters at its start.
    struct ViewEdit {
        QString append;
        qsizetype removeFront = 0;
    };

    // Keeps at most `limit` characters, the newest.
    explicit WifiLogText(qsizetype limit) : m_limit(limit) {}

    qsizetype limit() const { return m_limit; }
    const QString& text() const { return m_text; }

    // Replaces the text by the newest part of `text` that fits; returns the
    // whole view of it.
    QString set(const QString& text);
    // Appends `text`, then drops the oldest characters beyond the limit.
    ViewEdit append(const QString& text);

    // The view of a text: every CR LF, CR and LF shown as one line break (LF).
    static QString viewOf(const QString& text);

private:
    qsizetype m_limit;
    QString m_text;
};

} // namespace qvn
