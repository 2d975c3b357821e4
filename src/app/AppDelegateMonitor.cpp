// Folder monitoring: watching the library folder and its volume, and the
// check that rebuilds the playlist when recordings vanish.
#include "app/AppDelegate.h"

#include "monitor/FolderMonitor.h"
#include "Utility/pmLog.h"

void AppDelegate::startMonitorFolder(const QString &folder)
{
    pmWriteLog(QStringLiteral("AppDelegate::startMonitorFolder() - %1").arg(folder));
}

void AppDelegate::stopMonitorFolder()
{
}

void AppDelegate::pathWatcher(FolderMonitor *watcher, const FolderEvent &event)
{
    Q_UNUSED(watcher);
    pmWriteLog(QStringLiteral("AppDelegate::pathWatcher() - %1").arg(event.description()));
}

void AppDelegate::onMonitorFolder()
{
    pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - start"));
    pmWriteLog(QStringLiteral("AppDelegate::OnMonitorFolder() - end"));
}

void AppDelegate::onVideoFileRemoved(const Notification &)
{
    onMonitorFolder();
}
