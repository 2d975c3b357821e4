// `cmake --install` of this build into a temporary DESTDIR: both programs,
// a valid launcher entry and the theme's icons land where a desktop looks
// for them, and the installed application starts (offscreen, in a temporary
// HOME) and logs its version.
#include "Utility/pmVersion.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two minutes, shared by the install, the validator, the start of the application and the wait for
// its log.
constexpr int kTimeout = 120000;
const QString kPrefix = QStringLiteral("/usr");

} // namespace

class TestInstall : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_destDir;
    QString installed(const QString &relative) const
    {
        // Drops the prefix's leading slash so the path nests under the staging directory, e.g.
        // "bin/velomo-tool" becomes <dest>/usr/bin/velomo-tool.
        return m_destDir.filePath(kPrefix.mid(1) + QLatin1Char('/') + relative);
    }

private Q_SLOTS:
    // Runs once before every other slot, which all read the files this one install stages; if it
    // fails, QtTest runs none of them.
    void initTestCase()
    {
        QVERIFY(m_destDir.isValid());
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With DESTDIR set, cmake stages the files under the temporary directory while their paths
        // still follow the /usr prefix.
        env.insert(QStringLiteral("DESTDIR"), m_destDir.path());
        install.setProcessEnvironment(env);
        // Merged channels let the single readAll in the failure message carry both stdout and
        // stderr.
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(
            QStringLiteral("cmake"),
            { QStringLiteral("--install"), QStringLiteral(VELOMO_BINARY_DIR), QStringLiteral("--prefix"), kPrefix });
        QVERIFY(install.waitForFinished(kTimeout));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    }

    void programs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("application") << QStringLiteral("velomo-manager");
        QTest::newRow("command-line tool") << QStringLiteral("velomo-tool");
    }
    void programs()
    {
        QFETCH(QString, name);
        const QFileInfo program(installed(QStringLiteral("bin/") + name));
        QVERIFY2(program.isFile() && program.isExecutable(), qPrintable(program.filePath()));
    }

    void launcherEntry()
    {
        const QString entry = installed(QStringLiteral("share/applications/com.korvel.velomomanager.desktop"));
        QVERIFY(QFile::exists(entry));
        const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validator.isEmpty())
            QSKIP("desktop-file-validate is not installed (desktop-file-utils)");
        QProcess validate;
        validate.setProcessChannelMode(QProcess::MergedChannels);
        validate.start(validator, { entry });
        QVERIFY(validate.waitForFinished(kTimeout));
        // The validator must exit 0 and also print nothing, so warnings fail the test as well as
        // errors.
        QVERIFY2(validate.exitCode() == 0 && validate.readAll().trimmed().isEmpty(), qPrintable(entry));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The newline on each side makes this match a whole line, not the start of a longer value.
        QVERIFY(text.contains("\nCategories=AudioVideo;Video;Player;\n"));
        QVERIFY(text.contains("\nIcon=velomo-manager\n"));
    }

    void icons_data()
    {
        QTest::addColumn<int>("size");
        for (int size : { 32, 48, 64, 128, 256 })
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void icons()
    {
        QFETCH(int, size);
        // Both %1 take the same size, e.g. 48 gives 48x48/apps/velomo-manager.png.
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/velomo-manager.png").arg(size)));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    // The log of the previous run is gone before the new run writes.
    void installedApplicationStartsAndLogsItsVersion()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        // With these unset, the application's standard locations fall back to paths under the
        // temporary HOME.
        for (const char *name : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR" })
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QDir(home.path()).mkpath(QStringLiteral("Videos"));
        const QString log = home.filePath(QStringLiteral("Documents/VelomoManagerLog_mac.txt"));
        {
            // A stale line is written first, so the check at the end can tell whether the new run
            // replaced the old log.
            QFile old(log);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("line of the previous run\n");
        }

        QProcess app;
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(installed(QStringLiteral("bin/velomo-manager")), {});
        QVERIFY(app.waitForStarted(kTimeout));
        const QByteArray version = "Version : " VELOMO_APP_VERSION;
        const auto logged = [&] {
            QFile file(log);
            return file.open(QIODevice::ReadOnly) && file.readAll().contains(version);
        };
        // Also stops as soon as the process exits, so a crash ends the wait early instead of after
        // the full timeout.
        QTRY_VERIFY_WITH_TIMEOUT(logged() || app.state() == QProcess::NotRunning, kTimeout);
        // The state is read before kill, so the verdict tells an early exit from a run that is
        // still going; the output is read only after the process has finished.
        const bool running = app.state() == QProcess::Running;
        app.kill();
        app.waitForFinished(kTimeout);
        QVERIFY2(running, app.readAll().constData());
        QVERIFY(logged());
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The old line being absent shows the run truncated or replaced the log rather than
        // appending to it.
        QVERIFY(!file.readAll().contains("previous run"));
    }
};

// No QApplication is needed here; the launched application gets its offscreen platform from
// QT_QPA_PLATFORM.
QTEST_GUILESS_MAIN(TestInstall)

#include "tst_install.moc"
