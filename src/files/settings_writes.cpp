/*
 * Gathers the settings-file writes of one action. Each WriteIni call writes to the one file at
 * once and keeps only the first failure. finish, called directly or from the destructor, shows
 * that failure in a single warning.
 */
#include "files/settings_writes.h"

#include "base/prompts.h"

#include <utility>

namespace qvn {

QString settingsWriteFailureText(const IniWriteError& error)
{
    return QStringLiteral("The settings could not be saved to \"%1\": %2. The change holds only until the program ends.")
        .arg(error.file, error.reason);
}

SettingsWrites::SettingsWrites(Prompts& prompts, QString file) : m_prompts(prompts), m_file(std::move(file)) {}

SettingsWrites::~SettingsWrites()
{
    finish();
}

void SettingsWrites::WriteIni(const QString& section, const QString& key, const QString& value)
{
    std::optional<IniWriteError> error = qvn::WriteIni(m_file, section, key, value);
    // Later failures are dropped, so the message names the first one.
    if (error && !m_firstError)
        m_firstError = std::move(error);
}

void SettingsWrites::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_firstError)
        m_prompts.message(settingsWriteFailureText(*m_firstError), MsgButtons::OK, MsgIcon::Warning);
}

} // namespace qvn
