/*
 * Follows the login manager's PrepareForSleep signal and keeps one delay inhibitor, held as the
 * file descriptor that an asynchronous Inhibit call returns. PrepareForSleep(true) emits
 * aboutToSleep, and releaseInhibitor then drops the descriptor. PrepareForSleep(false) emits
 * wokeUp and asks for a new inhibitor. At most one Inhibit request is under way, and m_poRequest
 * marks the one whose reply is still wanted.
 */
#include "SleepWatcher.h"

#include "Utility/pmLog.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

SleepWatcher::SleepWatcher(QObject *parent)
    : SleepWatcher(QDBusConnection::systemBus(), parent)
{
}

SleepWatcher::SleepWatcher(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_oBus(bus)
{
    // Without a bus nothing is connected and no inhibitor is requested. The flag also keeps the
    // reply handler from logging a second time.
    if (!m_oBus.isConnected()) {
        m_bUnavailableLogged = true;
        pmWriteLog(QStringLiteral("SleepWatcher - no system bus (%1), sleep and wake are not watched.")
                       .arg(m_oBus.lastError().message()));
        return;
    }
    // This string-based connection depends on xPrepareForSleep staying a slot with exactly this
    // (bool) signature.
    m_oBus.connect(kService, kPath, kInterface, QStringLiteral("PrepareForSleep"), this, SLOT(xPrepareForSleep(bool)));
    xTakeInhibitor();
}

SleepWatcher::~SleepWatcher() = default;

void SleepWatcher::releaseInhibitor()
{
    // A reply still on its way is dropped when it arrives.
    m_poRequest = nullptr;
    // Dropping the descriptor ends this object's hold on the inhibitor.
    m_oInhibitor = QDBusUnixFileDescriptor();
}

void SleepWatcher::xPrepareForSleep(bool start)
{
    if (start) {
        Q_EMIT aboutToSleep();
    } else {
        Q_EMIT wokeUp();
        xTakeInhibitor();
    }
}

void SleepWatcher::xTakeInhibitor()
{
    // Does nothing while an inhibitor is held or a request is under way, so repeated wake signals
    // never stack inhibitors.
    if (m_oInhibitor.isValid() || m_poRequest)
        return;
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    // Inhibit takes what to block, who blocks, why, and the mode. In "delay" mode sleep is only
    // postponed, not refused.
    message << QStringLiteral("sleep") << QStringLiteral("Velomo Manager")
            << QStringLiteral("Pause playback before sleep") << QStringLiteral("delay");
    m_poRequest = new QDBusPendingCallWatcher(m_oBus.asyncCall(message), this);
    connect(m_poRequest, &QDBusPendingCallWatcher::finished, this, &SleepWatcher::xInhibitorReply);
}

void SleepWatcher::xInhibitorReply(QDBusPendingCallWatcher *call)
{
    // Every finished watcher is deleted, wanted or not. A reply to a request that releaseInhibitor
    // dropped is discarded, and no inhibitor is held until the next wake.
    call->deleteLater();
    if (call != m_poRequest)
        return;
    m_poRequest = nullptr;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *call;
    if (reply.isError()) {
        // The failure is logged only once per object, however often waking asks again.
        if (!m_bUnavailableLogged) {
            m_bUnavailableLogged = true;
            pmWriteLog(
                QStringLiteral("SleepWatcher - no sleep inhibitor from the login manager (%1), sleep is not delayed.")
                    .arg(reply.error().message()));
        }
        return;
    }
    m_oInhibitor = reply.value();
}
