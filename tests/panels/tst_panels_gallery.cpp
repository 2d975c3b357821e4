// Renders every panel in each of the four shipped skins to
// panels-gallery/skin_0N.png beside this program, for a look by eye: the
// toolbar, the play bar, the calendar in English, French and Spanish (with
// marks, the selected day and an open year list) and collapsed, and the file
// list scrolled with a play mark, a selection and both category icons.
// Checks only that the day numbers stand out from their cells; skipped while
// the skins are missing.

#include "PanelTestKit.h"
#include "SkinGallery.h"

#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/ListBox.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"
#include "library/pmFile.h"
#include "panels/CalendarHost.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"

#include <QApplication>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fake calendar host: it reports media on exactly the dates in days, and it resizes the view when
// the calendar asks to show or hide its grid. view must be set before showCalendar can be called,
// because showCalendar dereferences it.
class MarkedDays : public CalendarHost {
public:
    // The dates fall in late February, March and early April 2024, around the March 15 that every
    // calendar below opens on.
    QSet<QDate> days { QDate(2024, 2, 27), QDate(2024, 3, 2),  QDate(2024, 3, 9),  QDate(2024, 3, 14),
                       QDate(2024, 3, 15), QDate(2024, 3, 21), QDate(2024, 3, 30), QDate(2024, 4, 3) };
    CalendarView *view = nullptr;
    // The lookup builds a QDate from the three parts, so an invalid combination such as day 0
    // matches no entry and reports no media.
    bool isMediaExistByDate(int y, int m, int d) override { return days.contains(QDate(y, m, d)); }
    void showCalendar(bool show) override
    {
        QRect frame = view->geometry();
        // Showing adds 209 to the height and hiding takes 209 away, so a hide followed by a show
        // returns to the starting height; a 240-high frame hides to 31.
        frame.setHeight(frame.height() + (show ? 209 : -209));
        view->setGeometry(frame);
        view->shrinkCalendarView(!show);
    }
};

// Builds a top-level parent sized to the sheet. WA_DontShowOnScreen lets its children lay out and
// paint without a visible window. The caller owns the widget, and deleting it deletes every panel
// parented to it.
QWidget *holder(QSize size)
{
    auto *w = new QWidget;
    w->resize(size);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    return w;
}

// Contrast of the darkest pixel of a day number against its cell.
int darkestInCell(const QImage &image, const QRect &cell)
{
    // The scan starts from white (255) and keeps the lowest gray level found. QRect's right() and
    // bottom() are inclusive, so each edge pixel is read. An empty rect returns 255, which fails
    // the < 90 check.
    int darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

} // namespace

class TestPanelsGallery : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Built once in initTestCase and reused by every skin row, so the file list shows the same
    // entries in each gallery image.
    QList<AMediaFile> files;

