/*
 * Implements the Prompts interface with modal Qt dialogs, each parented to the window active at
 * the call. message translates the request's icon, button set and optional default onto a
 * QMessageBox and translates the pressed button back. input wraps QInputDialog::getText, and file
 * configures a QFileDialog for opening or saving and reports the chosen path and filter. Each call
 * blocks in exec until the user answers.
 */
#include "windows/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

namespace qvn {

MsgResult QtPrompts::message(const MessageRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    // The text is shown as it stands, even when it looks like markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(r.text);
    switch (r.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (r.buttons) {
    case MsgButtons::OK: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OKCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    case MsgButtons::AbortRetryIgnore:
        box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
        break;
    }
    // With no default requested, QMessageBox chooses its own default button.
    if (r.defaultButton) {
        switch (*r.defaultButton) {
        case MsgResult::OK: box.setDefaultButton(QMessageBox::Ok); break;
        case MsgResult::Cancel: box.setDefaultButton(QMessageBox::Cancel); break;
        case MsgResult::Yes: box.setDefaultButton(QMessageBox::Yes); break;
        case MsgResult::No: box.setDefaultButton(QMessageBox::No); break;
        case MsgResult::Retry: box.setDefaultButton(QMessageBox::Retry); break;
        case MsgResult::Abort: box.setDefaultButton(QMessageBox::Abort); break;
        case MsgResult::Ignore: box.setDefaultButton(QMessageBox::Ignore); break;
        }
    }
    // A pressed Cancel has no case of its own: it falls to the default branch with the close box,
    // which gives Cancel for every button set that has a Cancel button.
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    default:
        // The close box answers as Cancel, or as the only button there is.
        return r.buttons == MsgButtons::OK ? MsgResult::OK
               : r.buttons == MsgButtons::YesNo ? MsgResult::No
                                                : MsgResult::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const InputRequest& r)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                               QLineEdit::Normal, r.defaultText, &ok);
    // A dismissed box gives nullopt, so an accepted empty text stays distinct from a cancel.
    if (!ok)
        return std::nullopt;
    return text;
}

FileAnswer QtPrompts::file(const FileRequest& r)
{
    QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts any name, including a new file; opening requires an existing one.
    dlg.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(r.filter);
    dlg.setNameFilters(filters);
    // filterIndex is 1-based: 2 selects filters[1]; 0 or an index past the list leaves the
    // dialog's own choice.
    if (r.filterIndex >= 1 && r.filterIndex <= filters.size())
        dlg.selectNameFilter(filters[r.filterIndex - 1]);
    // The suffix is set only when given, so the dialog does not add an empty one to typed names.
    if (!r.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(r.defaultSuffix);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);
    FileAnswer a;
    // A rejected dialog, or one that returned no file, yields a default-constructed answer.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return a;
    a.cancelled = false;
    a.path = dlg.selectedFiles().first();
    a.fileTitle = QFileInfo(a.path).fileName();
    // indexOf gives -1 for a filter not in the list, so the answer's index is 0 then; the first
    // filter gives 1.
    a.filterIndex = static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1;
    return a;
}

} // namespace qvn
