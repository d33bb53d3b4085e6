#pragma once
// The "Read Hit Scores" window: the score grid, filled from the hand-held
// transmitter's block or by asking every target for its hit count; it tells
// all targets to clear their counts, saves the grid to a file and prints it.
// Not modal and single: the main window's "&Hit Scores" brings an open one
// forward. Closing it unloads it (the next one starts with an empty grid of
// 201 numbered rows) and closes the shared serial port.
//
// A download, a clear, a save or a print is never entered twice: while one
// runs (a poll lets the window events run on every pass) the buttons and the
// "&File" menu take no input, and a close waits until it has ended.
#include "files/score_export.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QPushButton;
class QTableWidget;

namespace qvn {

class AppContext;

class FrmHitScores : public QMainWindow {
    Q_OBJECT
public:
    explicit FrmHitScores(AppContext& ctx, QWidget* parent = nullptr);
    ~FrmHitScores() override;

    QPushButton* CmdDownload = nullptr;   // "Download"
    QPushButton* CmdPrint = nullptr;      // "Print"
    QPushButton* CmdSave = nullptr;       // "Save"
    QPushButton* CmdClear = nullptr;      // "Clear Scores"
    // The score grid. Grid row 0 ("Target Num", "Hit Score") is the table's
    // header; grid row r (1 and on) is the table's row r - 1.
    QTableWidget* Grid = nullptr;
    QMenu* M_File = nullptr;              // "&File"
    QAction* M_Download = nullptr;        // "&Download"
    QAction* M_Print = nullptr;           // "&Print"
    QAction* M_Save = nullptr;            // "&Save"
    QMenu* M_Configure = nullptr;         // "&Configure": hidden and disabled, never shown

    // Dialog results: "1", "2", "3" from the source dialog, "0", "1" from the print dialog.
    QString Tag;
    // The last confirmed print dialog's header line and range end (one past
    // the last grid row to print, as decimal text); empty until then.
    QString PrintHeader;
    QString PrintRangeEnd;

    // The grid as the design's flexible grid offers it: the number of rows
    // (header row included) and the text of a cell.
    int Rows() const;
    QString TextMatrix(int row, int col) const;
    // Every row's texts, header row first: what the export and the print take.
    ScoreRows gridTexts() const;

    // Where a print goes: the system's default printer; nothing when there
    // is none. Asked before the print dialog opens. Tests print to a PDF
    // file instead, or answer nothing.
    std::function<std::unique_ptr<QPrinter>()> printerSource;
    static std::unique_ptr<QPrinter> defaultPrinter();

    // Until the window is closed (then it is unloaded and goes away).
    bool isLoaded() const { return m_loaded; }
    // A download, clear, save or print is running.
    bool busy() const { return m_busy; }

    void Form_Load();
    void CmdDownload_Click();
    void CmdClear_Click();
    void CmdSave_Click();
    void CmdPrint_Click();
    void M_Download_Click() { CmdDownload_Click(); }
    void M_Save_Click() { CmdSave_Click(); }
    void M_Print_Click() { CmdPrint_Click(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class Busy;
    void setCommandsEnabled(bool enabled);
    void setRows(int rows);
    // The grid becomes the rows (header row first).
    void showRows(const ScoreRows& rows);
    void downloadFromTransmitter();
    void pollTargets();

    AppContext& m_ctx;
    bool m_loaded = true;
    bool m_busy = false;
    bool m_closeRequested = false;
    QString m_lastSavePath;   // offered by the next save dialog
};

} // namespace qvn
