#pragma once
// Tells the application when the computer is about to sleep and when it has
// woken, from the login manager on the system bus. While running it holds a
// "delay" sleep inhibitor, so the system waits (for a few seconds at most)
// until the application has paused playback and released it; the inhibitor
// is taken again after waking. Without a system bus or a login manager there
// is one log line and no signals; nothing ever blocks on the bus.

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

class QDBusPendingCallWatcher;

class SleepWatcher : public QObject {
    Q_OBJECT

public:
    // Watches the system bus.
    explicit SleepWatcher(QObject *parent = nullptr);
    // Watches the given bus connection as if it were the system bus.
    explicit SleepWatcher(const QDBusConnection &bus, QObject *parent = nullptr);
    ~SleepWatcher() override;

    // Lets the system go to sleep: call once playback is paused.
    void releaseInhibitor();
    bool holdsInhibitor() const { return m_oInhibitor.isValid(); }

Q_SIGNALS:
    void aboutToSleep();
    void wokeUp();

private Q_SLOTS:
    void xPrepareForSleep(bool start);

private:
    void xTakeInhibitor();
    void xInhibitorReply(QDBusPendingCallWatcher *call);

    QDBusConnection m_oBus;
    QDBusUnixFileDescriptor m_oInhibitor;
    // The reply to the request under way, if any, is still wanted.
    QDBusPendingCallWatcher *m_poRequest = nullptr;
    bool m_bUnavailableLogged = false;
};
