/*
 * Runs one transfer with the transmitter inside a "Please Wait" dialog. Half a second after
 * opening, the timer calls the subclass's job() once, synchronously, and the dialog then accepts
 * itself. frmSending and frmDownloading supply job() and report the outcome through the main
 * window's Tag, "True" or "False", which the main window reads after the modal dialog returns.
 */
#include "windows/transmitter/frm_transfer_progress.h"

#include "base/prompts.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/transmitter/transmitter_transfer.h"
#include "model/program/downloaded_program_grid.h"
#include "model/program/grid_layout.h"
#include "model/program/program_codes.h"
#include "model/program/program_grid.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/main/form1.h"
#include "windows/main/program_file_commands.h"
#include "windows/transmitter/frm_program_number.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

TransferProgressWindow::TransferProgressWindow(AppContext& ctx, const QString& caption, const QString& what,
                                               QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(what, this);
    Label2 = new QLabel(QStringLiteral("Please Wait"), this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TransferProgressWindow::Timer1_Timer);
    holdDialogSize(*this);
    Form_Load();
}

void TransferProgressWindow::Form_Load()
{
    Timer1->start();
}

void TransferProgressWindow::Timer1_Timer()
{
    // Stopped first so that the slot runs once. The m_started guard also covers a timeout that
    // arrives after a cancel has set it.
    Timer1->stop();
    if (m_started)
        return;
    m_started = true;
    job();
    m_finished = true;
    accept();
}

void TransferProgressWindow::reject()
{
    // While job() runs, Escape and the close box are ignored. Before the job starts,
    // cancelBeforeStart() decides; a cancel marks the transfer as started, so a late timeout
    // cannot launch it, and reports "False".
    if (m_started && !m_finished)
        return;
    if (!m_started) {
        if (!cancelBeforeStart())
            return;
        Timer1->stop();
        m_started = true;
        m_ctx.form1().Tag = QStringLiteral("False");
    }
    QDialog::reject();
}

void TransferProgressWindow::setBigLabels()
{
    // Starts from Label1's own font, so only weight and size change.
    QFont font = Label1->font();
    font.setBold(true);
    font.setPointSize(12);
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
    }
}

void TransferProgressWindow::showFailed()
{
    frmFailed failed(this);
    m_ctx.showModal(failed);
}

frmSending::frmSending(AppContext& ctx, QWidget* parent)
    : TransferProgressWindow(ctx, QStringLiteral("Sending"), QStringLiteral("Sending to KDX"), parent)
{
}

void frmSending::job()
{
    Form1& main = m_ctx.form1();
    QString error;
    if (!WriteProgramCodes(m_ctx, &error)) {
        // Never send an old or missing file as if it were the program.
        m_ctx.prompts().message(QStringLiteral("The program could not be written for the KDX: ") + error,
                                MsgButtons::OK, MsgIcon::Critical);
        main.Tag = QStringLiteral("False");
        return;
    }
    // The caller set Tag to "True" before this dialog opened, so this job can only lower it.
    // showFailed is handed in as the notice that the send can raise.
    if (!SendProgramToKDX(m_ctx, main.ProgramNumber, programCodeFilePath(), [this] { showFailed(); }))
        main.Tag = QStringLiteral("False");
}

frmDownloading::frmDownloading(AppContext& ctx, QWidget* parent)
    : TransferProgressWindow(ctx, QStringLiteral("Downloading"), QStringLiteral("Downloading from KDX"), parent)
{
}

void frmDownloading::job()
{
    Form1& main = m_ctx.form1();
    const Settings& s = m_ctx.settings;
    // The open program is replaced by an empty one of one second. The
    // downloaded program belongs to no file: the caption names none, and
    // Save asks where to store it instead of overwriting the earlier file.
    m_ctx.doc.ProgramLength = 1;
    m_ctx.doc.FileName.clear();
    m_ctx.doc.FileTitle.clear();
    main.setWindowTitle(QStringLiteral("KD40 Programer "));
    ProgramGrid& grid = main.createGrid();
    SetupGrid(grid, 1, s.UseGroups, s.NumTargets, s.NumGroups);

    // Set to "False" before any step can return early, so a port failure leaves failure reported.
    // Tag becomes "True" only from the result below.
    main.Tag = QStringLiteral("False");
    if (!ensureSharedPortOpen(m_ctx))
        return;   // the operator has seen the port message
    SerialPort& port = m_ctx.sharedPort();
    emptyBuffersAfterWrites(port);

    const DownloadResult result = DownloadProgramFromKDX(m_ctx, main.ProgramNumber, grid.cols() - 1);
    // Applied whenever a program came back, whatever result.ok says, so the pages that did arrive
    // are kept.
    if (result.program) {
        applyDownloadedProgram(grid, *result.program);
        m_ctx.doc.ProgramLength = static_cast<std::int16_t>(result.program->programLength());
    }
    main.Tag = result.ok ? QStringLiteral("True") : QStringLiteral("False");
    // Told once the grid holds what did arrive.
    if (!result.missingPages.empty())
        m_ctx.prompts().message(downloadIncompleteText(result.missingPages, result.pageCount), MsgButtons::OK,
                                MsgIcon::Warning);
    if (!result.ok) {
        emptyBuffersAfterWrites(port);
        // A reason the download has already shown is not followed by the generic failure notice.
        if (!result.reasonShown)
            showFailed();
    }
}

} // namespace qvn
