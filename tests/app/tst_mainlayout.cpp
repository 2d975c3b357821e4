// The main window's arrangement as a pure function: the worked sizes, one
// and two cameras, switched videos, both full-screen modes, a collapsed
// calendar, a zero size and the real panel sizes at the smallest and a large
// window.
#include "app/MainLayout.h"
#include "panels/PanelSizes.h"

#include <QTest>

#include <map>
#include <vector>

Q_DECLARE_METATYPE(MainLayoutInput)
using Frames = std::map<QString, QRect>;
Q_DECLARE_METATYPE(Frames)

namespace {

// The frames of the sizes in the worked example (toolbar 60, play bar 44,
// calendar 291 x 200, file list 291 wide, G-sensor graph 280 wide) as laid
// out in a 1000 x 700 window (content 678 high).
MainLayoutInput exampleInput(int mode, bool dual, bool switched)
{
    MainLayoutInput in;
    in.width = 1000;
    in.height = 700;
    in.contentHeight = 678;
    in.screenMode = mode;
    in.dualCamera = dual;
    in.switchVideo = switched;
    in.placedHeight = 678;
    in.toolbar = QRect(0, 618, 1000, 60);
    in.playBar = QRect(0, 212, 709, 44);
    in.calendar = QRect(709, 420, 291, 200);
    in.fileList = QRect(709, 0, 291, 420);
    in.gsensor = QRect(429, 0, 280, 212);
    in.map = QRect(0, 0, 430, 212);
    return in;
}

// The panels at their creation frames in the smallest window, then a
// layout for W x (content + 22).
MainLayoutInput realInput(int contentWidth, int contentHeight, int mode, bool dual, bool switched)
{
    using namespace PanelSizes;
    const int W0 = kMinWindowWidth;
    const int H0 = kMinWindowHeight;
    const int FH0 = H0 + 2 - kToolbarHeight - kCalendarHeight;
    MainLayoutInput in;
    in.width = contentWidth;
    in.height = mode == kScreenNormal ? contentHeight + 22 : contentHeight;
    in.contentHeight = contentHeight;
    in.screenMode = mode;
    in.dualCamera = dual;
    in.switchVideo = switched;
    in.placedHeight = H0;
    in.toolbar = QRect(0, H0 - kToolbarHeight, W0, kToolbarHeight);
    in.playBar = QRect(0, kBottomStrip, W0 - kFileListWidth, kPlayBarHeight);
    in.calendar = QRect(W0 - kCalendarWidth, FH0, kCalendarWidth, kCalendarHeight);
    in.fileList = QRect(W0 - kFileListWidth, 0, kFileListWidth, FH0);
    in.gsensor = QRect(W0 - kCalendarWidth - kGSensorWidth, 0, kGSensorWidth, kGSensorHeight);
    in.map = QRect(0, 0, kMapWidth, kMapHeight);
    return in;
}

Frames framesOf(const MainLayoutFrames &f)
{
    return { { "toolbar", f.toolbar },       { "playBar", f.playBar },        { "calendar", f.calendar },
             { "fileList", f.fileList },     { "gsensor", f.gsensor },        { "map", f.map },
             { "playerView", f.playerView }, { "playerView2", f.playerView2 } };
}

struct Overlap {
    QString a, b;
    QSize size;
};

} // namespace

class TestMainLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data();
    void frames();
    void realSizes_data();
    void realSizes();
    void zeroSize();
    void layoutSizes();
    void calendarFold();
};

