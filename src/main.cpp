#include "app/app_context.h"
#include "app/startup.h"
#include "app/qt_prompts.h"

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
