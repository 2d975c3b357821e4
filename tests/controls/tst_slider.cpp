// Slider: value/position arithmetic, jumps, relative drags, clamping,
// the event mark, and notifications for user changes only.

#include "TestSkin.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "controls/Slider.h"

#include <QMouseEvent>
#include <QTest>

namespace {

// Colours of the four test images; the pixel checks compare against these.
const QColor kFull(200, 0, 0);
const QColor kEmpty(0, 0, 200);
const QColor kThumb(0, 200, 0);
const QColor kMark(250, 250, 0);
// The slider of the worked examples: 260 wide, a 20-wide thumb (12 high, at
// the bottom of the 20-high track).
const int kWidth = 260;
const int kHeight = 20;

// Records the values of every SliderChangedNotification.
class Recorder : public QObject {
public:
    // Values come from each notification's object. lastInfo keeps only the user info of the latest
    // notification.
    QList<int> values;
    QVariantMap lastInfo;
    Recorder()
    {
        NotificationCenter::defaultCenter().addObserver(this, Notify::SliderChangedNotification,
                                                        [this](const Notification &n) {
            values.append(n.object.toInt());
            lastInfo = n.userInfo;
        });
    }
};

// Moves the pointer with the left button held (QTest's mouseMove carries no
// buttons for widgets).
void drag(QWidget *w, QPoint pos)
{
    // Sends a move with the left button held, which is how the slider sees a drag.
    QMouseEvent event(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

} // namespace

class TestSlider : public QObject {
    Q_OBJECT
    TestSkin skin;
    Slider *slider = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // The tracks are as wide and high as the slider. The 20 × 12 thumb gives 260 − 20 = 240 px
        // of travel. "icon_m1.png" is not passed to loadBitmaps, yet eventMark finds its colour
        // drawn.
        skin.add("time_full.png", QSize(kWidth, kHeight), kFull);
        skin.add("time_empty.png", QSize(kWidth, kHeight), kEmpty);
        skin.add("time_thumb.png", QSize(20, 12), kThumb);
        skin.add("icon_m1.png", QSize(10, 8), kMark);
        QVERIFY(skin.install());
    }

    void init()
    {
        slider = new Slider;
        slider->resize(kWidth, kHeight);
        slider->loadBitmaps("time_full.png", "time_empty.png", "time_thumb.png");
        slider->setRange(0, 100);
        slider->setCurrentValue(50);
        slider->setRealParent("owner");
    }

    void cleanup() { delete slider; }

    // Value 50 of 0–100 puts the thumb's left edge at 50 / 100 × 240 = 120. The filled track runs
    // to the thumb's centre at 130.
    void valueToPosition()
    {
        QCOMPARE(slider->getCurrentPos(), 120);
        const QImage image = slider->grab().toImage();
        // Above the thumb the filled track reaches x = 130.
        QCOMPARE(image.pixelColor(129, 2), kFull);
        QCOMPARE(image.pixelColor(130, 2), kEmpty);
        // The thumb at the bottom, from x = 120.
        QCOMPARE(image.pixelColor(119, kHeight - 1), kFull);
        QCOMPARE(image.pixelColor(120, kHeight - 1), kThumb);
        QCOMPARE(image.pixelColor(139, kHeight - 1), kThumb);
        QCOMPARE(image.pixelColor(140, kHeight - 1), kEmpty);
    }

    // A press below the thumb's top jumps to the value under the thumb's centre: x = 10 gives (10
    // − 10) / 240 → 0. Later moves drag relative to the press: 34 − 10 = 24 px gives 10. Only
    // changes to whole values are posted: 1 px is 0.42, so 126 and 127 post nothing, while 128
    // gives 51 and 130 gives 52. A press at y = 2 is above the 12-high thumb and is ignored.
    void mouse_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QList<int>>("moves"); // x of each drag step
        QTest::addColumn<QList<int>>("posted");
        QTest::addColumn<int>("value");

        const int bottom = kHeight - 1;
        QTest::newRow("jump then drag") << QPoint(10, bottom) << QList<int> { 34 } << QList<int> { 0, 10 } << 10;
        QTest::newRow("press on thumb") << QPoint(125, bottom) << QList<int>() << QList<int>() << 50;
        QTest::newRow("small drag from thumb") << QPoint(125, bottom) << QList<int> { 126, 127 } << QList<int>() << 50;
        QTest::newRow("drag from thumb") << QPoint(125, bottom) << QList<int> { 126, 128, 130 } << QList<int> { 51, 52 }
                                         << 52;
        QTest::newRow("above the thumb") << QPoint(125, 2) << QList<int> { 200 } << QList<int>() << 50;
        QTest::newRow("drag past the right end")
            << QPoint(10, bottom) << QList<int> { 600, 700 } << QList<int> { 0, 100 } << 100;
        QTest::newRow("drag past the left end")
            << QPoint(250, bottom) << QList<int> { -400 } << QList<int> { 100, 0 } << 0;
        QTest::newRow("jump clamps") << QPoint(259, bottom) << QList<int>() << QList<int> { 100 } << 100;
    }

