#include "app/MainWindow.h"
#include "Utility/pmLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Qt WebEngine refuses to start as root with its sandbox on.
    const bool disableSandbox = ::geteuid() == 0;
    if (disableSandbox)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QApplication::setApplicationName(QStringLiteral("VelomoManager"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velomo Manager"));
    QApplication::setApplicationVersion(QStringLiteral(VELOMO_APP_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Viewer for dash-camera recordings"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("Folder of recordings to open (a camera's card)."),
                                 QStringLiteral("[FOLDER]"));
    parser.process(app);

    if (disableSandbox)
        pmWriteLog(QStringLiteral("main() - running as root: web view sandbox disabled"));

    const QStringList args = parser.positionalArguments();
    const QString folder = args.isEmpty() ? QString() : QDir(args.first()).absolutePath();
    Q_UNUSED(folder); // used as the library folder once the controller exists

    MainWindow window;
    window.show();
    window.centerOnScreen();
    return app.exec();
}
