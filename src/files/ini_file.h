#pragma once
// The settings file: an INI text of "[Section]" lines and "Key=Value" lines.
// Section and key names match without regard to letter case and surrounding
// blanks; values are read without surrounding blanks. A write changes exactly
// one value and keeps every other line of the file byte for byte.
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace qvn {

// The value of Key in Section, at most 254 characters; the empty text for a
// missing file, section or key.
QString ReadIni(const QString& file, const QString& section, const QString& key);

// Every key and value of a section, in file order (a missing section gives none).
QList<QPair<QString, QString>> readIniSection(const QString& file, const QString& section);

// Why a write to a settings file could not be done: the file and the
// system's reason ("No such file or directory", ...).
struct IniWriteError {
    QString file;
    QString reason;
};

// Writes Key=Value into Section of the file, creating the file, the section or
// the key when missing and replacing an existing value. A value is one line:
// a text holding line breaks is written up to the first. The file is replaced
// through a temporary file and a rename, so a failed write keeps the old
// content. Returns why the write failed, nothing when it succeeded; windows
// write through SettingsWrites (files/settings_writes.h), which tells the operator.
[[nodiscard]] std::optional<IniWriteError> WriteIni(const QString& file, const QString& section,
                                                    const QString& key, const QString& value);

// The same on file contents in memory (used by the two above, and testable alone).
QString iniValue(const QByteArray& content, const QString& section, const QString& key);
QByteArray iniWithValue(const QByteArray& content, const QString& section, const QString& key,
                        const QString& value);

} // namespace qvn
