// The main window's transmitter and serial-port commands.
#include "windows/main/form1.h"

#include "base/prompts.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "windows/app_context.h"
#include "windows/transmitter/frm_comm_ports.h"
#include "windows/transmitter/frm_program_number.h"
#include "windows/transmitter/frm_transfer_progress.h"

namespace qvn {

void Form1::M_Send_Click()
{
    if (!m_ctx.sharedPort().isOpen()) {
        OpenComPort(m_ctx);   // a failure has shown its message; the command goes on
        pauseFor(m_ctx.clock(), PortPause);
    }
    ProgramNumber = 0;
    {
        frmSend dialog(ProgramNumber, this);
        m_ctx.showModal(dialog);
    }
    if (ProgramNumber == 0)
        return;
    Tag = QStringLiteral("True");
    {
        frmSending sending(m_ctx, this);
        m_ctx.showModal(sending);
    }
    if (Tag == QLatin1String("True"))
        m_ctx.prompts().message(QStringLiteral("Program ") + QString::number(ProgramNumber)
                                    + QStringLiteral(" sent successful"),
                                MsgButtons::OK, MsgIcon::None, QStringLiteral("Successful"));
}

void Form1::M_Download_Click()
{
    // The download replaces the open program: unsaved edits are offered for
    // saving first, as Open does.
    if (m_ctx.doc.FileChanged) {
        const MsgResult r = askSaveQuestion();
        if (r == MsgResult::Cancel)
            return;
        if (r == MsgResult::Yes) {
            M_Save_Click();
            // A save that was cancelled or failed keeps the program: its
            // edits are not thrown away by the download.
            if (m_ctx.doc.FileChanged)
                return;
        }
    }
    ProgramNumber = 0;
    {
        frmDownload dialog(ProgramNumber, this);
        m_ctx.showModal(dialog);
    }
    if (ProgramNumber == 0)
        return;
    frmDownloading downloading(m_ctx, this);
    m_ctx.showModal(downloading);
}

void Form1::M_ComPort_Click()
{
    frmCommPorts dialog(m_ctx, this);
    m_ctx.showModal(dialog);
}

} // namespace qvn
