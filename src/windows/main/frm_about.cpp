/*
 * Shows the About box, a large bold title over a version line, both filled from AppTitle and the
 * build's version numbers, and closed with OK.
 */
#include "windows/main/frm_about.h"

#include "base/prompts.h"
#include "windows/fixed_size_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvn {

QString versionText(int major, int minor, int revision)
{
    // Each number goes in as a plain integer, so versionText(1, 3, 4) gives "Version 1.3.4".
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    lblTitle = new QLabel(this);
    QFont f = lblTitle->font();
    // The title is six points larger than the label's default font.
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    lblTitle->setFont(f);
    lblVersion = new QLabel(this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(lblVersion);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    holdDialogSize(*this);
    // The texts are filled while the box is built, so it is complete before it is first shown.
    Form_Load();
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + AppTitle);
    lblTitle->setText(AppTitle);
    lblVersion->setText(versionText(QVN_VERSION_MAJOR, QVN_VERSION_MINOR, QVN_VERSION_PATCH));
}

void frmAbout::cmdOK_Click()
{
    accept();
}

} // namespace qvn
