#pragma once
// The file list panel: the playlist as a two-line FileListBox below a header
// strip with the four category filter buttons (Event, Normal, Parking,
// Adventure). A category press flips its filter and posts
// FileListViewCheckBoxNotification; a double click in the list puts the play
// mark on the row and posts FileListViewDoubleClickNotification.
//
// Geometry is computed with y upwards from the panel's lower edge and turned
// into Qt coordinates by pmFlipRect only; the contents are laid out for a
// width of 291 whatever the panel's width.

#include "library/AMediaFile.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

class BitmapButton;
class FileListBox;
struct Notification;

class FileListView : public QWidget {
    Q_OBJECT
public:
    // `frame` is the panel's place in its parent (y-down, as Qt's).
    explicit FileListView(const QRect &frame, QWidget *parent = nullptr);
    ~FileListView() override;

    void relayoutContents(int width, int height);
    void relayoutCheckBox();
    void loadSkinBitmap();
    void changeLanguage();

    // Shows the recordings in order; no row carries the play mark afterwards.
    void buildFileList(const QList<AMediaFile> &list);
    // The play mark on row `index` (−1 none).
    void showPlayMark(int index);
    int getPlayMark() const { return nPlayVideoIndex; }
    // Selects a row (and with `mark` moves the play mark there) and redraws
    // the list; an index outside the list is ignored.
    void setCurSel(int index, bool mark);
    int getCurSel() const;

    bool isShowNormalFile() const { return bShowNormalFile; }
    bool isShowEventFile() const { return bShowEventFile; }
    bool isShowParkingFile() const { return bShowParkingFile; }
    bool isShowAdventureFile() const { return bShowAdventureFile; }
    bool isSupportParking() const { return bSupportParking; }

    void onEventButtonPressed();
    void onNormalButtonPressed();
    void onParkingButtonPressed();
    void onAdventureButtonPressed();

    FileListBox *fileListBox() const { return oFileListBox; }
    BitmapButton *eventButton() const { return oEventBtn; }
    BitmapButton *normalButton() const { return oNormalBtn; }
    BitmapButton *parkingButton() const { return oParkingBtn; }
    BitmapButton *adventureButton() const { return oAdventureBtn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupButtons();
    void setButtonImages();
    void placeControls();
    void toggleCategory(BitmapButton *button, bool &flag);
    void fileListBoxDoubleClick(const Notification &notification);

    FileListBox *oFileListBox = nullptr;
    BitmapButton *oEventBtn = nullptr;
    BitmapButton *oNormalBtn = nullptr;
    BitmapButton *oParkingBtn = nullptr;
    BitmapButton *oAdventureBtn = nullptr;
    bool bShowEventFile = true;
    bool bShowNormalFile = true;
    bool bShowParkingFile = true;
    bool bShowAdventureFile = true;
    bool bSupportParking = true;
    int nPlayVideoIndex = -1;
    QImage oHeaderImage;
    QString strHeaderImageName;
    QRect rectHeader, rectFileList, rectEvent, rectNormal, rectParking, rectAdventure;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
};
