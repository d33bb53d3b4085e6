#pragma once
// The blocking transfers with the transmitter over the shared port: the send
// of a program from its code file and the download of a program into a
// rebuilt grid description. They talk to the operator through the prompts;
// the windows around them set the main window's result and show the
// "Communication Failed" window.
#include "model/program/downloaded_program.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qvn {

class CoreContext;
class SerialPort;

// Empties the receive buffer, writes the message, collects `count` bytes
// within 1.0 s and puts the first of them into `reply`; on time-out `reply`
// keeps its value. The buffer is emptied before the write, not after it: a
// device that answers quicker than the flush would otherwise lose its answer.
void WaitForKDXReply(SerialPort& port, const QByteArray& message, int count, QByteArray& reply);

// Empties the receive and the send buffer, after giving what earlier writes
// queued a bounded time to leave: a download's closing "1" or a send's abort
// byte reaches the transmitter instead of being dropped from the send buffer.
void emptyBuffersAfterWrites(SerialPort& port);

// Sends the program in the code file to slot `programNumber`. True when the
// transmitter accepted every page. `showFailed` shows the "Communication
// Failed" window (a missing answer). Nothing is written when the file cannot
// be read, the program does not fit the transmitter or the port cannot be opened.
bool SendProgramToKDX(CoreContext& ctx, int programNumber, const QString& codeFile,
                      const std::function<void()>& showFailed);

struct DownloadResult {
    bool ok = false;                          // the main window's result ("True")
    bool reasonShown = false;                 // the operator has seen why it failed
    std::optional<DownloadedProgram> program; // nothing: the grid stays empty
    int pageCount = 0;                        // pages of the program in the transmitter
    std::vector<int> missingPages;            // pages that did not arrive whole
};

// Downloads slot `programNumber` into a program of `columns` action columns.
// The shared port must be open. Every page is asked for and the download is
// closed with a last "1", also when a page did not arrive (its records are
// then missing from the program) or the program is too long for the grid;
// only a port that fails ends the download at once.
DownloadResult DownloadProgramFromKDX(CoreContext& ctx, int programNumber, int columns);

// The message of a download whose program would be longer than the grid holds.
QString downloadTooLongText();
// The message of a download whose grid lacks the records of some pages.
QString downloadIncompleteText(const std::vector<int>& missingPages, int pageCount);

} // namespace qvn
