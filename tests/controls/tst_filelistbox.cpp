// FileListBox: rows and their texts and icons, selection, click and double
// click notifications, scrolling by the scroll bar, the wheel and setCurSel,
// and relayout for any size.

#include "TestSkin.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "controls/FileListBox.h"
#include "controls/pmFileListText.h"

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// Test skin: rows 273 × 46 beside 18-wide arrows, an 18 × 22 thumb.
const int kWidth = 291;
const int kRowHeight = 46;
// Colours painted by the test skin's list images. rowPainting compares grabbed pixels against
// these.
const QColor kSelected(240, 200, 60);
const QColor kPlay(0, 200, 0);
const QColor kEvent(220, 0, 0);
const QColor kParking(0, 0, 220);

// Watches both file list notifications while it lives, in the order they arrive. It records each
// name and the index carried in object. It also requires the parent window info to be "panel", the
// name init gives the list.
class Recorder : public QObject {
public:
    QStringList names;
    QList<int> indexes;
    Recorder()
    {
        for (const QString &name :
             { Notify::FileListBoxChangedNotification, Notify::FileListBoxDoubleClickNotification }) {
            NotificationCenter::defaultCenter().addObserver(this, name, [this](const Notification &n) {
                names.append(n.name);
                indexes.append(n.object.toInt());
                QCOMPARE(n.userInfo.value(Notify::kParentWindow).toString(), QStringLiteral("panel"));
            });
        }
    }
};

// The button field is the button that changed, and none for a move. The held buttons are left,
// except after a release. This allows sequences QTest's helpers do not produce, such as a real
// double click or a move with the button held.
void sendMouse(QWidget *w, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// Qt 6.4's QTest has no wheel helper. Positive `deltaY`: the wheel turned
// away from the user.
void wheel(QWidget *w, int deltaY)
{
    // The wheel event is aimed at the widget's centre, with only an angle delta and no pixel
    // delta.
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

// pmFlipRect, given the widget's height, turns the rectangle from getItemRect into the coordinates
// that mouse events and grabbed pixels use. The centre of that rectangle is returned.
QPoint rowPoint(FileListBox *list, int row)
{
    return pmFlipRect(list->getItemRect(row), list->height()).center();
}

} // namespace

class TestFileListBox : public QObject {
    Q_OBJECT
    TestSkin skin;
    QTemporaryDir dir;
    FileListBox *list = nullptr;

    // Every file gets a fixed modification time, so the date and time columns show known values.
    // Any failure to create or stamp a file ends the whole run.
    QString makeFile(const QString &name, const QDateTime &modified = QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.setFileTime(modified, QFileDevice::FileModificationTime))
            qFatal("cannot create %s", qPrintable(path));
        return path;
    }

    // Names run FILE0000.MP4, FILE0001.MP4 and so on, padded to four digits, each inserted at its
    // own index.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            list->insertString(i, makeFile(QStringLiteral("FILE%1.MP4").arg(i, 4, 10, QLatin1Char('0'))));
    }

