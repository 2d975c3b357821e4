#include "app/MainWindow.h"
#include "map/WebEngineSetup.h"
#include "Utility/pmLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

int main(int argc, char *argv[])
{
    // Before the QApplication: Qt WebEngine's shared contexts, and its
    // sandbox off when running as root (it refuses to start otherwise).
    const bool disableSandbox = pmPrepareWebEngine();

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
