/*
 * Sets up one test's AppContext over two temporary folders: the position store is pointed at its
 * own folder and qvn.cfg is written before the context is made, and both are undone in reverse
 * order on destruction.
 */
#include "support/test_context.h"

#include "startup/startup.h"
#include "windows/form_position.h"

#include <QFile>

namespace qvn::test {

TestContext::TestContext(const std::optional<QByteArray>& cfg)
{
    setPositionStoreFolder(m_storeDir.path());
    if (cfg) {
        QFile f(cfgPath());
        f.open(QIODevice::WriteOnly);
        f.write(*cfg);
    }
    m_ctx = std::make_unique<AppContext>(m_prompts, m_dir.path());
    m_ctx->endProgramHook = [] {};
}

TestContext::~TestContext()
{
    m_ctx.reset();
    setPositionStoreFolder(QString());
}

QByteArray TestContext::cfgContent() const
{
    QFile f(cfgPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void TestContext::start()
{
    Main(*m_ctx);
}

} // namespace qvn::test
