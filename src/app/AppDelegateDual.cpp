// Two cameras: the front/rear pairs of the playlist, the second video area
// and stepping through the playlist by pairs.
#include "app/AppDelegate.h"

#include "panels/ToolbarView.h"
#include "player/PlayerPair.h"
#include "Utility/pmLog.h"

bool AppDelegate::checkDualCameraFolder()
{
    pmWriteLog(QStringLiteral("AppDelegate::checkDualCameraFolder"));
    return false;
}

void AppDelegate::enable2VideoWindow(bool flag)
{
    pmWriteLog(QStringLiteral("AppDelegate::enable2VideoWindow = %1").arg(int(flag)));
}

bool AppDelegate::has2Videos()
{
    return m_players->has2Videos();
}

void AppDelegate::setCurPlaylistIndex2(int index, bool autoPlay)
{
    Q_UNUSED(autoPlay);
    m_players->releaseRear();
    m_currectasset2.clear();
    m_nCurPlayIndex2 = index;
}

void AppDelegate::dualSelectFile(int index)
{
    setCurPlaylistIndex(index, true);
}

bool AppDelegate::dualNextFile(bool forward, bool wrap)
{
    Q_UNUSED(forward);
    Q_UNUSED(wrap);
    return false;
}

void AppDelegate::switchVideoWindow(bool flag)
{
    m_bSwitchVideo = flag;
}

void AppDelegate::onButtonWindowSwitch()
{
    qInfo("AppDelegate - onButtonWindowSwitch()");
}

int AppDelegate::getSwitchButtonPosition()
{
    return ToolbarView::kSwitchButtonDefaultX;
}
