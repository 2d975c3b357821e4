/*
 * Builds the real main window, swaps the map view's page channel for a ScriptRecorder that appends
 * into the shared m_scripts record, shows the window and waits until it is exposed, with the log
 * redirected to a temporary file. Each launch destroys the previous AppDelegate and builds a new
 * one on the same window. The queries front, rear and playing go through that delegate and return
 * null or false before the first launch. Destruction releases the delegate before the window, then
 * ends the log redirect and deletes the file.
 */
#include "ControllerHarness.h"
#include "MainWindowTestKit.h"

#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/FileListBox.h"
#include "map/MapView.h"
#include "panels/FileListView.h"
#include "player/VideoPlayerView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <utility>

// The file name carries the process id, so test programs running side by side never write the same
// log; removing it first means log() returns only this harness's lines.
ControllerHarness::ControllerHarness()
    : m_logPath(
        QDir::temp().filePath(QStringLiteral("velomo-controller-%1.log").arg(QCoreApplication::applicationPid())))
{
    QFile::remove(m_logPath);
    pmRedirectLog(m_logPath);
    m_window = std::make_unique<MainWindow>();
    // The recorder shares ownership of m_scripts, so scripts() and trackShown() see every call the
    // map panel sends.
    m_window->mapView()->setPageChannel(std::make_unique<ScriptRecorder>(m_scripts));
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the main window was not exposed");
}

ControllerHarness::~ControllerHarness()
{
    // The delegate was built with a pointer to the window, so it goes first while that window
    // still exists.
    m_app.reset();
    m_window.reset();
    pmRedirectLog(QString());
    QFile::remove(m_logPath);
}

VideoPlayerView *ControllerHarness::front() const
{
    return m_app ? m_app->videoPlayView() : nullptr;
}

VideoPlayerView *ControllerHarness::rear() const
{
    return m_app ? m_app->videoPlayView2() : nullptr;
}

void ControllerHarness::launch(const QString &folder, std::function<QStringList()> mountList)
{
    // The old controller is destroyed before the new one is constructed, so two never exist at the
    // same time.
    m_app.reset();
    m_app = std::make_unique<AppDelegate>(m_window.get(), folder);
    if (mountList)
        m_app->setMountList(std::move(mountList));
    m_app->applicationDidFinishLaunching();
}

void ControllerHarness::doubleClickRow(int row) const
{
    FileListBox *list = m_window->fileListView()->fileListBox();
    // The item rect is flipped against the list's height with pmFlipRect before its centre is
    // double-clicked.
    QTest::mouseDClick(list, Qt::LeftButton, {}, pmFlipRect(list->getItemRect(row), list->height()).center());
}

// Counts addPathPoint calls since the previous drawPath(); each drawPath() sets the result from
// that count and resets it. Example: addPathPoint, addPathPoint, drawPath(), drawPath() gives
// false, because the last draw had no points before it. With no drawPath() at all the result is
// false.
bool ControllerHarness::trackShown() const
{
    int points = 0;
    bool shown = false;
    for (const QString &call : m_scripts->calls) {
        if (call.startsWith(QLatin1String("addPathPoint")))
            ++points;
        else if (call == QLatin1String("drawPath()"))
            shown = std::exchange(points, 0) > 0;
    }
    return shown;
}

bool ControllerHarness::playing() const
{
    // With no rear view this part counts as satisfied; otherwise the rear view needs a non-empty
    // picture frame.
    const bool rearShown = !rear() || !rear()->pictureFrame().isEmpty();
    return front() && !m_app->isVideoLoading() && m_app->getState() == VideoPlayerView::StatePlaying && rearShown;
}

QString ControllerHarness::log() const
{
    QFile file(m_logPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool ControllerHarness::saveShot(const QString &name) const
{
    return saveToGallery(*m_window, name);
}