private Q_SLOTS:
    // The list images are installed once here. Tests that install another skin put this one back
    // before they end.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        skin.addListImages();
        QVERIFY(skin.install());
    }

    // Every test gets a new list 291 × 300 named "panel". With 46-high rows it shows 6 rows: 300 /
    // 46 = 6.5.
    void init()
    {
        list = new FileListBox;
        list->setRealParent("panel");
        list->relayoutContents(kWidth, 300);
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
    }

    void cleanup() { delete list; }

    // Rows are the whole 46-high rows that fit: 2000 / 46 = 43.5 gives 43, which is more than 40,
    // and 40 / 46 gives none.
    void geometry_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("rows");

        QTest::newRow("300 high") << 300 << 20 << 6;
        QTest::newRow("taller than 40 rows") << 2000 << 60 << 43;
        QTest::newRow("lower than a row") << 40 << 3 << 0;
    }

    void geometry()
    {
        QFETCH(int, height);
        QFETCH(int, items);
        QFETCH(int, rows);

        list->relayoutContents(kWidth, height);
        fill(items);
        QCOMPARE(list->getVisibleRows(), rows);
        const ListScroller &s = list->getScroller();
        QCOMPARE(s.scrollEnabled(), items > rows);
        // The thumb's travel runs from 18 below the top to 18 + 22 above the bottom. thumbGap is
        // that travel in pixels per hidden item. For a height of 300 with 20 items: (260 − 18) /
        // (20 − 6) ≈ 17.3.
        const int dragBegin = 18;
        const int dragEnd = height - 18 - 22;
        QCOMPARE(s.thumbGap(), float(dragEnd - dragBegin) / float(items - rows));
        if (rows > 0) {
            // The bottom row can be clicked, whatever the height.
            Recorder recorder;
            QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(list, rows - 1));
            QCOMPARE(recorder.indexes, QList<int> { rows - 1 });
        }
        QVERIFY(!list->grab().isNull());
    }

    // A skin without the row image gives zero rows. Clicks, the wheel and painting must still
    // work, and the full test skin is installed again at the end for the later tests.
    void missingRowImageGivesNoRows()
    {
        TestSkin bare;
        bare.add("list_bg_1.png", QSize(kWidth, 46), Qt::black); // no "list_d.png"
        QVERIFY(bare.install());
        FileListBox empty;
        empty.relayoutContents(kWidth, 300);
        empty.insertString(0, makeFile("FILE0001.MP4"));
        QCOMPARE(empty.getVisibleRows(), 0);
        QTest::mouseClick(&empty, Qt::LeftButton, {}, QPoint(10, 10));
        wheel(&empty, -120);
        QVERIFY(!empty.grab().isNull());
        QVERIFY(skin.install());
    }

    // The events follow Qt's real order: press, release, double click, release. Only the first
    // press and the double-click event post anything; the second release posts nothing.
    void clicks()
    {
        fill(20);
        Recorder recorder;
        // A double click: the first press selects, the second is the double click.
        const QPoint row2 = rowPoint(list, 2);
        sendMouse(list, QEvent::MouseButtonPress, row2);
        sendMouse(list, QEvent::MouseButtonRelease, row2);
        sendMouse(list, QEvent::MouseButtonDblClick, row2);
        sendMouse(list, QEvent::MouseButtonRelease, row2);
        QCOMPARE(recorder.names,
                 (QStringList { Notify::FileListBoxChangedNotification, Notify::FileListBoxDoubleClickNotification }));
        QCOMPARE(recorder.indexes, (QList<int> { 2, 2 }));
        QCOMPARE(list->getCurSel(), 2);
        // Rows count from the start index.
        list->setCurSel(19);
        QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(list, 0));
        QCOMPARE(recorder.indexes.last(), 14);
        QCOMPARE(list->getCurSel(), 14);
    }

    void clickBelowTheLastItem()
    {
        fill(2);
        Recorder recorder;
        // Row 4 lies below the two items, so nothing is posted and the selection stays at 0.
        QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(list, 4));
        QVERIFY(recorder.names.isEmpty());
        QCOMPARE(list->getCurSel(), 0);
    }

    // Each row gives the start index after the steps, for 20 items and 6 rows, so starts stay
    // within 0 to 14. Any wheel delta moves one row, and a zero delta does not move. Page down
    // moves 6 rows, and setCurSel scrolls only when the item is outside the rows shown.
    void scrolling_data()
    {
        QTest::addColumn<int>("selectFirst");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("start");

        QTest::newRow("three wheel steps down") << 0 << "wheel- wheel- wheel-" << 3;
        QTest::newRow("large delta is one step") << 0 << "bigwheel-" << 1;
        QTest::newRow("wheel at the end") << 19 << "wheel- wheel-" << 14;
        QTest::newRow("wheel up") << 19 << "wheel+" << 13;
        QTest::newRow("wheel up at the top") << 0 << "wheel+" << 0;
        QTest::newRow("zero delta") << 19 << "wheel0" << 14;
        QTest::newRow("down arrow") << 0 << "down" << 1;
        QTest::newRow("up arrow at the top") << 0 << "up" << 0;
        QTest::newRow("page down") << 0 << "pagedown" << 6;
        QTest::newRow("page down clamps") << 16 << "pagedown" << 14;
        QTest::newRow("setCurSel back to the top") << 19 << "sel0" << 0;
        QTest::newRow("setCurSel to the end") << 0 << "sel19" << 14;
        QTest::newRow("setCurSel inside the rows") << 19 << "sel16" << 14;
        QTest::newRow("setCurSel -1") << 19 << "sel-1" << 14;
        QTest::newRow("setCurSel past the end") << 0 << "sel20" << 0;
    }

    void scrolling()
    {
        QFETCH(int, selectFirst);
        QFETCH(QString, action);
        QFETCH(int, start);

        fill(20);
        list->setCurSel(selectFirst);
        const ListScroller &s = list->getScroller();
        for (const QString &step : action.split(' ')) {
            if (step == "wheel-")
                wheel(list, -120);
            else if (step == "bigwheel-")
                wheel(list, -1200);
            else if (step == "wheel+")
                wheel(list, 120);
            else if (step == "wheel0")
                wheel(list, 0);
            else if (step == "down" || step == "up") {
                const QPoint at =
                    pmFlipRect(step == "down" ? s.downArrowRect() : s.upArrowRect(), list->height()).center();
                QTest::mouseClick(list, Qt::LeftButton, {}, at);
            } else if (step == "pagedown") {
                const QRect thumb = s.thumbRect();
                // The click point lies midway between the down arrow and the thumb, in the thumb's
                // column, so it hits the track rather than either part.
                const int y = (s.downArrowRect().bottom() + 1 + thumb.y()) / 2;
                QTest::mouseClick(list, Qt::LeftButton, {},
                                  pmFlipRect(QRect(thumb.x() + 2, y, 1, 1), list->height()).topLeft());
            } else if (step.startsWith("sel")) {
                list->setCurSel(step.mid(3).toInt());
            }
        }
        QCOMPARE(list->getStartIndex(), start);
    }

    void heldArrowRepeatsAndThumbDrags()
    {
        fill(20);
        const ListScroller &s = list->getScroller();
        const QPoint down = pmFlipRect(s.downArrowRect(), list->height()).center();
        QTest::mousePress(list, Qt::LeftButton, {}, down);
        // Holding the arrow repeats the scroll on its own; the wait allows up to 5 s for three
        // steps.
        QTRY_VERIFY_WITH_TIMEOUT(list->getStartIndex() >= 3, 5000);
        QTest::mouseRelease(list, Qt::LeftButton, {}, down);
        QVERIFY(!s.repeating());

        list->setCurSel(0);
        const QPoint grip = pmFlipRect(s.thumbRect(), list->height()).center();
        QTest::mousePress(list, Qt::LeftButton, {}, grip);
        sendMouse(list, QEvent::MouseMove, grip + QPoint(0, 60));
        // A 60 px drag moves the start by whole thumb gaps: 60 / 17.3 ≈ 3.5, giving start 3.
        QCOMPARE(list->getStartIndex(), int(60 / s.thumbGap()));
        sendMouse(list, QEvent::MouseButtonRelease, grip + QPoint(0, 60));
        QVERIFY(!s.dragging());
    }

    void rowPainting()
    {
        const QString normal = makeFile("FILE0001.MP4");
        const QString event = makeFile("EVEN0002.MP4");
        const QString parking = makeFile("PARK0003.MP4");
        const QString adventure = makeFile("ADVN0004.MP4");
        for (const QString &path : { normal, event, parking, adventure })
            list->insertString(0, path);
        // The checks below expect rows 0 to 3 to hold the normal, event, parking and adventure
        // files. Row 3 is selected, and row 1 has the play mark.
        list->setCurSel(3);
        list->showPlayMark(1);
        QCOMPARE(list->getPlayMark(), 1);

        const QImage image = list->grab().toImage();
        auto at = [&](int row, int x) {
            const QRect r = pmFlipRect(list->getItemRect(row), list->height());
            return image.pixelColor(x, r.center().y());
        };
        // Icons at x = 28 (30 wide), the play mark at x = 2 (20 wide).
        QCOMPARE(at(0, 40), QColor(25 + 10, 25 + 10, 25 + 10)); // the top row is on "list_bg_2.png"
        QCOMPARE(at(1, 40), kEvent);
        QCOMPARE(at(1, 10), kPlay);
        QCOMPARE(at(2, 40), kParking);
        QCOMPARE(at(2, 10), QColor(35, 35, 35));
        QCOMPARE(at(3, 40), kSelected); // the selection, no icon for Adventure
        QCOMPARE(at(3, 20), kSelected);
        QCOMPARE(at(2, 20), QColor(35, 35, 35));
        // The scroll column stays opaque below the rows.
        QCOMPARE(image.pixelColor(kWidth - 5, 150).alpha(), 255);
        // A mark of −1 removes the play mark from every row.
        list->showPlayMark(-1);
        const QImage unmarked = list->grab().toImage();
        QVERIFY(unmarked.pixelColor(10, pmFlipRect(list->getItemRect(1), list->height()).center().y()) != kPlay);
    }

    // Names of up to 23 characters stay whole. Longer names keep their first 23 characters plus
    // "...".
    void rowTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("23 characters") << "ABCDEFGHIJKLMNOPQRSTUVW"
                                       << "ABCDEFGHIJKLMNOPQRSTUVW";
        QTest::newRow("24 characters") << "ABCDEFGHIJKLMNOPQRSTUVWX"
                                       << "ABCDEFGHIJKLMNOPQRSTUVW...";
        QTest::newRow("short") << "FILE0001.MP4"
                               << "FILE0001.MP4";
    }

    void rowTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(pmShortenFileName(name), shown);
    }

    // Date and time are zero padded. An invalid QDateTime gives dashes of the same shape.
    void dateAndTime()
    {
        const QDateTime t(QDate(2024, 3, 7), QTime(9, 5, 2));
        QCOMPARE(pmFormatDate(t), QStringLiteral("2024/03/07"));
        QCOMPARE(pmFormatTime(t), QStringLiteral("09:05:02"));
        QCOMPARE(pmFormatTime(QDateTime(QDate(2024, 3, 7), QTime(23, 59, 59))), QStringLiteral("23:59:59"));
        // A file that vanished: a clear placeholder, and the row still draws.
        QCOMPARE(pmFormatDate(QDateTime()), QStringLiteral("----/--/--"));
        QCOMPARE(pmFormatTime(QDateTime()), QStringLiteral("--:--:--"));
        list->insertString(0, dir.filePath("GONE0001.MP4"));
        QVERIFY(!list->grab().isNull());
    }

    // The other skin's selection row is 30 high, so after loadSkinBitmap the 300-high list shows
    // 300 / 30 = 10 rows. The selected row paints in the new colour without a relayout.
    void newSkinShowsAtOnce()
    {
        fill(20);
        list->setCurSel(0);
        TestSkin other;
        other.addListImages();
        other.add("list_d.png", QSize(273, 30), QColor(10, 200, 200));
        QVERIFY(other.install());
        list->loadSkinBitmap();
        QCOMPARE(list->getVisibleRows(), 10);
        const QPoint selected = pmFlipRect(list->getItemRect(0), list->height()).topLeft() + QPoint(20, 1);
        QCOMPARE(list->grab().toImage().pixelColor(selected), QColor(10, 200, 200));
        QVERIFY(skin.install());
    }

    // After reset, the start, the selection and the scroll bar are back at zero. The wheel and a
    // click on an empty list then post nothing.
    void resetContent()
    {
        fill(20);
        list->setCurSel(19);
        list->resetContent();
        QCOMPARE(list->getCount(), 0);
        QCOMPARE(list->getStartIndex(), 0);
        QCOMPARE(list->getCurSel(), 0);
        QVERIFY(!list->getScroller().scrollEnabled());
        // No item, so no row shows the selection.
        const QImage empty = list->grab().toImage();
        QVERIFY(empty.pixelColor(20, rowPoint(list, 0).y()) != kSelected);
        Recorder recorder;
        wheel(list, -120);
        QTest::mouseClick(list, Qt::LeftButton, {}, rowPoint(list, 0));
        QVERIFY(recorder.names.isEmpty());
    }
};

QTEST_MAIN(TestFileListBox)
#include "tst_filelistbox.moc"
