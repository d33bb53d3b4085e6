/*
 * Each button writes its tag constant into the referenced Tag string and then closes, so the
 * caller reads the chosen source from Tag after the modal run.
 */
#include "windows/scores/frm_hit_score_option.h"

#include "model/scores/score_source.h"
#include "windows/fixed_size_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qvn {

// m_tag is a reference, so the caller's string must outlive the dialog.
frmHitScore_Option::frmHitScore_Option(QString& tag, QWidget* parent) : QDialog(parent), m_tag(tag)
{
    setWindowTitle(QStringLiteral("Download Hit Scores"));
    auto* layout = new QVBoxLayout(this);
    cmd_KDX = new QPushButton(QStringLiteral("Download From KDX Transmitter"), this);
    cmd_USB = new QPushButton(QStringLiteral("Retrive From KD's with USB Radio"), this);
    cmd_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {cmd_KDX, cmd_USB, cmd_Cancel}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    connect(cmd_KDX, &QPushButton::clicked, this, &frmHitScore_Option::cmd_KDX_Click);
    connect(cmd_USB, &QPushButton::clicked, this, &frmHitScore_Option::cmd_USB_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &frmHitScore_Option::cmd_Cancel_Click);
    holdDialogSize(*this);
}

void frmHitScore_Option::cmd_KDX_Click()
{
    m_tag = ScoreSourceTransmitterTag;
    accept();
}

void frmHitScore_Option::cmd_USB_Click()
{
    m_tag = ScoreSourcePollTag;
    accept();
}

void frmHitScore_Option::cmd_Cancel_Click()
{
    m_tag = ScoreSourceCancelTag;
    // Calls QDialog::reject directly: the overridden reject calls this method and would otherwise
    // recurse endlessly.
    QDialog::reject();
}

void frmHitScore_Option::reject()
{
    // The close box and Escape store the cancel tag as well, so Tag never keeps an earlier answer.
    cmd_Cancel_Click();
}

} // namespace qvn
