#pragma once
// The settings-file writes that one action makes together (a dialog's OK, a
// window closing). Every write is made; when any of them fails, the operator
// is told once, naming the file and the reason, and the action goes on as it
// would have: what it set holds until the program ends.
#include "files/ini_file.h"

#include <QString>
#include <optional>

namespace qvn {

class Prompts;

// The message for a settings-file write that failed.
QString settingsWriteFailureText(const IniWriteError& error);

class SettingsWrites {
public:
    SettingsWrites(Prompts& prompts, QString file);
    // Reports, when finish() was not called.
    ~SettingsWrites();
    SettingsWrites(const SettingsWrites&) = delete;
    SettingsWrites& operator=(const SettingsWrites&) = delete;

    void WriteIni(const QString& section, const QString& key, const QString& value);
    // Shows the first failure, once; nothing when every write succeeded.
    void finish();

private:
    Prompts& m_prompts;
    QString m_file;
    std::optional<IniWriteError> m_firstError;
    bool m_finished = false;
};

} // namespace qvn
