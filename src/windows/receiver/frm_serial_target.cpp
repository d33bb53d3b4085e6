/*
 * A chooser whose answer travels through the KD Setup window's Tag. OK passes both boxes' texts to
 * chooseTarget; unless that call refuses them, the resulting tag is stored before the dialog
 * accepts. Cancel empties Tag before rejecting. The caller therefore reads Tag after the modal
 * run.
 */
#include "windows/receiver/frm_serial_target.h"

#include "base/prompts.h"
#include "model/receiver/kd_target_choice.h"
#include "windows/app_context.h"
#include "windows/fixed_size_dialog.h"
#include "windows/receiver/frm_kd_setup.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvn {

frmSerialTarget::frmSerialTarget(AppContext& ctx, frmKD_Setup& setup, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_setup(setup)
{
    setWindowTitle(QStringLiteral("KD Setup"));
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Enter Serial or Target number to program"), this);
    layout->addWidget(Label1);
    auto* grid = new QGridLayout;
    txtSerialNum = new QLineEdit(this);
    txtTargetNum = new QLineEdit(this);
    grid->addWidget(new QLabel(QStringLiteral("Serial Number"), this), 0, 0);
    grid->addWidget(txtSerialNum, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Target Number"), this), 1, 0);
    grid->addWidget(txtTargetNum, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {OKButton, CancelButton}) {
        // Auto-default is off, so Enter in a number box does not press OK by itself.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    // Tab order: serial number, target number, OK, then Cancel.
    setTabOrder(txtSerialNum, txtTargetNum);
    setTabOrder(txtTargetNum, OKButton);
    setTabOrder(OKButton, CancelButton);
    connect(OKButton, &QPushButton::clicked, this, &frmSerialTarget::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmSerialTarget::CancelButton_Click);
    holdDialogSize(*this);
}

void frmSerialTarget::OKButton_Click()
{
    const TargetChoice choice = chooseTarget(txtSerialNum->text(), txtTargetNum->text());
    // On a refusal the warning is shown, Tag is left as it was and the chooser stays open for
    // correction.
    if (choice.kind == TargetChoice::Kind::Refused) {
        m_ctx.prompts().message(choice.refusal, MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    m_setup.Tag = choice.tag;
    accept();
}

void frmSerialTarget::CancelButton_Click()
{
    // Emptied first, so a tag from an earlier choice is not taken as this run's answer.
    m_setup.Tag.clear();
    reject();
}

} // namespace qvn
