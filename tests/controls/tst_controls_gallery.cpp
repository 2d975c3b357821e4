// Renders every skinned control in each of the four shipped skins to
// gallery/skin_0N.png beside this program, for a look by eye. Checks only
// that each control drew something; skipped while the skins are missing.

#include "SkinGallery.h"

#include "Utility/AppSettings.h"
#include "Utility/pmDraw.h"
#include "controls/BitmapButton.h"
#include "controls/ComboBox.h"
#include "controls/FileListBox.h"
#include "controls/ListBox.h"
#include "controls/MultiButtons.h"
#include "controls/Slider.h"

#include <QEnterEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Grabs the widget into an image and scans it row by row. It returns true at the first pixel whose
// alpha is above zero, so a fully transparent or zero-size grab gives false.
bool drewSomething(QWidget *w)
{
    const QImage image = w->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 0)
                return true;
    return false;
}

} // namespace

class TestControlsGallery : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Creates an empty file under the temporary directory and returns its path, so the file list
    // below gets paths that exist on disk.
    QString makeFile(const QString &name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

private Q_SLOTS:
    void skins_data() { addSkinRows("skinId"); }

    void skins()
    {
        QFETCH(int, skinId);
        // The skin id is saved before any pmLoadSkinImage call in this row, and the probe for
        // "list_d.png" comes after it. A null probe skips only the current row.
        AppSettings::saveSkinId(skinId);
        if (pmLoadSkinImage("list_d.png").isNull())
            QSKIP("the skin images are not built yet");

        // The sheet and the panel share one size and one grey, so the controls drawn on the panel
        // match the sheet they are put on.
        GallerySheet sheet(QSize(900, 700), QColor(128, 128, 128));
        QWidget panel;
        panel.resize(900, 700);
        panel.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(128, 128, 128));
        panel.setPalette(palette);
        panel.show();
        // The controls below are children of this panel, so it has to be exposed before any of
        // them is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        // Buttons: normal, rollover, checked, disabled, titled; play/pause.
        const QImage previous = pmLoadSkinImage("button_previous.png");
        // The index picks one state per button: 0 normal, 1 rollover, 2 checked, 3 disabled, 4
        // titled. Each button is placed at x = 10 + i × (image width + 10); for a 40-wide image, i
        // = 2 gives x = 110.
        for (int i = 0; i < 5; ++i) {
            // Each button is sized to the "button_previous.png" image, so a null image would give
            // a zero-size button.
            auto *button = BitmapButton::windowButtonWithSize(previous.width(), previous.height(), &panel);
            button->setBitmapButton("button_previous.png", "button_previous_d.png", "button_previous_f.png",
                                    "button_previous_g.png");
            button->show();
            // Both calls run on every pass, so only the third button is checked and only the
            // fourth is disabled.
            button->checkButton(i == 2);
            button->setEnabled(i != 3);
            if (i == 1) {
                // The enter event goes straight to the button at local point (1, 1). This shows
                // the rollover state without moving the real cursor.
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                QCoreApplication::sendEvent(button, &enter);
            }
            if (i == 4)
                button->setBitmapTitle("OK");
            QVERIFY(drewSomething(button));
            sheet.put(button, QPoint(10 + i * (previous.width() + 10), 10));
        }
        auto *play = MultiButtons::windowButtonWithSize(pmLoadSkinImage("button_play.png").width(),
                                                        pmLoadSkinImage("button_play.png").height(), &panel);
        play->addBitmapButton("play", "button_play.png", "button_play_d.png", "button_play_f.png", "button_play_g.png");
        play->addBitmapButton("pause", "button_pause.png", "button_pause_d.png", "button_pause_f.png",
                              "button_pause_g.png");
        play->show();
        // Index 1 is the second bitmap added, "pause".
        play->setButtonIndex(1);
        QVERIFY(drewSomething(play));
        sheet.put(play, QPoint(400, 10));

        // Sliders: time with an event mark, volume.
        auto *time = new Slider(&panel);
        const QImage track = pmLoadSkinImage("track_bar_bg.png");
        // The height is the larger of the track and the thumb image, so neither is cut off. Both
        // sliders use "volume_button.png" as the thumb.
        time->resize(track.width(), qMax(track.height(), pmLoadSkinImage("volume_button.png").height()));
        time->loadBitmaps("track_bar_full.png", "track_bar_bg.png", "volume_button.png");
        time->setRange(0, 1000);
        time->setCurrentValue(400);
        // The mark at 700 lies past the current value of 400, so the sheet shows the mark apart
        // from the filled part.
        time->setEventMarkPos(700);
        QVERIFY(drewSomething(time));
        sheet.put(time, QPoint(10, 80));
        auto *volume = new Slider(&panel);
        const QImage volumeTrack = pmLoadSkinImage("volume_bg.png");
        volume->resize(volumeTrack.width(), qMax(volumeTrack.height(), pmLoadSkinImage("volume_button.png").height()));
        volume->loadBitmaps("volume_full.png", "volume_bg.png", "volume_button.png");
        volume->setRange(0, 10);
        volume->setCurrentValue(8);
        QVERIFY(drewSomething(volume));
        // The volume slider starts 20 px to the right of the time slider's track width.
        sheet.put(volume, QPoint(10 + track.width() + 20, 80));

        // Combo box with its list open, on a panel of its own.
        QWidget calendar(&panel);
        calendar.setGeometry(10, 140, 200, 200);
        calendar.setAutoFillBackground(true);
        calendar.show();
        auto *year = new ComboBox(&calendar);
        const QImage comboBackground = pmLoadSkinImage("enter_calendar.png");
        year->setGeometry(10, 10, comboBackground.width(), comboBackground.height());
        // Inserts the years 2000 to 2049; selection 24 is "2024".
        for (int i = 0; i < 50; ++i)
            year->insertString(i, QString::number(2000 + i));
        year->setCurSel(24);
        year->show();
        // A click on the spin button is what opens the list; the next line checks that it did.
        QTest::mouseClick(year->getSpinButton(), Qt::LeftButton);
        QVERIFY(year->isListBoxShown());
        QVERIFY(drewSomething(year->getListBox()));
        sheet.put(&calendar, QPoint(10, 140));
        // Runs only after the sheet has taken the calendar with its list still open.
        year->getListBox()->clearCaptureMouseEvent();

        // File list: every category, a selection and the play mark.
        auto *files = new FileListBox(&panel);
        files->relayoutContents(291, 330);
        // The real parent name is the kParentWindow value that the list's notifications carry, as
        // the Recorder in the file list test checks.
        files->setRealParent("gallery");
        const QStringList names {
            "FILE0001.MP4", "EVEN0002.MP4", "PARK0003.MP4", "ADVN0004.MP4", "FILE20240307_090502_with_a_long_name.MP4",
            "EMER0005.AVI", "FILE0006.MOV", "FILE0007.MP4", "FILE0008.MP4", "FILE0009.MP4"
        };
        for (const QString &name : names)
            files->insertString(0, makeFile(name));
        // This path is never created, so the row shows a file that no longer exists.
        files->insertString(0, dir.filePath("GONE0001.MP4")); // vanished file
        files->setCurSel(2);
        files->showPlayMark(1);
        files->show();
        QVERIFY(drewSomething(files));
        sheet.put(files, QPoint(300, 140));

        // Writes the sheet for this skin id under the name "gallery"; the row fails if saving
        // fails.
        QVERIFY(sheet.save(QStringLiteral("gallery"), skinId));
    }
};

QTEST_MAIN(TestControlsGallery)
#include "tst_controls_gallery.moc"
