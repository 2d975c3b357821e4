#include "Utility/pmLog.h"
#include "Utility/pmVersion.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "map/WebEngineSetup.h"
#include "player/MediaWarmUp.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

const char kAppHelp[] = "Usage: velomo-manager [FOLDER]\n"
                        "       velomo-manager --help | --version\n"
                        "\n"
                        "Viewer for dash-camera recordings. FOLDER (a camera's card) is opened for\n"
                        "this run only and not remembered; without it the last folder chosen opens.\n"
                        "\n"
                        "  -h, --help     show this help\n"
                        "  -v, --version  show the version\n";

// --help and --version answer on standard output before the log of the
// previous run is cleared and before any display is opened; -1 when neither
// was asked for.
int answerHelpOrVersion(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const char *argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0)
            return std::fputs(kAppHelp, stdout) >= 0 ? 0 : 1;
        if (std::strcmp(argument, "--version") == 0 || std::strcmp(argument, "-v") == 0)
            return std::printf("velomo-manager %s\n", VELOMO_APP_VERSION) > 0 ? 0 : 1;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const int status = answerHelpOrVersion(argc, argv); status >= 0)
        return status;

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
    QGuiApplication::setDesktopFileName(QStringLiteral("com.korvel.velomomanager"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Viewer for dash-camera recordings"));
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
