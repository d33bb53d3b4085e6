/*
 * Builds the KD Setup dialog, which reads a receiver's settings into editable fields and writes
 * them back. Each field widget is named after its receiver parameter, so boxes and setBoxes find
 * it by code. Form_Load opens this window's own serial port or the Wi-Fi link. Read runs a
 * chooser, resolves a serial or target number, then runs the retrieving window; Save runs the send
 * window. While either runs, setBusy disables the buttons and holds back any close request until
 * the operation ends.
 */
#include "windows/receiver/frm_kd_setup.h"

#include "base/prompts.h"
#include "base/twips.h"
#include "links/receiver/serial_number_query.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "windows/app_context.h"
#include "windows/receiver/frm_kd_send.h"
#include "windows/receiver/frm_retrieving.h"
#include "windows/receiver/frm_serial_target.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qvn {

namespace {

// A drop-down box whose text can also be typed, holding its parameter's list.
QComboBox* parameterBox(int code, QWidget* parent)
{
    // The widget's object name comes from the parameter table; boxFor later finds the widget by
    // that name.
    const ReceiverParameter& p = *receiverParameter(code);
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(p.box));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Choice parameters list their fixed texts; numeric ones list every integer from listFirst to
    // the last value.
    if (p.kind == ParameterKind::Choice) {
        for (const ParameterChoice& c : p.choices)
            box->addItem(QLatin1String(c.text));
    } else {
        // The target number's list ends at 20 until the link has opened.
        const int last = code == 6 ? 20 : p.listLast;
        // Form_Load appends 21 through 200 after the link opens, so this list stops at 20 to avoid
        // duplicates.
        for (int i = p.listFirst; i <= last; ++i)
            box->addItem(QString::number(i));
    }
    // No entry is selected and the text is empty, so a field that was never read stays blank
    // rather than showing its first choice.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

QLabel* valueLabel(int code, QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The label uses the same naming scheme as the combo boxes, so boxes() reads it through the
    // same lookup.
    label->setObjectName(QLatin1String(receiverParameter(code)->box));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The window-background colour of the text boxes, with their text colour.
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::Base);
    label->setForegroundRole(QPalette::Text);
    return label;
}

// A form row: the parameter's caption and the box or label that shows it.
void addParameterRow(QFormLayout* form, int code, QWidget* field)
{
    form->addRow(QLatin1String(receiverParameter(code)->caption), field);
}

QWidget* tabPage(QTabWidget* tabs, const QString& title, QFormLayout*& form)
{
    auto* page = new QWidget(tabs);
    form = new QFormLayout(page);
    tabs->addTab(page, title);
    return page;
}

} // namespace

