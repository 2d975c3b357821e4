// FileListView over real files of all four categories: the launch state,
// the category buttons, the double click that sets the play mark before it
// posts, rebuilds, setCurSel, the heights the main window gives the panel,
// two panels side by side, and skin and language changes.

#include "PanelTestKit.h"
#include "Utility/AppSettings.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/FileListBox.h"
#include "library/pmFile.h"
#include "panels/FileListView.h"
#include "panels/PanelSizes.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Height of one file row; the visible row count is the list height divided by 46, rounded down.
constexpr int kRowHeight = 46;

// Calendar shown, one camera, minimum window: 660 - 20 - 45 - 240.
const QRect kFrame(0, 0, 291, 355);

class PaintCounter : public QObject {
public:
    int paints = 0;
    // Counts paint events on the watched widget and returns false, so every event still reaches
    // it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

QPoint rowCentre(FileListBox *list, int row)
{
    // The item rectangle is flipped against the list height into Qt coordinates, then centred.
    return pmFlipRect(list->getItemRect(row), list->height()).center();
}

} // namespace

class TestFileListView : public QObject {
    Q_OBJECT
    TestSkin skin;
    QTemporaryDir dir;
    QList<AMediaFile> files;
    NotificationLog log { { Notify::FileListViewCheckBoxNotification, Notify::FileListViewDoubleClickNotification } };

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(installPanelSkin(skin, 0));
        AppSettings::saveLanguageId(0);
        // The four prefixes give the four categories, and the 12 files cycle through them.
        const QStringList names = { "FILE0001.MP4", "EMER0002.MP4", "PARK0003.MP4", "ADVN0004.MP4" };
        QDateTime when(QDate(2024, 3, 15), QTime(8, 0));
        for (int i = 0; i < 12; ++i) {
            // Prefix plus the file's number: for i = 4 this gives FILE0005.MP4.
            const QString path = dir.filePath(names[i % 4].left(4) + QString::asprintf("%04d.MP4", i + 1));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Modification times one minute apart from 08:00 on 15 March 2024; each media file
            // takes its date from the time read back.
            QVERIFY(file.setFileTime(when.addSecs(60 * i), QFileDevice::FileModificationTime));
            file.close();
            files.append(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path), pmGetFileModificationDate(path)));
        }
    }

    void init() { log.clear(); }

    void launchState()
    {
        FileListView view(kFrame);
        view.show();
        view.buildFileList(files);
        for (BitmapButton *button :
             { view.eventButton(), view.normalButton(), view.parkingButton(), view.adventureButton() }) {
            // At launch all four categories are checked and drawn pressed, and the parking button
            // shows its `_s` image.
            QVERIFY(button->isButtonChecked());
            QCOMPARE(button->shownState(), SkinButton::Shown::Pressed);
        }
        QCOMPARE(pixelAt(view.parkingButton(), QPoint(10, 10)), panelImageColor("ic_list_parking_s.png", 0));
        QVERIFY(view.isShowEventFile() && view.isShowNormalFile() && view.isShowParkingFile()
                && view.isShowAdventureFile() && view.isSupportParking());
        // There is no play mark (-1) until a row is double-clicked.
        QCOMPARE(view.getPlayMark(), -1);
        QCOMPARE(view.fileListBox()->getCount(), files.size());
        // Rows follow the order of the files passed in.
        QCOMPARE(view.fileListBox()->getText(2), files[2].path());
        QCOMPARE(view.parkingButton()->toolTip(), pmLoadString("IDS_PARKING"));
        QCOMPARE(view.adventureButton()->toolTip(), pmLoadString("IDS_ADVENTURE"));
    }

    void categoryButtons_data()
    {
        QTest::addColumn<int>("button");
        for (int i = 0; i < 4; ++i)
            QTest::addRow("%s", std::array { "event", "normal", "parking", "adventure" }[size_t(i)]) << i;
    }

    void categoryButtons()
    {
        QFETCH(int, button);
        FileListView view(kFrame);
        view.show();
        BitmapButton *buttons[] = { view.eventButton(), view.normalButton(), view.parkingButton(),
                                    view.adventureButton() };
        auto flags = [&view] {
            return QList<bool>({ view.isShowEventFile(), view.isShowNormalFile(), view.isShowParkingFile(),
                                 view.isShowAdventureFile() });
        };
        // The first click clears only that category; the second restores it. Each click posts one
        // checkbox notification with no object.
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        QList<bool> expected { true, true, true, true };
        expected[button] = false;
        QCOMPARE(flags(), expected);
        QVERIFY(!buttons[button]->isButtonChecked());
        QTest::mouseClick(buttons[button], Qt::LeftButton);
        QCOMPARE(flags(), QList<bool>({ true, true, true, true }));
        QVERIFY(buttons[button]->isButtonChecked());
        const QList<Notification> posts = log.named(Notify::FileListViewCheckBoxNotification);
        QCOMPARE(posts.size(), 2);
        QVERIFY(posts[0].object.isNull() && posts[1].object.isNull());
    }

    void doubleClickMarksBeforePosting()
    {
        FileListView view(kFrame);
        view.show();
        view.buildFileList(files);
        // -2 is neither a row nor -1, so it shows whether the observer ran at all.
        int markSeen = -2;
        QObject observer;
        // The observer reads the list's play mark while the post is delivered, which shows that
        // the mark is set before posting.
        NotificationCenter::defaultCenter().addObserver(&observer, Notify::FileListViewDoubleClickNotification,
                                                        [&](const Notification &) {
            markSeen = view.fileListBox()->getPlayMark();
        });
        QTest::mouseDClick(view.fileListBox(), Qt::LeftButton, {}, rowCentre(view.fileListBox(), 3));
        const QList<Notification> posts = log.named(Notify::FileListViewDoubleClickNotification);
        QCOMPARE(posts.size(), 1);
        // The row travels as the post's object, with empty userInfo.
        QCOMPARE(posts[0].object.toInt(), 3);
        QVERIFY(posts[0].userInfo.isEmpty());
        QCOMPARE(markSeen, 3);
        QCOMPARE(view.getPlayMark(), 3);

        // A rebuild clears the mark.
        view.buildFileList(files.mid(0, 5));
        QCOMPARE(view.getPlayMark(), -1);
        QCOMPARE(view.fileListBox()->getPlayMark(), -1);
        QCOMPARE(view.fileListBox()->getCount(), 5);
    }

    void setCurSel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("scrollTo"); // selected first, to scroll the list
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("playMark");
        QTest::addColumn<int>("start");
        // 355 - 31 = 324 high: 7 rows of 46.
        QTest::addRow("empty list") << 0 << -1 << 0 << true << 0 << -1 << 0;
        QTest::addRow("index = count") << 12 << -1 << 12 << true << 0 << -1 << 0;
        QTest::addRow("negative") << 12 << -1 << -1 << true << 0 << -1 << 0;
        QTest::addRow("visible, no mark") << 12 << -1 << 4 << false << 4 << -1 << 0;
        // Index 10 lies below rows 0 to 6, so the list scrolls until it is the last visible row:
        // start = 10 - 7 + 1 = 4.
        QTest::addRow("below the view") << 12 << -1 << 10 << true << 10 << 10 << 4;
        // Selecting 11 first scrolls the list down; index 1 is then above the view, so the list
        // scrolls up to start at 1.
        QTest::addRow("above the view") << 12 << 11 << 1 << true << 1 << 1 << 1;
    }

    void setCurSel()
    {
        QFETCH(int, count);
        QFETCH(int, scrollTo);
        QFETCH(int, index);
        QFETCH(bool, mark);
        QFETCH(int, selected);
        QFETCH(int, playMark);
        QFETCH(int, start);
        FileListView view(kFrame);
        view.show();
        view.buildFileList(files.mid(0, count));
        // 324 / 46 = 7 rows.
        QCOMPARE(view.fileListBox()->getVisibleRows(), 7);
        if (scrollTo >= 0)
            view.setCurSel(scrollTo, false);
        PaintCounter paints;
        view.fileListBox()->installEventFilter(&paints);
        // Lets pending paints finish before the counter is zeroed.
        QCoreApplication::processEvents();
        paints.paints = 0;

        view.setCurSel(index, mark);
        QCOMPARE(view.getCurSel(), selected);
        QCOMPARE(view.getPlayMark(), playMark);
        QCOMPARE(view.fileListBox()->getStartIndex(), start);
        if (index >= 0 && index < count)
            QTRY_VERIFY(paints.paints > 0); // the list is redrawn
    }

    void heightsOfTheMainWindow_data()
    {
        QTest::addColumn<int>("height");
        // The base is the minimum window height less 20 and the toolbar. Each row subtracts the
        // calendar and perhaps the second video, and adds back 209 when the calendar is collapsed.
        const int base = PanelSizes::kMinWindowHeight - 20 - PanelSizes::kToolbarHeight;
        QTest::addRow("one camera") << base - PanelSizes::kCalendarHeight;
        QTest::addRow("two cameras") << base - PanelSizes::kCalendarHeight - PanelSizes::kSecondVideoHeight;
        QTest::addRow("one camera, calendar hidden") << base - PanelSizes::kCalendarHeight + 209;
        QTest::addRow("two cameras, calendar hidden")
            << base - PanelSizes::kCalendarHeight - PanelSizes::kSecondVideoHeight + 209;
    }

    void heightsOfTheMainWindow()
    {
        QFETCH(int, height);
        FileListView view(kFrame);
        view.show();
        view.buildFileList(files);
        view.resize(PanelSizes::kFileListWidth, height);
        // The view is resized and then given the new size through `relayoutContents`.
        view.relayoutContents(PanelSizes::kFileListWidth, height);
        // Under the 31-pixel header the list fills the rest. The four buttons sit at x 28, 99, 170
        // and 241, 71 apart, each 20 by 20 at y 6.
        QCOMPARE(view.fileListBox()->geometry(), QRect(0, 31, 291, height - 31));
        QCOMPARE(view.fileListBox()->getVisibleRows(), (height - 31) / kRowHeight);
        QCOMPARE(view.eventButton()->geometry(), QRect(28, 6, 20, 20));
        QCOMPARE(view.normalButton()->geometry(), QRect(99, 6, 20, 20));
        QCOMPARE(view.parkingButton()->geometry(), QRect(170, 6, 20, 20));
        QCOMPARE(view.adventureButton()->geometry(), QRect(241, 6, 20, 20));
        // (5, 2) shows the header background; (73, 15) must be white.
        QCOMPARE(pixelAt(&view, QPoint(5, 2)), panelImageColor("bg_calendar_title.png", 0));
        QCOMPARE(pixelAt(&view, QPoint(73, 15)), QColor(Qt::white));
    }

    void twoPanelsNeverCross()
    {
        FileListView a(kFrame);
        auto *b = new FileListView(kFrame);
        a.show();
        b->show();
        a.buildFileList(files);
        b->buildFileList(files);
        // The double click marks only a, and exactly one post is logged.
        QTest::mouseDClick(a.fileListBox(), Qt::LeftButton, {}, rowCentre(a.fileListBox(), 2));
        QCOMPARE(a.getPlayMark(), 2);
        QCOMPARE(b->getPlayMark(), -1);
        QCOMPARE(log.count(Notify::FileListViewDoubleClickNotification), 1);
        delete b;
        // After b is deleted, a's double click adds exactly one more post.
        QTest::mouseDClick(a.fileListBox(), Qt::LeftButton, {}, rowCentre(a.fileListBox(), 1));
        QCOMPARE(log.count(Notify::FileListViewDoubleClickNotification), 2);
    }

    void skinAndLanguageChange()
    {
        FileListView view(kFrame);
        view.show();
        view.buildFileList(files);
        // Parking is switched off and row 9 is marked before the skin and language change.
        view.onParkingButtonPressed();
        view.setCurSel(9, true);

        TestSkin second;
        QVERIFY(installPanelSkin(second, 1));
        view.loadSkinBitmap();
        QCOMPARE(pixelAt(&view, QPoint(5, 2)), panelImageColor("bg_calendar_title.png", 1));
        // Unchecked parking shows its `_n` image from skin 1, while the checked event button keeps
        // `_s`.
        QCOMPARE(pixelAt(view.parkingButton(), QPoint(10, 10)), panelImageColor("ic_list_parking_n.png", 1));
        QCOMPARE(pixelAt(view.eventButton(), QPoint(10, 10)), panelImageColor("ic_list_event_s.png", 1));

        // Language 12 reads from the Spanish table.
        AppSettings::saveLanguageId(12);
        view.changeLanguage();
        QCOMPARE(view.eventButton()->toolTip(), pmLoadStringFromTable("Spanish", "IDS_EVENT"));
        QCOMPARE(view.parkingButton()->toolTip(), pmLoadStringFromTable("Spanish", "IDS_PARKING"));

        QVERIFY(!view.isShowParkingFile() && !view.parkingButton()->isButtonChecked());
        QVERIFY(view.isShowEventFile() && view.eventButton()->isButtonChecked());
        QCOMPARE(view.getCurSel(), 9);
        QCOMPARE(view.getPlayMark(), 9);
        // Start 3 comes from `setCurSel(9)`: 9 - 7 + 1 = 3, and it stays through both changes.
        QCOMPARE(view.fileListBox()->getStartIndex(), 3);
        // Restores language 0 and skin 0 for the tests that follow.
        AppSettings::saveLanguageId(0);
        QVERIFY(installPanelSkin(skin, 0));
    }
};

VELOMO_PANEL_TEST_MAIN(TestFileListView)

#include "tst_filelistview.moc"
