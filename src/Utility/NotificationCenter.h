#pragma once
// The process-wide, synchronous, in-process notification centre by which the
// skinned controls and the panels talk to their owners.
//
// post() calls every handler registered for the name, on the posting thread,
// before it returns, in the order the handlers were added. The handlers called
// are those registered when the post began; one removed meanwhile is skipped,
// one added meanwhile is first called by the next post. A handler may post.
// An observer object that is destroyed is removed automatically.

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    // Registers `handler` for `name` (any sender) on behalf of `observer`.
    void addObserver(QObject *observer, const QString &name, Handler handler);
    // Removes the observer's registrations for `name`, or for every name when
    // `name` is empty.
    void removeObserver(const QObject *observer, const QString &name = QString());
    void post(const QString &name, const QVariant &object = QVariant(), const QVariantMap &userInfo = QVariantMap());

    NotificationCenter() = default;
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

private:
    struct Entry {
        const QObject *observerKey;
        QPointer<QObject> observer;
        QString name;
        Handler handler;
        bool active = true; // guarded by m_mutex
    };

    bool isActive(const Entry &entry);

    QMutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
    QSet<const QObject *> m_watched; // observers whose destruction is watched
    QObject m_context;
};

// "<ClassName: 0xADDRESS>": the identity text of an object, unique within the
// process while the object lives.
QString pmIdentityText(const QObject *object);