frmKD_Setup::frmKD_Setup(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_port(ctx.newSerialPort()), m_links(ctx, *m_port)
{
    setWindowTitle(QStringLiteral("KD Setup"));
    auto* layout = new QVBoxLayout(this);

    // The send window parses this label's text to find which receiver to write to, so it must show
    // the serial number of the last successful read.
    LBL_SN = new QLabel(QStringLiteral("SN"), this);
    QFont big = LBL_SN->font();
    big.setPointSize(12);
    LBL_SN->setFont(big);
    layout->addWidget(LBL_SN);

    SSTab1 = new QTabWidget(this);
    QFormLayout* form = nullptr;
    QWidget* utility = tabPage(SSTab1, QStringLiteral("Utility"), form);
    Cmb_Data_Port = parameterBox(9, utility);
    Lbl_FirmWare = valueLabel(16, utility);
    Lbl_Battery_Voltage = valueLabel(10, utility);
    Check1 = new QCheckBox(QStringLiteral("Load Defaults"), utility);
    addParameterRow(form, 9, Cmb_Data_Port);
    addParameterRow(form, 16, Lbl_FirmWare);
    addParameterRow(form, 10, Lbl_Battery_Voltage);
    form->addRow(Check1);

    QWidget* hits = tabPage(SSTab1, QStringLiteral("Hit Setting"), form);
    Cmb_Hit_Sense = parameterBox(1, hits);
    Cmb_Hit_Count = parameterBox(3, hits);
    Cmb_Hit_Mode = parameterBox(2, hits);
    Cmb_Die_Face = parameterBox(5, hits);
    Cmb_Hit_Position = parameterBox(4, hits);
    addParameterRow(form, 1, Cmb_Hit_Sense);
    addParameterRow(form, 3, Cmb_Hit_Count);
    addParameterRow(form, 2, Cmb_Hit_Mode);
    addParameterRow(form, 5, Cmb_Die_Face);
    addParameterRow(form, 4, Cmb_Hit_Position);

    QWidget* control = tabPage(SSTab1, QStringLiteral("Target Control"), form);
    Cmb_Target_Num = parameterBox(6, control);
    Cmb_Target_Speed = parameterBox(7, control);
    Cmb_GroupA = parameterBox(11, control);
    Cmb_GroupB = parameterBox(12, control);
    Cmb_GroupC = parameterBox(13, control);
    Cmb_GroupD = parameterBox(14, control);
    addParameterRow(form, 6, Cmb_Target_Num);
    addParameterRow(form, 7, Cmb_Target_Speed);
    addParameterRow(form, 11, Cmb_GroupA);
    addParameterRow(form, 12, Cmb_GroupB);
    addParameterRow(form, 13, Cmb_GroupC);
    addParameterRow(form, 14, Cmb_GroupD);
    SSTab1->setCurrentIndex(0);
    layout->addWidget(SSTab1);

    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("Read From Target"), this);
    Command2 = new QPushButton(QStringLiteral("Save To Target"), this);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addLayout(buttons);
    Command3 = new QPushButton(QStringLiteral("Close"), this);
    layout->addWidget(Command3);
    for (QPushButton* b : {Command1, Command2, Command3})
        b->setAutoDefault(false);
    // Saving stays off until a read succeeds, so no settings go out before the fields were filled
    // from a receiver.
    Command2->setEnabled(false);

    // The design's client area; the tab bar then shows every caption whole.
    resize(twipsToPixels(4860), twipsToPixels(5475));

    connect(Command1, &QPushButton::clicked, this, &frmKD_Setup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmKD_Setup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmKD_Setup::Command3_Click);
    // Form_Load runs inside the constructor, so the port or link is opened before the dialog is
    // shown.
    Form_Load();
}

frmKD_Setup::~frmKD_Setup()
{
    Form_Unload();
}

void frmKD_Setup::Form_Load()
{
    bool failed = false;
    // USB wins when both flags are set. With neither flag set, nothing is opened and the target
    // list is still extended.
    if (m_ctx.settings.RadioUSB)
        failed = !openOwnPort(m_ctx, *m_port, SerialPortRole::KDSetup);   // shows the port message
    else if (m_ctx.settings.RadioWiFi)
        frmEthernetSetup::EthernetConnect(m_ctx);   // reports its own failures
    // Only a failed USB open keeps the target number list at 20; the Wi-Fi branch never sets
    // failed.
    if (!failed) {
        for (int i = 21; i <= 200; ++i)
            Cmb_Target_Num->addItem(QString::number(i));
        Cmb_Target_Num->setCurrentIndex(-1);
        Cmb_Target_Num->setEditText(QString());
    }
}

QWidget* frmKD_Setup::boxFor(int code) const
{
    const ReceiverParameter* p = receiverParameter(code);
    // An unknown code or a name with no widget gives nullptr, and qobject_cast of nullptr gives
    // nullptr, so boxes and setBoxes skip that code.
    return p ? findChild<QWidget*>(QLatin1String(p->box)) : nullptr;
}

ReceiverBoxes frmKD_Setup::boxes() const
{
    ReceiverBoxes out;
    // Combo boxes contribute their typed or chosen text and labels their shown text, collected in
    // the receiver's read order.
    for (const int code : receiverReadOrder()) {
        QWidget* w = boxFor(code);
        if (auto* box = qobject_cast<QComboBox*>(w))
            out[code] = box->currentText();
        else if (auto* label = qobject_cast<QLabel*>(w))
            out[code] = label->text();
    }
    return out;
}

void frmKD_Setup::setBoxes(const ReceiverBoxes& boxes)
{
    // Only codes present in the map are changed; every other field keeps its text.
    for (const auto& [code, text] : boxes) {
        QWidget* w = boxFor(code);
        if (auto* box = qobject_cast<QComboBox*>(w))
            box->setEditText(text);
        else if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(text);
    }
}