private Q_SLOTS:
    void initTestCase()
    {
        // Fourteen files cycle through the six stems with i % 6 and are numbered from 120. For
        // example, i = 1 gives EMER0121.MP4, i = 2 gives PARK0122.MP4 and i = 13 gives
        // EMER0133.MP4.
        const QStringList stems = { "FILE", "EMER", "PARK", "ADVN", "FILE", "FILE" };
        QDateTime when(QDate(2024, 3, 15), QTime(7, 42, 10));
        for (int i = 0; i < 14; ++i) {
            const QString path = dir.filePath(stems[i % stems.size()] + QString::asprintf("%04d.MP4", 120 + i));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Modification times step by 180 seconds from 07:42:10, so the last file (i = 13) is
            // stamped 08:21:10. The media date is then read back from the file itself. A failed
            // set ends initTestCase.
            QVERIFY(file.setFileTime(when.addSecs(180 * i), QFileDevice::FileModificationTime));
            file.close();
            files.append(AMediaFile::mediaFileWithURLDate(QUrl::fromLocalFile(path), pmGetFileModificationDate(path)));
        }
    }

    void skins_data() { addSkinRows("skinId"); }

    void skins()
    {
        QFETCH(int, skinId);
        AppSettings::saveSkinId(skinId);
        AppSettings::saveLanguageId(0);
        // The probe runs after saveSkinId, so it checks the images of this row's skin.
        if (pmLoadSkinImage("calendar_background.png").isNull())
            QSKIP("the skin images are not built yet");
        GallerySheet sheet(QSize(1000, 830), QColor(120, 120, 120));
        std::unique_ptr<QWidget> root(holder(sheet.image.size()));

        // The toolbar is built with no host. Its window switch button starts hidden and is shown
        // explicitly so it appears in the image. Backup is disabled so its disabled look is drawn.
        auto *toolbar = new ToolbarView(QRect(0, 0, 980, 45), nullptr, root.get());
        toolbar->show();
        toolbar->oWindowSwitchBtn()->show();
        toolbar->oBackupBtn()->setEnabled(false);
        sheet.put(toolbar, QPoint(10, 10));

        // The slider runs from 0 to 180, with the thumb at 65 and the event mark at 120.
        // SetPlayTime gives the matching texts: 65 formats as 01:05 and 180 as 03:00.
        auto *bar = new PlayControlView(QRect(0, 60, 689, 44), root.get());
        bar->show();
        bar->poPlayBtn()->setButtonIndex(1);
        bar->poSpeedBtn()->setButtonIndex(1);
        bar->poTimeSlider()->setRange(0, 180);
        bar->poTimeSlider()->setCurrentValue(65);
        bar->poTimeSlider()->setEventMarkPos(120);
        bar->SetPlayTime(65, 180, false);
        sheet.put(bar, QPoint(10, 65));
        auto *wideBar = new PlayControlView(QRect(0, 110, 980, 44), root.get());
        wideBar->show();
        // Relayout to 980 moves the time slider right; the play bar test expects x 676 at this
        // width.
        wideBar->relayoutContents(980, 44);
        wideBar->poPrevBtn()->setEnabled(false);
        wideBar->poTimeSlider()->setEnabled(false);
        sheet.put(wideBar, QPoint(10, 115));

        const int calendarTop = 170;
        int x = 10;
        // The three calendars sit 301 apart, at x 10, 311 and 612. Ids 0, 7 and 12 are the
        // English, French and Spanish entries of the settings menu.
        for (const int language : { 0, 7, 12 }) {
            AppSettings::saveLanguageId(language);
            // A fresh host for each calendar. The calendar keeps &host, so it is deleted at the
            // end of the iteration, before host goes out of scope.
            MarkedDays host;
            auto *calendar = new CalendarView(QRect(x, calendarTop, 291, 240), &host, root.get(), QDate(2024, 3, 15));
            calendar->show();
            calendar->VideoLibIsReady();
            calendar->changeLanguage();
            sheet.put(calendar, QPoint(x, calendarTop));
            const QImage drawn = calendar->grab().toImage();
            // Black numbers of the shown month must read on their cells.
            for (const int cell : { 8, 9, 10, 24, 25 }) {
                // cellRect is in y-up coordinates, and pmFlipRect turns it into Qt's using the 240
                // height. The inset of 8 on each side, 6 at the top and 9 at the bottom keeps the
                // number and drops the cell's edges.
                const QRect r = pmFlipRect(calendar->cellRect(cell), 240).adjusted(8, 6, -8, -9);
                QVERIFY2(darkestInCell(drawn, r) < 90, qPrintable(QString("cell %1").arg(cell)));
            }
            if (language == 12) {
                // With the year list open over the grid.
                QTest::mouseClick(calendar->yearComboBox()->getSpinButton(), Qt::LeftButton);
                sheet.put(calendar, QPoint(612, 465));
                // The second click closes the year list again before the calendar is deleted.
                QTest::mouseClick(calendar->yearComboBox()->getSpinButton(), Qt::LeftButton);
            }
            delete calendar;
            x += 301;
        }
        AppSettings::saveLanguageId(7);
        MarkedDays host;
        auto *collapsed = new CalendarView(QRect(0, 0, 291, 240), &host, root.get(), QDate(2024, 3, 15));
        // Set before modeButtonPressed, so any call back into showCalendar has a view to resize.
        host.view = collapsed;
        collapsed->show();
        collapsed->modeButtonPressed();
        sheet.put(collapsed, QPoint(10, 420));
        AppSettings::saveLanguageId(0);
        // Re-rendered in English after changeLanguage, to show the collapsed state in a second
        // language.
        collapsed->changeLanguage();
        sheet.put(collapsed, QPoint(311, 420));

        auto *list = new FileListView(QRect(0, 0, 291, 355), root.get());
        list->show();
        list->buildFileList(files);
        // The parking filter is applied first, so the selection (9) and play mark (8) land on the
        // filtered list; the second list keeps every file.
        list->onParkingButtonPressed();
        list->setCurSel(9, false);
        list->showPlayMark(8);
        sheet.put(list, QPoint(10, 465));
        auto *full = new FileListView(QRect(0, 0, 291, 355), root.get());
        full->show();
        full->buildFileList(files);
        full->setCurSel(2, true);
        sheet.put(full, QPoint(311, 465));

        // Writes this skin's image into the panels-gallery folder; a failed write fails the row.
        QVERIFY(sheet.save(QStringLiteral("panels-gallery"), skinId));
    }
};

VELOMO_PANEL_TEST_MAIN(TestPanelsGallery)

#include "tst_panels_gallery.moc"
