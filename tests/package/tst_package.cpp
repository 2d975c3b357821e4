// The Debian package as a user gets it: made by CPack from this build,
// unpacked with dpkg -x into a throw-away root, its files where a desktop and
// a shell look for them, the installed application started headless on a
// test card (its start lines in the log), the installed tool run on a
// recording, the dependency list as dpkg-deb shows it, and lintian's verdict
// when lintian is installed.

#include "NmeaWriter.h"
#include "ProcessRun.h"
#include "TestCard.h"

#include "Utility/pmVersion.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Build steps and a starting application can take long, so package runs and the start wait allow
// 240 seconds.
constexpr int kTimeout = 240000;
// The package name CPack gives from the build's version and the amd64 architecture.
const QString kDebName = QStringLiteral("velomo-manager_" VELOMO_APP_VERSION "_amd64.deb");

// An empty result means the program is not on the PATH; the tests use this to skip.
QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace

class TestPackage : public QObject {
    Q_OBJECT

private:
    // Holds "out" for the package and "root" for its unpacked files; it is removed when the test
    // object goes.
    QTemporaryDir m_work;
    QString m_deb;
    QString root() const { return m_work.filePath(QStringLiteral("root")); }
    // Installed paths are relative to /usr in the package, here under the unpacked root.
    QString installed(const QString &relative) const { return root() + QStringLiteral("/usr/") + relative; }

private Q_SLOTS:
    // CPack writes the package into the test's own folder, so a package made
    // by hand in the build folder is neither used nor replaced.
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        // A skip in initTestCase skips every test here, since they all need the built package.
        for (const char *needed : { "cpack", "dpkg-deb" })
            if (tool(needed).isEmpty())
                QSKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(needed))));
        // "-B" sends CPack's output into the test's own folder.
        const ProcessRun cpack = runProcess(tool("cpack"),
                                            { QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
                                              QStringLiteral(VELOMO_BINARY_DIR "/CPackConfig.cmake"),
                                              QStringLiteral("-B"), m_work.filePath(QStringLiteral("out")) },
                                            QProcessEnvironment::systemEnvironment(), kTimeout);
        QVERIFY2(cpack.exitCode == 0, (cpack.out + cpack.err).constData());
        m_deb = m_work.filePath(QStringLiteral("out/") + kDebName);
        QVERIFY2(QFile::exists(m_deb), qPrintable(m_deb));
        // dpkg-deb -x only extracts files; it runs no maintainer scripts and needs no root.
        const ProcessRun unpack = runProcess(tool("dpkg-deb"), { QStringLiteral("-x"), m_deb, root() });
        QVERIFY2(unpack.exitCode == 0, unpack.err.constData());
        qInfo("%s: %lld bytes", qPrintable(kDebName), QFileInfo(m_deb).size());
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        // Paths relative to usr/; each one is also its row's name in the test log.
        for (const char *path :
             { "bin/velomo-manager", "bin/velomo-tool", "share/applications/com.korvel.velomomanager.desktop",
               "share/metainfo/com.korvel.velomomanager.metainfo.xml",
               "share/icons/hicolor/256x256/apps/velomo-manager.png", "share/man/man1/velomo-manager.1.gz",
               "share/man/man1/velomo-tool.1.gz", "share/bash-completion/completions/velomo-tool",
               "share/doc/velomo-manager/copyright", "share/doc/velomo-manager/changelog.gz" })
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void files()
    {
        QFETCH(QString, path);
        // isFile is false for a missing path and for a directory.
        QVERIFY2(QFileInfo(installed(path)).isFile(), qPrintable(path));
    }

    void metainfoIsValid()
    {
        if (tool("appstreamcli").isEmpty())
            QSKIP("appstreamcli is not installed (appstream)");
        // "--no-net" keeps validation off the network, so URLs in the metadata are not fetched.
        const ProcessRun validate =
            runProcess(tool("appstreamcli"),
                       { QStringLiteral("validate"), QStringLiteral("--no-net"),
                         installed(QStringLiteral("share/metainfo/com.korvel.velomomanager.metainfo.xml")) });
        QVERIFY2(validate.exitCode == 0, (validate.out + validate.err).constData());
    }

    // man reads the compressed pages and finds nothing to warn about.
    void manualPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("velomo-manager") << QStringLiteral("velomo-manager");
        QTest::newRow("velomo-tool") << QStringLiteral("velomo-tool");
    }
    void manualPages()
    {
        QFETCH(QString, name);
        if (tool("man").isEmpty())
            QSKIP("man is not installed (man-db)");
        // A fixed width and locale make man format the same way on every machine.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // "-l" reads the given file rather than searching the manual path; "--warnings" makes the
        // formatter report problems on stderr, which must stay empty.
        const ProcessRun page = runProcess(tool("man"),
                                           { QStringLiteral("--warnings"), QStringLiteral("-l"),
                                             installed(QStringLiteral("share/man/man1/%1.1.gz").arg(name)) },
                                           env);
        QCOMPARE(page.exitCode, 0);
        QVERIFY2(page.err.trimmed().isEmpty(), page.err.constData());
        // The page header carries the uppercased name with its section, for example
        // "VELOMO-TOOL(1)".
        QVERIFY(page.out.contains(name.toUpper().toUtf8() + "(1)"));
        QVERIFY(page.out.contains("Velomo Manager " VELOMO_APP_VERSION));
    }

    void installedToolReadsARecording()
    {
        TestCard card;
        const QString recording =
            card.addRecording(QStringLiteral("DCIM/MOVIE/FILE0001.MP4"), TestCard::video(QStringLiteral("h264.mp4")),
                              TestCard::at(QDate(2026, 5, 1)), 3);
        QVERIFY(!recording.isEmpty());
        const QString velomoTool = installed(QStringLiteral("bin/velomo-tool"));
        const ProcessRun version = runProcess(velomoTool, { QStringLiteral("--version") });
        // The version line must match exactly, trailing newline included.
        QCOMPARE(version.out, QByteArray("velomo-tool " VELOMO_APP_VERSION "\n"));
        // The telemetry command prints JSON; this recording's telemetry must come from its log,
        // with GPS and at least one sample.
        const ProcessRun telemetry = runProcess(velomoTool, { QStringLiteral("telemetry"), recording });
        QVERIFY2(telemetry.exitCode == 0, telemetry.err.constData());
        const QJsonObject json = QJsonDocument::fromJson(telemetry.out).object();
        QCOMPARE(json.value(QStringLiteral("telemetrySource")).toString(), QStringLiteral("log"));
        QVERIFY(json.value(QStringLiteral("gps")).toBool());
        QVERIFY(!json.value(QStringLiteral("samples")).toArray().isEmpty());
    }

    void installedApplicationStartsOnACard()
    {
        TestCard card;
        QVERIFY(!card.addRecording(QStringLiteral("DCIM/MOVIE/FILE0001.MP4"),
                                   TestCard::video(QStringLiteral("h264.mp4")), TestCard::at(QDate(2026, 5, 1)), 3)
                     .isEmpty());
        // A fresh home keeps the user's settings and log apart; Documents must exist because the
        // log is written there.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // With these unset, the application falls back to paths under the new HOME, where the test
        // looks for the log.
        for (const char *name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "VELOMO_LOG_FILE" })
            env.remove(QString::fromLatin1(name));
        // The offscreen platform lets the application start with no display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Nothing answers there: the internet check fails at once.
        env.insert(QStringLiteral("VELOMO_MAP_CHECK_URL"), QStringLiteral("http://127.0.0.1:9/"));

        QProcess app;
        app.setProcessEnvironment(env);
        // Merged channels let the failure message below show stdout and stderr together.
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(installed(QStringLiteral("bin/velomo-manager")), { card.root() });
        QVERIFY(app.waitForStarted(kTimeout));
        const QString log = home.filePath(QStringLiteral("Documents/VelomoManagerLog_mac.txt"));
        const QList<QByteArray> startLines { "-- Start Video Player! - AppDelegate.", "Version : " VELOMO_APP_VERSION,
                                             "AppDelegate::buildVideoLibrary - Start! - " + card.root().toUtf8(),
                                             "AppDelegate::buildVideoLibrary - found video count = 1" };
        // Re-reads the whole log on each poll. It is true only when all four start lines are
        // there; an unreadable or missing log gives false.
        const auto started = [&] {
            QFile file(log);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = file.readAll();
            return std::all_of(startLines.begin(), startLines.end(),
                               [&](const QByteArray &line) { return text.contains(line); });
        };
        // Waiting also ends when the application exits early, so a crash does not cost the full
        // timeout.
        QTRY_VERIFY_WITH_TIMEOUT(started() || app.state() == QProcess::NotRunning, kTimeout);
        // The state is taken before the kill, since afterwards it is never Running.
        const bool running = app.state() == QProcess::Running;
        app.kill();
        app.waitForFinished(kTimeout);
        QVERIFY2(running, app.readAll().constData());
        // Checked again because the wait can also end on timeout with the application still
        // running.
        QVERIFY(started());
    }

    // The libraries the programs link and the GStreamer plug-ins, never a
    // development package.
    void dependencies()
    {
        const ProcessRun info =
            runProcess(tool("dpkg-deb"), { QStringLiteral("-f"), m_deb, QStringLiteral("Depends") });
        QCOMPARE(info.exitCode, 0);
        const QString depends = QString::fromUtf8(info.out).trimmed();
        qInfo("Depends: %s", qPrintable(depends));
        QStringList names;
        // Splitting on commas and on '|' alternatives, then keeping the text before the first
        // space, drops version constraints: "libc6 (>= 2.34), libqt6core6" gives "libc6" and
        // "libqt6core6".
        for (const QString &entry : depends.split(QRegularExpression(QStringLiteral("\\s*[,|]\\s*"))))
            names.append(entry.section(QLatin1Char(' '), 0, 0));
        for (const char *needed :
             { "libqt6core6", "libqt6widgets6", "libqt6multimedia6", "libqt6webenginewidgets6", "libc6", "libstdc++6",
               "gstreamer1.0-libav", "gstreamer1.0-plugins-good", "gstreamer1.0-plugins-bad" })
            QVERIFY2(names.contains(QString::fromLatin1(needed)), needed);
        for (const QString &name : names)
            QVERIFY2(!name.endsWith(QLatin1String("-dev")), qPrintable(name));

        // "-I" prints the control file, whose fields are matched line by line.
        const ProcessRun control = runProcess(tool("dpkg-deb"), { QStringLiteral("-I"), m_deb });
        QVERIFY(control.out.contains("Package: velomo-manager\n"));
        QVERIFY(control.out.contains("Version: " VELOMO_APP_VERSION "\n"));
        QVERIFY(control.out.contains("Architecture: amd64\n"));
    }

    // Errors fail the test; warnings and notes are listed in its output.
    void lintian()
    {
        if (tool("lintian").isEmpty())
            QSKIP("lintian is not installed");
        const ProcessRun run = runProcess(tool("lintian"), { QStringLiteral("--no-tag-display-limit"), m_deb },
                                          QProcessEnvironment::systemEnvironment(), kTimeout);
        // Only a negative code fails here; lintian's own exit status is not judged, only its error
        // lines.
        QVERIFY2(run.exitCode >= 0, run.err.constData());
        qInfo("lintian:\n%s", (run.out + run.err).constData());
        const QStringList errors =
            QString::fromUtf8(run.out).split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^E: ")));
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    }
};

// Only command-line programs are run from here, so a core application is enough.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
