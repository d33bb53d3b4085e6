/*
 * Collects a print's header line and row range for the hit-score window, and writes the answer
 * straight into that window's Tag, PrintHeader and PrintRangeEnd. The caller reads these once the
 * dialog has closed. Every way out sets Tag: OK gives "0", while Cancel, the close box and Escape
 * give "1".
 */
#include "windows/scores/frm_print.h"

#include "model/scores/score_print_range.h"
#include "windows/fixed_size_dialog.h"
#include "windows/scores/frm_hit_scores.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvn {

frmPrint::frmPrint(FrmHitScores& owner) : QDialog(&owner), m_owner(owner)
{
    setWindowTitle(QStringLiteral("Print"));
    auto* layout = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Print Range"), this);
    auto* range = new QGridLayout(Frame1);
    Option1 = new QRadioButton(Frame1);
    Option2 = new QRadioButton(QStringLiteral("1 - "), Frame1);
    txtRange = new QLineEdit(Frame1);
    range->addWidget(Option1, 0, 0, 1, 2);
    range->addWidget(Option2, 1, 0);
    range->addWidget(txtRange, 1, 1);
    layout->addWidget(Frame1);

    Label1 = new QLabel(QStringLiteral("Header"), this);
    txtHeader = new QLineEdit(this);
    Label1->setBuddy(txtHeader);
    layout->addWidget(Label1);
    layout->addWidget(txtHeader);

    auto* buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    OKButton->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, &frmPrint::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmPrint::CancelButton_Click);
    holdDialogSize(*this);
    Form_Load();
}

void frmPrint::Form_Load()
{
    // Option1's caption depends on the owner's row count, so it is set here rather than in the
    // constructor. Rows() counts the header row, hence the minus one: a fresh grid of 202 rows
    // (header plus 201) reads "1-201".
    Option1->setText(QStringLiteral("1-") + QString::number(m_owner.Rows() - 1));
    // Checked by default, so printing every row is what OK does unless Option2 is chosen.
    Option1->setChecked(true);
}

void frmPrint::OKButton_Click()
{
    m_owner.Tag = QStringLiteral("0");
    m_owner.PrintHeader = txtHeader->text();
    m_owner.PrintRangeEnd =
        QString::number(printRangeEnd(Option2->isChecked(), txtRange->text(), m_owner.Rows()));
    accept();
}

void frmPrint::CancelButton_Click()
{
    m_owner.Tag = QStringLiteral("1");
    // Calls the base reject directly, because calling reject() here would re-enter the override
    // below.
    QDialog::reject();
}

void frmPrint::reject()
{
    CancelButton_Click();
}

} // namespace qvn
