#pragma once
// The controller on the real main window, offscreen, with a recorder in
// place of the map page: what the controller's tests share. Make one after
// the QApplication exists.

#include "MapTestSupport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AppDelegate;
class MainWindow;
class VideoPlayerView;

class ControllerHarness {
public:
    ControllerHarness();
    ~ControllerHarness();

    MainWindow *window() const { return m_window.get(); }
    AppDelegate *app() const { return m_app.get(); }
    VideoPlayerView *front() const;
    VideoPlayerView *rear() const;
    // The scripts the map panel sent to its page.
    ScriptRecorder::Record &scripts() const { return *m_scripts; }
    // Whether the track the map page drew last has points.
    bool trackShown() const;

    // A new controller started as the application starts it, on `folder`;
    // its folder watch reads the mounted volumes from `mountList` when given.
    void launch(const QString &folder, std::function<QStringList()> mountList = {});
    // A double click on a row of the file list, as the user makes it.
    void doubleClickRow(int row) const;
    // The front view plays its opened recording (and the rear view, when
    // one is loaded, shows its picture).
    bool playing() const;
    // The lines written to the log since the harness was made.
    QString log() const;
    // A picture of the window in gallery/ beside the test program.
    bool saveShot(const QString &name) const;

private:
    QString m_logPath;
    std::shared_ptr<ScriptRecorder::Record> m_scripts = std::make_shared<ScriptRecorder::Record>();
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<AppDelegate> m_app;
};