void frmKD_Setup::setBusy(bool busy)
{
    m_busy = busy;
    Command1->setEnabled(!busy);
    Command3->setEnabled(!busy);
    // "Save To Target" stays enabled once a read has run.
    Command2->setEnabled(!busy && m_readRan);
    // A close requested while busy (see reject and done) is carried out here once the operation
    // ends.
    if (!busy && m_closeRequested) {
        m_closeRequested = false;
        close();
    }
}

void frmKD_Setup::Command1_Click()
{
    // A click during a running operation is ignored, so reads and writes never overlap.
    if (m_busy)
        return;
    setBusy(true);
    // Tag is cleared first, so a chooser closed without a choice leaves it empty and no read
    // starts.
    Tag.clear();
    {
        frmSerialTarget chooser(m_ctx, *this, this);
        m_ctx.showModal(chooser);
    }
    // The chooser has checked the numbers: the tag holds a serial number of
    // one to six digits, a target number from 0 to 255, or nothing.
    if (Tag.startsWith(QLatin1String("SN"))) {
        // An empty result from SplitSerialNumber skips the read without a message.
        if (const auto serial = SplitSerialNumber(Tag.mid(2)))
            runRead(*serial);
    } else if (Tag.startsWith(QLatin1String("TN"))) {
        const QString number = Tag.mid(2);
        // A target number is first resolved to a serial number by asking over the links; for
        // example, TN12 queries target 12.
        const SerialNumberAnswer answer = querySerialNumber(m_links, number.toInt());
        if (answer.serial) {
            runRead(*answer.serial);
        } else if (answer.unsent) {
            // No receiver could answer: the operator hears why, from the
            // Wi-Fi link when it has told it already, else from here.
            if (const auto reason = unsentReason(*answer.unsent, m_ctx.settings.ComPort))
                m_ctx.prompts().message(QStringLiteral("Target Number ") + number
                                            + QStringLiteral(" could not be looked up: ") + *reason,
                                        MsgButtons::OK, MsgIcon::Warning);
        } else {
            m_ctx.prompts().message(QStringLiteral("Target Number ") + number + QStringLiteral(" Not Found"));
        }
    }
    setBusy(false);
}

void frmKD_Setup::runRead(const SerialPairs& serial)
{
    // The serial parts are set before the retrieving window, which is given this window, is
    // opened; the old values are kept so they can be put back.
    const SerialPairs before{SNHigh, SNMid, SNLow};
    SNHigh = serial.SNHigh;
    SNMid = serial.SNMid;
    SNLow = serial.SNLow;
    bool done = false;
    {
        frmRetrieving reading(m_ctx, *this, this);
        m_ctx.showModal(reading);
        done = reading.readDone();
    }
    if (!done) {
        // Nothing was read: the window stays with the receiver it had.
        SNHigh = before.SNHigh;
        SNMid = before.SNMid;
        SNLow = before.SNLow;
        return;
    }
    m_readRan = true;
    // The label changes only after a completed read, and Save then writes to this receiver.
    LBL_SN->setText(serialNumberLabel(serial));
}

void frmKD_Setup::Command2_Click()
{
    if (m_busy)
        return;
    setBusy(true);
    {
        // The send window reads the boxes and LBL_SN during its job, so edits made after the read
        // are what gets written.
        frmKD_Send sending(m_ctx, *this, this);
        m_ctx.showModal(sending);
    }
    setBusy(false);
}

void frmKD_Setup::Command3_Click()
{
    close();
}

void frmKD_Setup::reject()
{
    // While busy, a close is only recorded; setBusy(false) performs it later.
    if (m_busy) {
        m_closeRequested = true;
        return;
    }
    QDialog::reject();
}

void frmKD_Setup::done(int result)
{
    // done is guarded the same way as reject, so the accept path also waits for a running
    // operation.
    if (m_busy) {
        m_closeRequested = true;
        return;
    }
    // Form_Unload runs here and again from the destructor; m_unloaded makes the second call return
    // at once.
    Form_Unload();
    QDialog::done(result);
}

void frmKD_Setup::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The Wi-Fi link stays connected; the shared port stays closed until its
    // next user opens it.
    closePort(*m_port);
}

} // namespace qvn
