/*
 * Builds the application context from Qt prompts and the executable's folder, runs Main to set up,
 * then enters the event loop.
 */
#include "windows/app_context.h"
#include "startup/startup.h"
#include "windows/qt_prompts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    qvn::QtPrompts prompts;
    qvn::AppContext ctx(prompts, QCoreApplication::applicationDirPath());
    qvn::Main(ctx);
    return app.exec();
}
