// Sleep watcher against a stand-in login manager on a private bus (ctest
// runs this program under dbus-run-session, with the system bus address
// pointed at that session's bus): the sleep and wake signals, the delay
// inhibitor taken at start, released on request and taken again after
// waking; and the cases with no bus or no login manager.

#include "Utility/pmLog.h"
#include "monitor/SleepWatcher.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusUnixFileDescriptor>
#include <QFile>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 10000;
// The well-known login manager name and object path, registered by the test on the bus it runs
// under.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");

} // namespace

// Answers Inhibit with the write end of a pipe and watches the read end, so
// it sees when every copy of the handed-out descriptor has been closed.
class FakeLoginManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Arguments of each Inhibit call, in call order.
    QList<QStringList> inhibitCalls;
    // Pipes whose write end is still open somewhere; 0 means every handed-out inhibitor was
    // released.
    int openInhibitors = 0;

    ~FakeLoginManager() override
    {
        // Closes the read end of each pipe still watched, disabling its notifier first.
        for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>()) {
            notifier->setEnabled(false);
            ::close(int(notifier->socket()));
        }
    }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        inhibitCalls << QStringList { what, who, why, mode };
        int ends[2];
        // When no pipe can be made, an invalid descriptor is returned and nothing is counted.
        if (::pipe(ends) != 0)
            return QDBusUnixFileDescriptor();
        ++openInhibitors;
        auto *notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier] {
            char byte;
            // The read end wakes on data or end of file; data is ignored, while a read of 0 or an
            // error means every copy of the write end is closed.
            if (::read(int(notifier->socket()), &byte, 1) > 0)
                return;
            --openInhibitors;
            notifier->setEnabled(false);
            ::close(int(notifier->socket()));
            notifier->deleteLater();
        });
        // QDBusUnixFileDescriptor keeps its own duplicate, so the original write end is closed
        // here and only the copy sent to the caller stays open.
        QDBusUnixFileDescriptor handed(ends[1]);
        ::close(ends[1]);
        return handed;
    }

Q_SIGNALS:
    void PrepareForSleep(bool start);
};

class TestSleepWatcher : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_logPath;

    QStringList logLines() const
    {
        QFile file(m_logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // Non-empty lines only; an absent log gives an empty list.
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"),
                 "run under dbus-run-session with DBUS_SYSTEM_BUS_ADDRESS set to its bus (ctest does)");
        m_logPath = m_dir.filePath(QStringLiteral("log.txt"));
        pmRedirectLog(m_logPath);
    }

    void init() { QFile::remove(m_logPath); }

    void sleepAndWake()
    {
        // A separate named connection plays the login manager, apart from the connection the
        // watcher uses.
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("fake-login"));
        FakeLoginManager manager;
        // Slots and signals are exported so Inhibit can be called and PrepareForSleep reaches the
        // watcher.
        QVERIFY(
            bus.registerObject(kPath, &manager, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY2(bus.registerService(kService), qPrintable(bus.lastError().message()));

        SleepWatcher watcher;
        QSignalSpy sleeps(&watcher, &SleepWatcher::aboutToSleep);
        QSignalSpy wakes(&watcher, &SleepWatcher::wokeUp);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.holdsInhibitor(), kWaitMs);
        QCOMPARE(manager.inhibitCalls.size(), 1);
        // One delay-mode sleep inhibitor is taken when the watcher starts.
        QCOMPARE(manager.inhibitCalls.first(),
                 (QStringList { "sleep", "Velomo Manager", "Pause playback before sleep", "delay" }));
        QCOMPARE(manager.openInhibitors, 1);

        // The inhibitor holds until the application lets go of it.
        Q_EMIT manager.PrepareForSleep(true);
        QVERIFY(sleeps.wait(kWaitMs));
        QCOMPARE(wakes.size(), 0);
        QVERIFY(watcher.holdsInhibitor());
        // The sleep signal alone does not release the inhibitor.
        QCOMPARE(manager.openInhibitors, 1);
        watcher.releaseInhibitor();
        QVERIFY(!watcher.holdsInhibitor());
        // Releasing closes the watcher's copy, so the pipe reaches end of file and the count
        // drops.
        QTRY_COMPARE_WITH_TIMEOUT(manager.openInhibitors, 0, kWaitMs);

        Q_EMIT manager.PrepareForSleep(false);
        QVERIFY(wakes.wait(kWaitMs));
        QCOMPARE(sleeps.size(), 1);
        // Waking takes a new inhibitor through a second Inhibit call.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.holdsInhibitor(), kWaitMs);
        QCOMPARE(manager.inhibitCalls.size(), 2);
        QCOMPARE(manager.openInhibitors, 1);
        // The normal path writes nothing to the log.
        QVERIFY(logLines().isEmpty());

        // Frees the service name so the "no login manager" row finds none on the same bus.
        bus.unregisterService(kService);
        bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-login"));
    }

    void unavailable_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        // A socket path inside the temporary folder where no bus listens.
        QTest::newRow("no bus") << QStringLiteral("unix:path=%1/no-bus").arg(m_dir.path())
                                << QStringLiteral("SleepWatcher - no system bus");
        QTest::newRow("no login manager")
            << qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS") << QStringLiteral("SleepWatcher - no sleep inhibitor");
    }

    void unavailable()
    {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        // One connection name per row, so rows do not share a connection.
        const QString name = QStringLiteral("watched-%1").arg(QTest::currentDataTag());
        {
            // The watcher lives in an inner scope so it is destroyed before its connection is
            // dropped.
            SleepWatcher watcher(QDBusConnection::connectToBus(address, name));
            QSignalSpy sleeps(&watcher, &SleepWatcher::aboutToSleep);
            // Exactly one log line saying why no inhibitor was taken.
            QTRY_COMPARE_WITH_TIMEOUT(logLines().size(), 1, kWaitMs);
            QVERIFY2(logLines().first().contains(logged), qPrintable(logLines().first()));
            QVERIFY(!watcher.holdsInhibitor());
            // Releasing with none held is accepted and emits no sleep signal.
            watcher.releaseInhibitor();
            QCOMPARE(sleeps.size(), 0);
        }
        QDBusConnection::disconnectFromBus(name);
    }
};

QTEST_GUILESS_MAIN(TestSleepWatcher)
#include "tst_sleep_watcher.moc"
