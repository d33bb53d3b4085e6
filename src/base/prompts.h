#pragma once
// Every message box, question, input box and file dialog the program shows goes
// through this interface: the program shows Qt dialogs (windows/qt_prompts.h), the tests
// script the answers and check what was shown (tests/support/scripted_prompts.h).
#include <QString>
#include <QStringList>
#include <optional>

namespace qvn {

inline const QString AppTitle = QStringLiteral("Quorvane");

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Question, Warning, Critical };
enum class MsgResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    QString text;
    QString title = AppTitle;   // a message that names no title carries the application's
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    // The button Enter presses; nothing leaves the choice to the box.
    std::optional<MsgResult> defaultButton;
};

struct InputRequest {
    QString prompt;
    QString title = AppTitle;
    QString defaultText;
};

// A file dialog in the form the program describes it: the filter is a list of
// "description|pattern" pairs joined by "|" ("Quorvane(*.qvn)|*.qvn"), the
// filter index counts from 1.
struct FileRequest {
    bool save = false;
    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;
    QString defaultSuffix;
};

struct FileAnswer {
    bool cancelled = true;
    QString path;       // full path of the chosen file
    QString fileTitle;  // the chosen file name without folder
    int filterIndex = 1;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual MsgResult message(const MessageRequest& request) = 0;
    // The typed text, or nothing when the operator cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    virtual FileAnswer file(const FileRequest& request) = 0;

    // Short forms.
    MsgResult message(const QString& text, MsgButtons buttons = MsgButtons::OK,
                      MsgIcon icon = MsgIcon::None, const QString& title = AppTitle)
    {
        return message(MessageRequest{text, title, buttons, icon, std::nullopt});
    }
};

// Splits a filter in "description|pattern|description|pattern" form into the
// list of name filters a Qt file dialog takes ("Quorvane(*.qvn)"). The
// patterns (";" between them) stand in the parentheses, and "*.*", every
// file, becomes "*", so that names without a dot are listed too
// ("All Files (*.*)|*.*" gives "All Files (*)").
QStringList qtNameFilters(const QString& filter);

} // namespace qvn