void TestMainLayout::frames_data()
{
    QTest::addColumn<MainLayoutInput>("input");
    QTest::addColumn<Frames>("expected");
    QTest::addColumn<int>("showPlayerView2"); // -1: not decided by this mode

    const QRect park = kParkingRect;
    const QRect toolbar(0, 618, 1000, 60);

    QTest::newRow("one camera") << exampleInput(kScreenNormal, false, false)
                                << Frames { { "toolbar", toolbar },
                                            { "playBar", { 0, 212, 709, 44 } },
                                            { "calendar", { 709, 420, 291, 200 } },
                                            { "fileList", { 709, 0, 291, 420 } },
                                            { "gsensor", { 429, 0, 280, 212 } },
                                            { "map", { 0, 0, 430, 212 } },
                                            { "playerView", { 0, 256, 709, 364 } },
                                            { "playerView2", { 709, 434, 291, 184 } } }
                                << 0;
    QTest::newRow("two cameras") << exampleInput(kScreenNormal, true, false)
                                 << Frames { { "toolbar", toolbar },
                                             { "playBar", { 0, 212, 709, 44 } },
                                             { "calendar", { 709, 236, 291, 200 } },
                                             { "fileList", { 709, 0, 291, 236 } },
                                             { "gsensor", { 429, 0, 280, 212 } },
                                             { "map", { 0, 0, 430, 212 } },
                                             { "playerView", { 0, 256, 709, 364 } },
                                             { "playerView2", { 709, 434, 291, 184 } } }
                                 << 1;
    QTest::newRow("two cameras, switched") << exampleInput(kScreenNormal, true, true)
                                           << Frames { { "toolbar", toolbar },
                                                       { "playBar", { 0, 212, 709, 44 } },
                                                       { "calendar", { 709, 236, 291, 200 } },
                                                       { "fileList", { 709, 0, 291, 236 } },
                                                       { "gsensor", { 429, 0, 280, 212 } },
                                                       { "map", { 0, 0, 430, 212 } },
                                                       { "playerView", { 709, 434, 291, 184 } },
                                                       { "playerView2", { 0, 256, 709, 364 } } }
                                           << 1;

    // A 1440 x 900 screen: the content covers it. What the mode does not
    // place keeps its frame (the toolbar against the top edge).
    MainLayoutInput video = exampleInput(kScreenVideoFull, true, false);
    video.width = 1440;
    video.height = 900;
    video.contentHeight = 900;
    const Frames unplaced { { "toolbar", { 0, 840, 1000, 60 } },    { "playBar", { 0, 212, 709, 44 } },
                            { "calendar", { 709, 420, 291, 200 } }, { "fileList", { 709, 0, 291, 420 } },
                            { "gsensor", { 429, 0, 280, 212 } },    { "map", { 0, 0, 430, 212 } } };
    Frames expected = unplaced;
    expected["playBar"] = { 0, 0, 1440, 44 };
    expected["playerView"] = { 0, 44, 1440, 856 };
    expected["playerView2"] = park;
    QTest::newRow("video full screen") << video << expected << -1;

    video.switchVideo = true;
    std::swap(expected["playerView"], expected["playerView2"]);
    QTest::newRow("video full screen, switched") << video << expected << -1;

    MainLayoutInput map = video;
    map.screenMode = kScreenMapFull;
    expected = unplaced;
    expected["map"] = { 0, 0, 1440, 900 };
    expected["playerView"] = park;
    expected["playerView2"] = park;
    QTest::newRow("map full screen") << map << expected << -1;

    // The calendar collapsed to its 31-point strip (209 shorter, its top
    // where it was, the file list 209 taller) keeps its size at 1200 x 800.
    MainLayoutInput collapsed = realInput(1200, 778, kScreenNormal, false, false);
    collapsed.calendar.adjust(0, 209, 0, 0);
    collapsed.fileList.setHeight(collapsed.fileList.height() + 209);
    QCOMPARE(collapsed.calendar.height(), 31);
    QTest::newRow("collapsed calendar")
        << collapsed << Frames { { "toolbar", { 0, 733, 1200, 45 } },    { "playBar", { 0, 212, 909, 44 } },
                                 { "calendar", { 909, 704, 291, 31 } },  { "fileList", { 909, 0, 291, 704 } },
                                 { "gsensor", { 565, 0, 344, 212 } },    { "map", { 0, 0, 566, 212 } },
                                 { "playerView", { 0, 256, 909, 479 } }, { "playerView2", { 909, 549, 291, 184 } } }
        << 0;

    // The creation frames are the layout of the smallest window.
    QTest::newRow("creation frames at 980 x 660")
        << realInput(980, 660, kScreenNormal, false, false)
        << Frames { { "toolbar", { 0, 615, 980, 45 } },     { "playBar", { 0, 212, 689, 44 } },
                    { "calendar", { 689, 377, 291, 240 } }, { "fileList", { 689, 0, 291, 377 } },
                    { "gsensor", { 345, 0, 344, 212 } },    { "map", { 0, 0, 346, 212 } },
                    { "playerView", { 0, 256, 689, 361 } }, { "playerView2", { 689, 431, 291, 184 } } }
        << 0;
}

void TestMainLayout::frames()
{
    QFETCH(MainLayoutInput, input);
    QFETCH(Frames, expected);
    QFETCH(int, showPlayerView2);

    const MainLayoutFrames out = relayout(input);
    const Frames got = framesOf(out);
    for (const auto &[name, rect] : expected) {
        if (got.at(name) != rect)
            qWarning() << name << "is" << got.at(name) << "expected" << rect;
        QCOMPARE(got.at(name), rect);
    }
    QCOMPARE(out.showPlayerView2.has_value(), showPlayerView2 >= 0);
    if (showPlayerView2 >= 0)
        QCOMPARE(*out.showPlayerView2, showPlayerView2 == 1);

    // Converted once: y-down in the content area, same sizes.
    QCOMPARE(out.contentHeight, input.contentHeight);
    for (const auto &[name, rect] : got) {
        const QRect widget = out.widgetFrame(rect);
        QCOMPARE(widget.size(), rect.size());
        QCOMPARE(widget.x(), rect.x());
        QCOMPARE(widget.y() + widget.height(), input.contentHeight - rect.y());
    }
}

void TestMainLayout::realSizes_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<bool>("dual");
    QTest::addColumn<bool>("switched");
    for (const QSize content : { QSize(980, 660), QSize(1920, 1080), QSize(1600, 900) }) {
        const QByteArray size = QByteArray::number(content.width()) + "x" + QByteArray::number(content.height());
        QTest::newRow(size + ", one camera") << content << false << false;
        QTest::newRow(size + ", two cameras") << content << true << false;
        QTest::newRow(size + ", switched") << content << true << true;
    }
}

