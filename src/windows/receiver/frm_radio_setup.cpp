/*
 * Checks the chosen radio's boxes, then runs a program or read sequence in the modal progress
 * window frmSendingRadio. That window reads this window's Tag, port, radio, channel and
 * serial-number widgets directly, and it may set the channel list from what it reads. runSequence
 * sets Tag and m_busy and disables both start buttons before opening the progress window, so
 * reject only records a close asked for meanwhile. After the progress window is destroyed, the
 * buttons come back, any outcome message is shown and a recorded close is carried out. Changing
 * CmbRadio shows or hides the serial-number row.
 */
#include "windows/receiver/frm_radio_setup.h"

#include "base/prompts.h"
#include "links/receiver/radio_channel_sequence.h"
#include "model/receiver/kd40_channel.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/receiver/frm_sending_radio.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace qvn {

namespace {

// Item i - first holds the text of i, so in the channel list (0 to 6) an item's index equals its
// channel; frmSendingRadio relies on this when it sets the index from a channel it read.
QComboBox* numberList(int first, int last, QWidget* parent)
{
    // The lists take no typed text: the port and the channel are always one
    // of their items.
    auto* box = new QComboBox(parent);
    for (int i = first; i <= last; ++i)
        box->addItem(QString::number(i));
    return box;
}

} // namespace

frmRadioSetup::frmRadioSetup(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Raido Setup"));
    auto* layout = new QVBoxLayout(this);

    Label3 = new QLabel(this);
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    Label4 = new QLabel(this);
    QFont warning = bold;
    warning.setPointSize(12);
    Label4->setFont(warning);
    Label5 = new QLabel(this);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Label5);

    auto* grid = new QGridLayout;
    Label1 = new QLabel(QStringLiteral("Radio"), this);
    CmbRadio = new QComboBox(this);
    CmbRadio->addItems({QStringLiteral("KD40 Radio"), QStringLiteral("USB Radio")});
    Label2 = new QLabel(QStringLiteral("Channel "), this);
    cmbchannel = numberList(0, 6, this);
    Label7 = new QLabel(QStringLiteral("Default is  0"), this);
    Label6 = new QLabel(QStringLiteral("Com Port"), this);
    cmbComPort = numberList(1, 16, this);
    lblkdsn = new QLabel(QStringLiteral("KD40 SN"), this);
    txtKDSN = new QLineEdit(this);
    // Only the digits 0 to 9 are taken, typed or pasted.
    txtKDSN->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtKDSN));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(CmbRadio, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(cmbchannel, 1, 1);
    grid->addWidget(Label7, 1, 2);
    grid->addWidget(Label6, 2, 0);
    grid->addWidget(cmbComPort, 2, 1);
    grid->addWidget(lblkdsn, 3, 0);
    grid->addWidget(txtKDSN, 3, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Program"), this);
    Command3 = new QPushButton(QStringLiteral("Read From Radio"), this);
    Command2 = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {Command1, Command3, Command2}) {
        // With auto-default off, Enter typed in the serial-number box presses none of the buttons,
        // so Program or Read starts only on a click.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(CmbRadio, &QComboBox::currentIndexChanged, this, &frmRadioSetup::CmbRadio_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRadioSetup::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmRadioSetup::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRadioSetup::Command2_Click);
    holdDialogSize(*this);
    // Runs after the connections are made, so the initial state is set up with the handlers in
    // place.
    Form_Load();
}

void frmRadioSetup::Form_Load()
{
    Label3->setText(QStringLiteral("This is used to change the frequency channel of the Radios."));
    Label4->setText(QStringLiteral("Use with caution."));
    Label5->setText(QStringLiteral("Both the transmitter (KDX or USB Radio) and Receiver (KD40, KD30, or ZEFA)\n"
                                   "need to be on the same channel to work."));
    CmbRadio->setCurrentIndex(0);
    cmbchannel->setCurrentIndex(0);
    cmbComPort->setCurrentIndex(0);
    // The radio list already stands at item 0 after addItems, so setCurrentIndex(0) emits no
    // change signal; the serial-number row's visibility is set by this direct call.
    CmbRadio_Click();
}

bool frmRadioSetup::isKd40() const
{
    // Goes by the chosen item's text, not its index, in the same way the progress window reads
    // CmbRadio.
    return radioKindFromText(CmbRadio->currentText()) == RadioKind::Kd40;
}

void frmRadioSetup::CmbRadio_Click()
{
    const bool kd40 = isKd40();
    lblkdsn->setVisible(kd40);
    txtKDSN->setVisible(kd40);
}

void frmRadioSetup::Command1_Click()
{
    // The buttons are disabled during a sequence; this check also stops a call that comes in while
    // the progress window's modal loop is running.
    if (m_busy)
        return;
    // The USB radio goes on whatever the serial-number box holds.
    if (isKd40()) {
        // A returned message means the serial number cannot be used for programming; it is shown
        // and nothing is sent.
        if (const auto refusal = kd40ProgramRefusal(txtKDSN->text())) {
            m_ctx.prompts().message(*refusal);
            return;
        }
    }
    // The channel is checked once more before sending, because a failed parse would give the
    // sequence no channel to program.
    if (!channelFromText(cmbchannel->currentText())) {
        m_ctx.prompts().message(QStringLiteral("The Channel box must hold a channel from 0 to 6."));
        return;
    }
    runSequence(QStringLiteral("Program"));
}

void frmRadioSetup::Command3_Click()
{
    if (m_busy)
        return;
    if (isKd40()) {
        if (const auto refusal = kd40ReadRefusal(txtKDSN->text())) {
            m_ctx.prompts().message(*refusal);
            return;
        }
    }
    runSequence(QStringLiteral("Read"));
}

void frmRadioSetup::Command2_Click()
{
    // close() goes through reject, so during a sequence this only records the request.
    close();
}

void frmRadioSetup::reject()
{
    if (m_busy) {
        m_closeRequested = true;
        return;
    }
    QDialog::reject();
}

void frmRadioSetup::runSequence(const QString& operation)
{
    // Set before the progress window is built, because its Form_Load picks its label from Tag and
    // each tick reads the operation from it.
    Tag = operation;
    m_busy = true;
    Command1->setEnabled(false);
    Command3->setEnabled(false);
    RadioOutcome outcome = RadioOutcome::Done;
    {
        frmSendingRadio progress(m_ctx, *this, this);
        m_ctx.showModal(progress);
        outcome = progress.outcome();
    }
    Command1->setEnabled(true);
    Command3->setEnabled(true);
    m_busy = false;
    // outcome starts as Done and takes the progress window's result; only an outcome for which
    // radioOutcomeMessage gives text is reported.
    if (const auto message = radioOutcomeMessage(outcome))
        m_ctx.prompts().message(*message, MsgButtons::OK, MsgIcon::Warning);
    // A close recorded by reject during the sequence is carried out now: close() reaches reject
    // again and, with m_busy cleared, the window closes.
    if (m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

} // namespace qvn
