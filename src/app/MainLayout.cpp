/*
 * Computes the y-up frames of the panels and video containers from a MainLayoutInput. relayout
 * starts from the panels' current frames and lets the screen mode replace some of them. Video full
 * screen gives the play bar and the video area the whole layout, map full screen gives the map all
 * of it, and the normal mode places everything through normalLayout. A container that must stay
 * hidden goes to kParkingRect. The free functions at the end fold the calendar and pick the layout
 * size.
 */
#include "app/MainLayout.h"

#include "Utility/pmDraw.h"
#include "panels/PanelSizes.h"

#include <algorithm>

using namespace MainLayoutSizes;

namespace {

// A y-up rectangle whose size does not go below 0.
QRect frame(int x, int y, int width, int height)
{
    return QRect(x, y, std::max(0, width), std::max(0, height));
}

// The toolbar sits against the top edge: it keeps its distance from the top
// when the content area's height changes.
int toolbarY(const MainLayoutInput &in)
{
    // Placed 600 high, a toolbar at y 560 and 30 high leaves a gap of 10; in a content area 700
    // high it goes to 700 - 10 - 30 = 660.
    const int gapToTop = in.placedHeight - (in.toolbar.y() + in.toolbar.height());
    return in.contentHeight - gapToTop - in.toolbar.height();
}

void placeContainers(MainLayoutFrames &out, bool switchVideo, const QRect &large, const QRect &small)
{
    // switchVideo swaps which container gets the large area.
    out.playerView = switchVideo ? small : large;
    out.playerView2 = switchVideo ? large : small;
}

void normalLayout(const MainLayoutInput &in, MainLayoutFrames &out)
{
    const int W = in.width;
    const int H = in.height;
    const int F = in.fileList.width();
    const int P = in.playBar.height();
    const int T = in.toolbar.height();
    const int Cw = in.calendar.width();
    const int Ch = in.calendar.height();
    const int G = in.gsensor.width();

    out.playBar = frame(0, kBottomStrip, W - F, P);
    out.showPlayerView2 = in.dualCamera;

    // With H 664, a toolbar 30 high and a calendar 200 high, the list is 664 - 20 - 30 - 200 = 414
    // high, or 230 with the second video. The calendar then sits directly above it at y FH.
    int FH = H - kTitleBarGiveBack - T - Ch;
    if (in.dualCamera)
        FH -= kSecondVideoHeight;
    out.fileList = frame(W - F, in.fileList.y(), F, FH);

    out.toolbar = frame(in.toolbar.x(), toolbarY(in), W, T);
    out.calendar = frame(W - Cw, FH, Cw, Ch);
    // The G-sensor graph sits left of the calendar, keeping its own y and height.
    out.gsensor = QRect(W - Cw - G, in.gsensor.y(), G, in.gsensor.height());
    // One point over the G-sensor graph.
    out.map = frame(0, in.map.y(), W - G - F + 1, kBottomStrip);

    // The front area spans from the play bar's top at P + 212 up to H - 20 - T, which is the
    // toolbar's bottom when the content is H - 22 high.
    const QRect large = frame(0, P + kBottomStrip, W - F, H - kTitleBarGiveBack - T - kBottomStrip - P);
    // The small container hangs at the right edge, directly below the toolbar.
    const QRect small(W - kSecondVideoWidth, out.toolbar.y() - kSecondVideoHeight, kSecondVideoWidth,
                      kSecondVideoHeight);
    placeContainers(out, in.switchVideo, large, small);
}

} // namespace

QRect MainLayoutFrames::widgetFrame(const QRect &yUp) const
{
    return pmFlipRect(yUp, contentHeight);
}

MainLayoutFrames relayout(const MainLayoutInput &in)
{
    MainLayoutFrames out;
    out.contentHeight = in.contentHeight;
    // What a mode does not place keeps its frame, against its own edge.
    out.toolbar = QRect(in.toolbar.x(), toolbarY(in), in.toolbar.width(), in.toolbar.height());
    out.playBar = in.playBar;
    out.calendar = in.calendar;
    out.fileList = in.fileList;
    out.gsensor = in.gsensor;
    out.map = in.map;

    switch (in.screenMode) {
    case kScreenVideoFull: {
        const int P = in.playBar.height();
        out.playBar = frame(0, 0, in.width, P);
        placeContainers(out, in.switchVideo, frame(0, P, in.width, in.height - P), kParkingRect);
        break;
    }
    case kScreenMapFull:
        out.playerView = kParkingRect;
        out.playerView2 = kParkingRect;
        out.map = frame(0, 0, in.width, in.height);
        break;
    default:
        normalLayout(in, out);
        break;
    }
    return out;
}

CalendarFoldFrames foldCalendar(QRect calendar, QRect fileList, bool fold)
{
    // Folding takes kCalendarCollapsedFrom off the calendar's height and raises the list's top by
    // the same amount; unfolding adds it back. setHeight keeps the calendar's top, and setTop
    // keeps the list's bottom.
    const int freed = fold ? PanelSizes::kCalendarCollapsedFrom : -PanelSizes::kCalendarCollapsedFrom;
    calendar.setHeight(calendar.height() - freed);
    fileList.setTop(fileList.top() - freed);
    return { calendar, fileList };
}

QSize effectiveLayoutSize(QSize stored)
{
    // A 0 on either side means no size was stored.
    if (stored.width() == 0 || stored.height() == 0)
        return QSize(kDefaultWidth, kDefaultHeight);
    return stored;
}

QSize layoutSizeForContent(QSize content, int screenMode)
{
    // In the normal mode the title bar is added: a 977 x 642 content area gives 977 x 664.
    if (screenMode == kScreenNormal)
        return QSize(content.width(), content.height() + kTitleBar);
    return content;
}
