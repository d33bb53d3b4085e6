#pragma once
// The "KD Setup" window: shows and edits the settings of one KD-Series target
// receiver, picked by serial number or by target number, read by the
// "Downloading" window and written back by the "Send to KD" window. It opens
// a serial port of its own on ComPort for the USB radio.
#include "links/receiver/receiver_settings.h"
#include "links/targets/target_carriers.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace qvn {

class AppContext;
class SerialPort;

class frmKD_Setup : public QDialog {
    Q_OBJECT
public:
    explicit frmKD_Setup(AppContext& ctx, QWidget* parent = nullptr);
    ~frmKD_Setup() override;

    QLabel* LBL_SN = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QComboBox* Cmb_Data_Port = nullptr;
    QLabel* Lbl_FirmWare = nullptr;
    QLabel* Lbl_Battery_Voltage = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* Cmb_Hit_Sense = nullptr;
    QComboBox* Cmb_Hit_Count = nullptr;
    QComboBox* Cmb_Hit_Mode = nullptr;
    QComboBox* Cmb_Die_Face = nullptr;
    QComboBox* Cmb_Hit_Position = nullptr;
    QComboBox* Cmb_Target_Num = nullptr;
    QComboBox* Cmb_Target_Speed = nullptr;
    QComboBox* Cmb_GroupA = nullptr;
    QComboBox* Cmb_GroupB = nullptr;
    QComboBox* Cmb_GroupC = nullptr;
    QComboBox* Cmb_GroupD = nullptr;
    QPushButton* Command1 = nullptr;   // "Read From Target"
    QPushButton* Command2 = nullptr;   // "Save To Target"
    QPushButton* Command3 = nullptr;   // "Close"

    // The current receiver's serial number, set by "Read From Target".
    QString SNHigh;
    QString SNMid;
    QString SNLow;
    // The chooser's result: "SN" or "TN" followed by a number, or empty.
    QString Tag;

    // The window's own serial port and the links over it.
    SerialPort& MSComm1() { return *m_port; }
    TargetLinks& links() { return m_links; }

    // The boxes' and labels' texts by parameter code, and back.
    ReceiverBoxes boxes() const;
    void setBoxes(const ReceiverBoxes& boxes);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Empties and closes the window's port when it is open; runs once.
    void Form_Unload();

    // A query, a read or a write is running: the buttons take no input, and
    // closing waits until it has ended.
    bool busy() const { return m_busy; }
    void reject() override;
    void done(int result) override;

private:
    QWidget* boxFor(int code) const;
    void setBusy(bool busy);
    void runRead(const SerialPairs& serial);

    AppContext& m_ctx;
    std::unique_ptr<SerialPort> m_port;
    TargetLinks m_links;
    bool m_busy = false;
    bool m_readRan = false;
    bool m_closeRequested = false;
    bool m_unloaded = false;
};

} // namespace qvn
