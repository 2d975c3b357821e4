#pragma once
// Shared by the panel tests: a fixed non-UTC time zone, a log of posted
// notifications, and test skins holding every image the panels draw, at the
// shipped sizes, each a solid colour that tells the skins apart.

#include "TestSkin.h"
#include "Utility/NotificationCenter.h"

#include <QApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTest>

// India (+05:30, no daylight saving): local midnight is not UTC midnight.
// Must run before the application object exists.
void pmUseTestTimeZone();

#define VELOMO_PANEL_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        pmUseTestTimeZone();                                                                                           \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// Records every post of the given names, in order.
class NotificationLog : public QObject {
public:
    explicit NotificationLog(const QStringList &names);
    int count(const QString &name) const;
    QList<Notification> named(const QString &name) const;
    void clear() { posts.clear(); }

    QList<Notification> posts;
};

// Colour of image `name` in the test skin of variant `variant` (0 or 1).
QColor panelImageColor(const QString &name, int variant);

// Adds every panel image to `skin` in the colours of `variant`.
void addPanelImages(TestSkin &skin, int variant);

// Installs a new test skin of `variant` (it becomes the current skin).
bool installPanelSkin(TestSkin &skin, int variant);

// The colour at `point` of the widget as drawn now.
QColor pixelAt(QWidget *widget, QPoint point);
