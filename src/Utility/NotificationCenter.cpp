/*
 * Registrations are shared entries in one list guarded by m_mutex. post copies the entries for a
 * name under the lock, then calls their handlers with the lock released, so a handler may post,
 * add or remove. Removal clears an entry's active flag before erasing it, so a post already
 * holding a copy skips it. Each non-null observer gets one destroyed connection, which drops all
 * its entries.
 */
#include "Utility/NotificationCenter.h"

#include <QMetaObject>
#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    auto entry = std::make_shared<Entry>();
    // The raw address still matches removeObserver calls after the object is gone, while the
    // QPointer tells isActive whether the object lives.
    entry->observerKey = observer;
    entry->observer = observer;
    entry->name = name;
    entry->handler = std::move(handler);
    {
        QMutexLocker lock(&m_mutex);
        m_entries.push_back(entry);
    }
    // A null observer is never watched; its entries stay until removeObserver is called with a
    // null observer.
    if (!observer)
        return;
    bool watched;
    {
        QMutexLocker lock(&m_mutex);
        // Only an object's first registration connects to its destruction.
        watched = m_watched.contains(observer);
        m_watched.insert(observer);
    }
    // One connection per object removes every registration it still holds
    // when it dies; m_context cuts the connection if the centre goes first.
    if (!watched) {
        QObject::connect(
            observer, &QObject::destroyed, &m_context,
            [this, observer] {
            removeObserver(observer);
            QMutexLocker lock(&m_mutex);
            m_watched.remove(observer);
            },
            Qt::DirectConnection);
    }
}

void NotificationCenter::removeObserver(const QObject *observer, const QString &name)
{
    QMutexLocker lock(&m_mutex);
    auto matches = [&](const std::shared_ptr<Entry> &e) {
        return e->observerKey == observer && (name.isEmpty() || e->name == name);
    };
    for (auto &e : m_entries)
        if (matches(e))
            e->active = false;
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), matches), m_entries.end());
}

bool NotificationCenter::isActive(const Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    return entry.active && (!entry.observerKey || !entry.observer.isNull());
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    std::vector<std::shared_ptr<Entry>> receivers;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &e : m_entries)
            if (e->name == name)
                receivers.push_back(e);
    }
    const Notification note { name, object, userInfo };
    for (const auto &e : receivers) {
        // The lock is retaken just before each call, so an entry removed by an earlier handler of
        // the same post is not called.
        if (isActive(*e))
            e->handler(note);
    }
}

QString pmIdentityText(const QObject *object)
{
    if (!object)
        return QString();
    return QStringLiteral("<%1: 0x%2>")
        .arg(QString::fromLatin1(object->metaObject()->className()))
        .arg(quintptr(object), 0, 16);
}
