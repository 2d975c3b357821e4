#pragma once
// Shared by the main window tests: the headless web map, a 1920 x 1080
// offscreen screen, and the lines the window writes to the log.

#include "WebMapFixture.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <type_traits>

class QImage;
class QWidget;

// Makes the offscreen platform (the tests' default) offer one 1920 x 1080
// screen instead of its 800 x 600 one. Call before the QApplication exists;
// another platform is left alone.
void useLargeOffscreenScreen(const QTemporaryDir &dir);
// The same with the given screens (virtual desktop coordinates).
void useOffscreenScreens(const QTemporaryDir &dir, const QList<QRect> &screens);

// Sends the log to a file of its own and reads back the layout lines.
class LayoutLog {
public:
    explicit LayoutLog(const QTemporaryDir &dir);
    ~LayoutLog();
    void clear();
    // The "AppDelegate::relayoutContents ()" lines written since clear().
    QStringList lines() const;

private:
    QString m_path;
};

// The window as the screen shows it (the display's own pixels under Xvfb),
// or as it renders itself where the platform cannot grab the screen.
QImage windowShot(QWidget &window);
// Saves windowShot(window) as gallery/<name>.png beside the test program,
// for a person to look at; false when nothing was saved.
bool saveToGallery(QWidget &window, const QString &name);

// The main function of a window test: the headless web map and one large
// offscreen screen, set up before the QApplication exists; the test object
// gets the screen's folder when its constructor takes one.
template <class Test> int runWindowTest(int argc, char *argv[])
{
    QTemporaryDir dir;
    prepareHeadlessWebMap();
    useLargeOffscreenScreen(dir);
    QApplication app(argc, argv);
    if constexpr (std::is_constructible_v<Test, QTemporaryDir &>) {
        Test test(dir);
        return QTest::qExec(&test, argc, argv);
    } else {
        Test test;
        return QTest::qExec(&test, argc, argv);
    }
}
