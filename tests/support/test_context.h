#pragma once
// A fresh application context for one test: its own program folder (holding
// qvn.cfg), its own window-position store, scripted prompts, and a program end
// that is only recorded.
#include "support/scripted_prompts.h"
#include "windows/app_context.h"

#include <QTemporaryDir>
#include <memory>

namespace qvn::test {

class TestContext {
public:
    // cfg: the content of qvn.cfg, or nothing for a missing file.
    explicit TestContext(const std::optional<QByteArray>& cfg = std::nullopt);
    ~TestContext();

    AppContext& ctx() { return *m_ctx; }
    ScriptedPrompts& prompts() { return m_prompts; }
    QString dir() const { return m_dir.path(); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString cfgPath() const { return path(QStringLiteral("qvn.cfg")); }
    QByteArray cfgContent() const;
    // The window-position store of this context.
    QString positionStoreFile() const { return m_storeDir.filePath(QStringLiteral("VRD.ini")); }

    // Runs the start procedure.
    void start();

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_storeDir;
    ScriptedPrompts m_prompts;
    std::unique_ptr<AppContext> m_ctx;
};

} // namespace qvn::test