    void mouse()
    {
        QFETCH(QPoint, press);
        QFETCH(QList<int>, moves);
        QFETCH(QList<int>, posted);
        QFETCH(int, value);

        Recorder recorder;
        QTest::mousePress(slider, Qt::LeftButton, {}, press);
        for (int x : moves)
            drag(slider, QPoint(x, press.y()));
        // The release happens where the last move ended, or at the press when there was no move.
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(moves.isEmpty() ? press.x() : moves.last(), press.y()));
        QCOMPARE(recorder.values, posted);
        QCOMPARE(int(slider->getCurrentValue()), value);
        if (!posted.isEmpty()) {
            QCOMPARE(recorder.lastInfo.value(Notify::kParentWindow).toString(), QStringLiteral("owner"));
            QCOMPARE(recorder.lastInfo.value(Notify::kSliderWindow).toString(), pmIdentityText(slider));
        }
        // Moving after the release changes nothing.
        drag(slider, QPoint(press.x() + 100, press.y()));
        QCOMPARE(int(slider->getCurrentValue()), value);
    }

    void recordingLengthsUpToOneDay_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("32767 s") << 32767;
        QTest::newRow("32768 s") << 32768;
        QTest::newRow("40000 s") << 40000;
        QTest::newRow("one day") << 86400;
    }

    void recordingLengthsUpToOneDay()
    {
        QFETCH(int, length);
        Recorder recorder;
        slider->setRange(0, length);
        slider->setCurrentValue(length);
        // The last value puts the thumb at the end of the travel, 240. The mark is centred on the
        // thumb there, at 250.
        QCOMPARE(int(slider->getCurrentPos()), kWidth - 20);
        slider->setEventMarkPos(length);
        QCOMPARE(int(slider->getEventMarkPos()), kWidth - 10);
        // A press in the middle of the travel jumps to the middle of the
        // recording; a drag past the right end reaches its last second.
        const int bottom = kHeight - 1;
        // x = 130 is 120 px into the travel, half of 240. The position may differ by 1 because
        // halving an odd length rounds.
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(130, bottom));
        QCOMPARE(int(slider->getCurrentValue()), length / 2);
        QVERIFY(qAbs(slider->getCurrentPos() - 120) <= 1);
        drag(slider, QPoint(600, bottom));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(600, bottom));
        QCOMPARE(recorder.values, (QList<int> { length / 2, length }));
        QCOMPARE(int(slider->getCurrentValue()), length);
    }

    void programmaticChangesPostNothing()
    {
        Recorder recorder;
        // Values are kept as given, even past the range.
        slider->setCurrentValue(120); // not clamped
        QCOMPARE(int(slider->getCurrentValue()), 120);
        slider->setRange(0, 60);
        slider->setEventMarkPos(30);
        QVERIFY(recorder.values.isEmpty());
    }

    void disabledSliderIgnoresPresses()
    {
        Recorder recorder;
        slider->setEnabled(false);
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(10, kHeight - 1));
        drag(slider, QPoint(200, kHeight - 1));
        QCOMPARE(int(slider->getCurrentValue()), 50);
        QVERIFY(recorder.values.isEmpty());
        // Disabling blocks only the mouse: setting 25 still moves the thumb to 25 / 100 × 240 =
        // 60.
        slider->setCurrentValue(25);
        QCOMPARE(slider->getCurrentPos(), 60);
    }

    void eventMark()
    {
        slider->setRange(0, 60);
        slider->setEventMarkPos(30);
        // Value 30 of 60 is half the travel, 120, plus half the thumb, giving 130. The 10 × 8 mark
        // covers x 125–134 and y 0–7.
        QCOMPARE(int(slider->getEventMarkPos()), 130);
        QImage image = slider->grab().toImage();
        // 10 wide, centred on 130, hanging from the top edge.
        QCOMPARE(image.pixelColor(125, 0), kMark);
        QCOMPARE(image.pixelColor(134, 7), kMark);
        QVERIFY(image.pixelColor(124, 0) != kMark);
        QVERIFY(image.pixelColor(130, 8) != kMark);
        slider->setEventMarkPos(-1);
        QCOMPARE(int(slider->getEventMarkPos()), -1);
        image = slider->grab().toImage();
        QVERIFY(image.pixelColor(130, 0) != kMark);
    }

    // The slider is never given a range, and the press and drag must leave the value at 0.
    void noDivisionByZero()
    {
        Recorder recorder;
        // Before setRange there is no travel to turn a press into a value.
        Slider fresh;
        fresh.resize(kWidth, kHeight);
        fresh.loadBitmaps("time_full.png", "time_empty.png", "time_thumb.png");
        QTest::mousePress(&fresh, Qt::LeftButton, {}, QPoint(200, kHeight - 1));
        drag(&fresh, QPoint(250, kHeight - 1));
        QCOMPARE(int(fresh.getCurrentValue()), 0);
        // A zero range.
        fresh.setRange(0, 0);
        fresh.setCurrentValue(5);
        // A zero range sends any value to position 0, and the mark and a later drag must still
        // work.
        QCOMPARE(fresh.getCurrentPos(), 0);
        fresh.setEventMarkPos(3);
        QTest::mouseRelease(&fresh, Qt::LeftButton, {}, QPoint(250, kHeight - 1));
        QTest::mousePress(&fresh, Qt::LeftButton, {}, QPoint(200, kHeight - 1));
        drag(&fresh, QPoint(100, kHeight - 1));
        QVERIFY(!fresh.grab().isNull());
        // Missing images count as size 0.
        Slider blank;
        blank.resize(kWidth, kHeight);
        blank.loadBitmaps("missing.png", "missing.png", "missing.png");
        blank.setRange(0, 10);
        QTest::mousePress(&blank, Qt::LeftButton, {}, QPoint(130, 5));
        // Missing images have width 0, so the travel is the full 260: 130 / 260 × 10 = 5.
        QCOMPARE(int(blank.getCurrentValue()), 5);
    }
};

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
