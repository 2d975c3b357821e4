/*
 * Tests NotificationCenter: handlers registered per observer and name run in the order they were
 * added and receive the posted object and userInfo. Removing an observer works for one name or for
 * all names, and changes made during a post take effect from the next post. Handlers of destroyed
 * observers are skipped even if removeObserver was never called. The file also checks
 * pmIdentityText and the Notify name constants.
 */
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"

#include <QTest>
#include <memory>

class TestNotifications : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void handlersRunInOrderWithPayload()
    {
        NotificationCenter nc;
        QObject a, b;
        QStringList calls;
        nc.addObserver(&a, "n", [&](const Notification &n) {
            // The posted object 5 and userInfo {K: v} give "a:5:v".
            calls << "a:" + n.object.toString() + ":" + n.userInfo.value("K").toString();
        });
        nc.addObserver(&b, "n", [&](const Notification &) { calls << "b"; });
        // Registered under another name, so it must not run when "n" is posted.
        nc.addObserver(&b, "other", [&](const Notification &) { calls << "other"; });
        nc.post("n", 5, { { "K", "v" } });
        QCOMPARE(calls, QStringList({ "a:5:v", "b" }));
    }

    void removeForOneNameOrAll()
    {
        NotificationCenter nc;
        QObject a;
        int first = 0, second = 0;
        nc.addObserver(&a, "one", [&](const Notification &) { ++first; });
        nc.addObserver(&a, "two", [&](const Notification &) { ++second; });
        // Only the "one" registration is removed; removeObserver(&a) below then drops all of a's
        // registrations.
        nc.removeObserver(&a, "one");
        nc.post("one");
        nc.post("two");
        QCOMPARE(first, 0);
        QCOMPARE(second, 1);
        nc.removeObserver(&a);
        nc.post("two");
        QCOMPARE(second, 1);
    }

    void changesDuringAPost()
    {
        NotificationCenter nc;
        QObject a, b, c;
        QStringList calls;
        // a removes b and adds c: b is not called, c only from the next post.
        nc.addObserver(&a, "n", [&](const Notification &) {
            calls << "a";
            nc.removeObserver(&b);
            nc.addObserver(&c, "n", [&](const Notification &) { calls << "c"; });
        });
        nc.addObserver(&b, "n", [&](const Notification &) { calls << "b"; });
        nc.post("n");
        QCOMPARE(calls, QStringList({ "a" }));
        calls.clear();
        nc.removeObserver(&a);
        nc.post("n");
        QCOMPARE(calls, QStringList({ "c" }));
    }

    void handlerRemovesItselfAndPostsAgain()
    {
        NotificationCenter nc;
        QObject a;
        QStringList calls;
        // The handler removes its own registration and posts inside a post. A second post of
        // "first" then finds no handler, so "first" appears only once.
        nc.addObserver(&a, "first", [&](const Notification &) {
            calls << "first";
            nc.removeObserver(&a, "first");
            nc.post("second");
        });
        nc.addObserver(&a, "second", [&](const Notification &) { calls << "second"; });
        nc.post("first");
        nc.post("first");
        QCOMPARE(calls, QStringList({ "first", "second" }));
    }

    void destroyedObserverIsNeverCalled()
    {
        NotificationCenter nc;
        int calls = 0;
        auto observer = std::make_unique<QObject>();
        nc.addObserver(observer.get(), "n", [&](const Notification &) { ++calls; });
        // The observer is destroyed without being removed, and its handler must still never run.
        observer.reset();
        nc.post("n");
        QCOMPARE(calls, 0);

        // Destroyed by an earlier handler of the same post.
        auto victim = std::make_unique<QObject>();
        QObject killer;
        // killer is added first, so its handler runs first and destroys victim. victim's handler
        // must then be skipped within the same post.
        nc.addObserver(&killer, "m", [&](const Notification &) { victim.reset(); });
        nc.addObserver(victim.get(), "m", [&](const Notification &) { ++calls; });
        nc.post("m");
        QCOMPARE(calls, 0);
    }

    void identityTextsTellSendersApart()
    {
        QObject one, two;
        // An identity text has the form "<QObject: 0x…>". It is the same on each call for one
        // object and different for another object.
        const QString id1 = pmIdentityText(&one);
        QVERIFY(id1.startsWith("<QObject: 0x"));
        QVERIFY(id1.endsWith(">"));
        QCOMPARE(pmIdentityText(&one), id1);
        QVERIFY(pmIdentityText(&two) != id1);

        // A receiver acts only on notes whose parent identity is its own.
        NotificationCenter nc;
        int mine = 0;
        nc.addObserver(&one, "n", [&](const Notification &n) {
            if (n.userInfo.value(Notify::kParentWindow).toString() == id1)
                ++mine;
        });
        // Carries the other object's identity, so the handler ignores it.
        nc.post("n", 0, { { Notify::kParentWindow, pmIdentityText(&two) } });
        nc.post("n", 0, { { Notify::kParentWindow, id1 } });
        QCOMPARE(mine, 1);
    }

    void namesCarryTheApplicationPrefix()
    {
        // Names are strings with the application prefix; PlayBarFullScreen is an enum value.
        QCOMPARE(Notify::VideoEndNotification, QString("com.korvel.velomomanager:VideoEndNotification"));
        QCOMPARE(Notify::VideoFileIsRemoved, QString("com.korvel.velomomanager:VideoFileIsRemoved"));
        QCOMPARE(int(Notify::PlayBarFullScreen), 10);
    }
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
