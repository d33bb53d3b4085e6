/*
 * One dialog serves both the send and the download, differing only in caption. It writes its
 * result into the caller's number: OK replaces that number, and Cancel leaves it as the caller set
 * it. The "+" and "-" buttons step a private counter through 1..10 and overwrite the box, but OK
 * reads the box's text, not the counter. frmFailed is a plain notice that OK closes.
 */
#include "windows/transmitter/frm_program_number.h"

#include "base/number_text.h"
#include "windows/fixed_size_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvn {

frmProgramNumber::frmProgramNumber(const QString& caption, std::int16_t& programNumber, QWidget* parent)
    : QDialog(parent), m_programNumber(programNumber)
{
    setWindowTitle(caption);
    auto* layout = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("Program Number"), this);
    Text1 = new QLineEdit(QStringLiteral("1"), this);
    CmdPlus = new QPushButton(QStringLiteral("+"), this);
    CmdMinus = new QPushButton(QStringLiteral("-"), this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Text1, 1, 0, 1, 2);
    layout->addWidget(CmdPlus, 2, 0);
    layout->addWidget(CmdMinus, 2, 1);
    layout->addWidget(OKButton, 3, 0);
    layout->addWidget(CancelButton, 3, 1);
    connect(CmdPlus, &QPushButton::clicked, this, &frmProgramNumber::CmdPlus_Click);
    connect(CmdMinus, &QPushButton::clicked, this, &frmProgramNumber::CmdMinus_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmProgramNumber::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmProgramNumber::CancelButton_Click);
    holdDialogSize(*this);
    Form_Load();
}

void frmProgramNumber::Form_Load()
{
    // The counter does not follow typed text. After typing 7, "+" steps the counter from 1 to 2
    // and replaces the 7 with 2.
    m_counter = 1;   // the box keeps its own text
}

void frmProgramNumber::CmdPlus_Click()
{
    if (m_counter < 10) {
        ++m_counter;
        Text1->setText(QString::number(m_counter));
    }
}

void frmProgramNumber::CmdMinus_Click()
{
    if (m_counter > 1) {
        --m_counter;
        Text1->setText(QString::number(m_counter));
    }
}

std::int16_t frmProgramNumber::numberFromText(const QString& text)
{
    // For example, "2.5" rounds to 2 and "3.5" to 4. "0.4" rounds to 0 and so returns 0, which the
    // callers treat as no choice and stop.
    const std::int64_t n = roundHalfEven(leadingNumber(text));
    if (n < 1)
        return 0;
    return clampInt16(n);
}

void frmProgramNumber::OKButton_Click()
{
    // Cancel, the close box and Escape never reach this line, so only OK changes the caller's
    // number.
    m_programNumber = numberFromText(Text1->text());
    accept();
}

void frmProgramNumber::CancelButton_Click()
{
    reject();
}

frmFailed::frmFailed(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Communication Failed"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Communications Failed"), this);
    Label2 = new QLabel(QStringLiteral("Make sure KDX is connected and is in PC Comm Mode"), this);
    Label3 = new QLabel(QStringLiteral("If this continues to happens. On the KDX exit all the way back to the "
                                       "main menu and enter PC Comm Mode again."),
                        this);
    // Wrapped so that the long hint breaks into lines instead of widening the window.
    Label3->setWordWrap(true);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(OKButton);
    connect(OKButton, &QPushButton::clicked, this, &frmFailed::OKButton_Click);
    holdDialogSize(*this);
}

void frmFailed::OKButton_Click()
{
    accept();
}

} // namespace qvn