// Every shown frame lies inside the content area, and frames meet without
// overlapping except the map over the G-sensor graph (one point) and the
// two points given back under the toolbar and the second video.
void TestMainLayout::realSizes()
{
    QFETCH(QSize, content);
    QFETCH(bool, dual);
    QFETCH(bool, switched);

    const MainLayoutFrames out = relayout(realInput(content.width(), content.height(), kScreenNormal, dual, switched));
    Frames shown = framesOf(out);
    const QRect small = switched ? out.playerView : out.playerView2;
    const QRect large = switched ? out.playerView2 : out.playerView;
    shown.erase(switched ? "playerView" : "playerView2");
    if (dual)
        shown["small"] = small;
    shown.erase(switched ? "playerView2" : "playerView");
    shown["large"] = large;

    const QRect area(QPoint(0, 0), content);
    for (const auto &[name, rect] : shown) {
        QVERIFY2(!rect.isEmpty(), qPrintable(name));
        QVERIFY2(area.contains(rect), qPrintable(name));
    }
    // The columns reach the right edge, the strip the bottom, the toolbar the top.
    QCOMPARE(out.fileList.right(), content.width() - 1);
    QCOMPARE(out.toolbar.y() + out.toolbar.height(), content.height());
    QCOMPARE(out.map.y(), 0);
    QCOMPARE(out.gsensor.right(), out.fileList.x() - 1);

    const int F = PanelSizes::kFileListWidth;
    std::vector<Overlap> allowed { { "map", "gsensor", QSize(1, 212) },
                                   { "large", "toolbar", QSize(content.width() - F, 2) } };
    // The column's top: the calendar, or the second video above it.
    if (dual)
        allowed.push_back({ "small", "calendar", QSize(291, 2) });
    else
        allowed.push_back({ "calendar", "toolbar", QSize(PanelSizes::kCalendarWidth, 2) });
    for (auto a = shown.begin(); a != shown.end(); ++a) {
        for (auto b = std::next(a); b != shown.end(); ++b) {
            const QRect common = a->second & b->second;
            QSize expected;
            for (const Overlap &o : allowed) {
                if ((o.a == a->first && o.b == b->first) || (o.a == b->first && o.b == a->first))
                    expected = o.size;
            }
            const QSize got = common.isEmpty() ? QSize() : common.size();
            QVERIFY2(got == expected, qPrintable(a->first + " over " + b->first));
        }
    }
}

// A layout size of 0 x 0 gives frames without negative sizes; the window
// never asks for it (relayoutContents falls back to 977 x 664).
void TestMainLayout::zeroSize()
{
    for (int mode : { kScreenNormal, kScreenVideoFull, kScreenMapFull }) {
        MainLayoutInput in = realInput(0, 0, mode, true, false);
        in.width = 0;
        in.height = 0;
        for (const auto &[name, rect] : framesOf(relayout(in))) {
            QVERIFY2(rect.width() >= 0 && rect.height() >= 0, qPrintable(name));
        }
    }
    // No panels at all: their frames read as empty.
    MainLayoutInput none;
    none.width = 1000;
    none.height = 700;
    none.contentHeight = 678;
    const MainLayoutFrames out = relayout(none);
    QCOMPARE(out.playerView, QRect(0, 212, 1000, 468));
    QCOMPARE(out.fileList, QRect(1000, 0, 0, 680));
}

void TestMainLayout::layoutSizes()
{
    QCOMPARE(effectiveLayoutSize(QSize(0, 0)), QSize(977, 664));
    QCOMPARE(effectiveLayoutSize(QSize(1200, 0)), QSize(977, 664));
    QCOMPARE(effectiveLayoutSize(QSize(0, 700)), QSize(977, 664));
    QCOMPARE(effectiveLayoutSize(QSize(1000, 700)), QSize(1000, 700));

    QCOMPARE(layoutSizeForContent(QSize(980, 660), kScreenNormal), QSize(980, 682));
    QCOMPARE(layoutSizeForContent(QSize(1440, 900), kScreenVideoFull), QSize(1440, 900));
    QCOMPARE(layoutSizeForContent(QSize(1440, 900), kScreenMapFull), QSize(1440, 900));
}

// Folding gives the calendar's folding height to the list below it, and
// unfolding takes it back: the calendar's top and the list's bottom stay.
void TestMainLayout::calendarFold()
{
    const QRect calendar(727, 22, 250, 240);
    const QRect list(727, 262, 250, 190);
    const CalendarFoldFrames folded = foldCalendar(calendar, list, true);
    QCOMPARE(folded.calendar, QRect(727, 22, 250, 240 - PanelSizes::kCalendarCollapsedFrom));
    QCOMPARE(folded.fileList,
             QRect(727, 262 - PanelSizes::kCalendarCollapsedFrom, 250, 190 + PanelSizes::kCalendarCollapsedFrom));
    QCOMPARE(folded.fileList.bottom(), list.bottom());
    const CalendarFoldFrames unfolded = foldCalendar(folded.calendar, folded.fileList, false);
    QCOMPARE(unfolded.calendar, calendar);
    QCOMPARE(unfolded.fileList, list);
}

QTEST_GUILESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
