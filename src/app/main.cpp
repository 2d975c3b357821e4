#include "Utility/pmLog.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "map/WebEngineSetup.h"
#include "player/MediaWarmUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

int main(int argc, char *argv[])
{
    // The log of the previous run goes before anything of this one is
    // written (the web view set-up and the map panel already log).
    pmClearLogFile();

    // Before the QApplication: Qt WebEngine's shared contexts, and its
    // sandbox off when running as root (it refuses to start otherwise).
    const bool disableSandbox = pmPrepareWebEngine();

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Korvel"));
    QApplication::setApplicationName(QStringLiteral("VelomoManager"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velomo Manager"));
    QApplication::setApplicationVersion(QStringLiteral(VELOMO_APP_VERSION));
    // The launcher entry the desktop matches the window with.
    QGuiApplication::setDesktopFileName(QStringLiteral("velomo-manager"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Viewer for dash-camera recordings"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("Folder of recordings to open (a camera's card). "
                                                "It is used for this run only and not remembered."),
                                 QStringLiteral("[FOLDER]"));
    parser.process(app);

    if (disableSandbox)
        pmWriteLog(QStringLiteral("main() - running as root: web view sandbox disabled"));

    const QStringList args = parser.positionalArguments();
    const QString folder = args.isEmpty() ? QString() : QDir(args.first()).absolutePath();

    // The media back end starts in the background while the window and the
    // library come up: the first recording then opens as quickly as later ones.
    pmStartMediaWarmUp();
    AppDelegate::applicationWillFinishLaunching();
    MainWindow window;
    AppDelegate delegate(&window, folder);
    window.show();
    // The scan runs once the window is on screen, under the waiting window.
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
