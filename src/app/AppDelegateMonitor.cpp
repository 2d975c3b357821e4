// Folder monitoring: watching the library folder and its volume, and the
// check that rebuilds the playlist when recordings vanish.
#include "app/AppDelegate.h"

#include "Utility/pmLog.h"
#include "WaitingWindow/WaitingWindow.h"
#include "library/pmFile.h"
#include "monitor/FolderMonitor.h"
#include "monitor/FolderSnapshot.h"
#include "panels/CalendarView.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Modal dialogs, menus and the waiting window hold the watcher's checks
// back; this runs a held-back check once one of them has gone.
class HeldCheckResumer : public QObject {
public:
    // Parented to the monitor, so it is destroyed with the monitor and never outlives the pointer
    // it keeps.
    explicit HeldCheckResumer(FolderMonitor *monitor)
        : QObject(monitor)
        , m_monitor(monitor)
    {
        // An application-wide filter, so the Hide event of every window and dialog passes through
        // eventFilter below.
        qApp->installEventFilter(this);
    }

protected:
    // Only watches and always returns false, so every event still reaches its own target.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A check is handed on only when one is pending and the widget or window hiding is a
        // top-level window. Hiding child widgets never triggers delivery.
        if (event->type() == QEvent::Hide && m_monitor->isCheckPending() && isWindow(watched)) {
            // Queued: the window still counts as open while it is hiding.
            QMetaObject::invokeMethod(m_monitor, &FolderMonitor::deliverPending, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Widgets answer by QWidget::isWindow; other objects count as windows only when they are
    // QWindow objects.
    static bool isWindow(QObject *object)
    {
        if (object->isWidgetType())
            return static_cast<QWidget *>(object)->isWindow();
        return object->isWindowType();
    }

    FolderMonitor *m_monitor;
};

// Given to the monitor as its delivery blocker: true while a modal widget, a popup menu or the
// waiting window is shown.
bool deliveriesBlocked()
{
    return QApplication::activeModalWidget() || QApplication::activePopupWidget() || pmIsWaitShown();
}

} // namespace

// Kept in the delegate so that a monitor made later by startMonitorFolder also gets it. An empty
// function is stored but not passed to an existing monitor.
void AppDelegate::setMountList(std::function<QStringList()> mountList)
{
    m_mountList = std::move(mountList);
    if (_events && m_mountList)
        _events->setMountList(m_mountList);
}

void AppDelegate::startMonitorFolder(const QString &folder, const QStringList &subFolders)
{
    pmWriteLog(QStringLiteral("AppDelegate::startMonitorFolder() - %1").arg(folder));
    // The monitor, its resumer and the signal connection are made only on the first call. Later
    // calls reuse them and only restart the watch.
    if (!_events) {
        _events = new FolderMonitor(this);
        if (m_mountList)
            _events->setMountList(m_mountList);
        _events->setDeliveryBlocker(deliveriesBlocked);
        new HeldCheckResumer(_events);
        connect(_events, &FolderMonitor::pathEvent, this,
                [this](const FolderEvent &event) { pathWatcher(_events, event); });
    }
    _events->startMonitorFolder(folder, subFolders);
}

void AppDelegate::stopMonitorFolder()
{
    if (_events)
        _events->stopMonitorFolder();
}

void AppDelegate::pathWatcher(FolderMonitor *watcher, const FolderEvent &event)
{
    Q_UNUSED(watcher);
    pmWriteLog(QStringLiteral("AppDelegate::pathWatcher() - %1").arg(event.description()));
    QString message;
    // Compared for equality, so a root change or unmount carrying other bits too is judged only by
    // the removal and rename bits below.
    if (event.flags == FolderEventRootChanged || event.flags == FolderEventUnmount)
        message = QStringLiteral("Folder is removed or unmounted - %1");
    else if (event.flags & (FolderEventItemRemoved | FolderEventItemRenamed))
        message = QStringLiteral("Folder is removed or rename - %1");
    else
        return; // additions and edits: the library is rebuilt only on request
    pmWriteLog(message.arg(event.path));
    onMonitorFolder();
}

// The flag only logs a re-entry; it does not stop a second check from running.
void AppDelegate::onMonitorFolder()
{
    if (m_bCheckFolder)
        pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - Rentry, it is checking..."));
    m_bCheckFolder = true;
    pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - start"));
    // Nothing is done when the playlist is empty or every file in it still exists.
    if (mPlaylist.count() > 0 && !isAllMediaExist()) {
        pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - Ready to VideoLibIsReady()"));
        // Playback is paused first so that no player keeps reading a file that is gone while the
        // library and playlist are rebuilt.
        pausePlayback();
        dropVanishedRecordings();
        calendarView->VideoLibIsReady();
        pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - Ready to CheckLastVideoDate"));
        // The file checks (the newest day left, the recordings still there)
        // run off the GUI thread under the turning waiting window; the
        // panels take the result afterwards.
        const QList<AMediaFile> sorted = mVideoLib.sortByFileDate();
        PlaylistFilter filter = currentFilter();
        QDate newest;
        Playlist rebuilt;
        // newest, filter and rebuilt are captured by reference: filled inside the work and read
        // after the call.
        pmRunWithWait([&] {
            if (m_folderCheckProbe)
                m_folderCheckProbe();
            // An invalid date means no accepted day is left; the filter then keeps the day it
            // already had.
            newest = Playlist::lastVideoDate(sorted, CalendarView::acceptsDay);
            if (newest.isValid())
                filter.selectedDay = newest;
            pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - Ready to RebuildPlayList"));
            rebuilt.rebuildPlaylist(sorted, filter);
        });
        if (newest.isValid())
            calendarView->SetActivateDay(newest.year(), newest.month(), newest.day());
        // The prepared list is passed in, so the GUI thread does not rebuild the playlist a second
        // time.
        rebuildPlaylist(&rebuilt);
    }
    m_bCheckFolder = false;
    pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - end"));
}

// The library is replaced only when at least one file was dropped. When every file still exists,
// it is left untouched.
void AppDelegate::dropVanishedRecordings()
{
    QList<AMediaFile> kept;
    for (const AMediaFile &media : mVideoLib.videoLib()) {
        if (pmFileExists(media.path()))
            kept.append(media);
    }
    if (kept.size() != mVideoLib.videoLib().size())
        mVideoLib.setVideoLib(kept);
}

// The notification's contents are ignored; any removal notice runs the same check as the folder
// watch.
void AppDelegate::onVideoFileRemoved(const Notification &)
{
    onMonitorFolder();
}
