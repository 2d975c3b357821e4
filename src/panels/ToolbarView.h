#pragma once
// The toolbar along the top of the main window: a tiled background and the
// Browse, Print, Backup, Capture, Settings and Window-switch buttons. The
// buttons call the controller (ToolbarHost) directly; Settings opens a
// pop-up menu with the language submenu and the about item, built anew on
// every press.
//
// Geometry is computed with y upwards from the toolbar's lower edge and
// turned into Qt coordinates by pmFlipRect only.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

class BitmapButton;
class QMenu;
class ToolbarHost;

class ToolbarView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchButtonDefaultX = 668;

    // `frame` is the toolbar's place in its parent (y-down, as Qt's); `host`
    // is not owned and may be null.
    ToolbarView(const QRect &frame, ToolbarHost *host, QWidget *parent = nullptr);

    void setHost(ToolbarHost *host) { m_host = host; }

    void setRectPosition();
    void relayoutContents();
    void changeLanguage();
    void loadSkinBitmap();

    void onBrowseButtonPressed();
    void onPrintButtonPressed();
    void onBackupButtonPressed();
    void onCaptureButtonPressed();
    void onSettingButtonPressed();
    void onWindowSwitchButtonPressed();

    // The settings pop-up as it would open now: the language submenu (one
    // item per menu position, tag = position, the current language checked)
    // and the about item. The caller owns it.
    QMenu *createSettingMenu();

    // What the controller switches: Backup, the recording outputs (Print and
    // Capture), and the Window-switch button's visibility and reaction.
    void enableBackup(bool enable);
    void enableOutputButtons(bool enable);
    void showWindowSwitch(bool visible);
    void enableWindowSwitch(bool enable);

    BitmapButton *oBrowseBtn() const { return m_browseBtn; }
    BitmapButton *oPrintBtn() const { return m_printBtn; }
    BitmapButton *oBackupBtn() const { return m_backupBtn; }
    BitmapButton *oCaptureBtn() const { return m_captureBtn; }
    BitmapButton *oSettingBtn() const { return m_settingBtn; }
    BitmapButton *oWindowSwitchBtn() const { return m_windowSwitchBtn; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupButtons();
    void setButtonImages();
    void placeButtons();

    ToolbarHost *m_host = nullptr;
    QString backgroundImageName;
    QImage backgroundImage;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    BitmapButton *m_browseBtn = nullptr;
    BitmapButton *m_printBtn = nullptr;
    BitmapButton *m_backupBtn = nullptr;
    BitmapButton *m_captureBtn = nullptr;
    BitmapButton *m_settingBtn = nullptr;
    BitmapButton *m_windowSwitchBtn = nullptr;
    QRect rectBrowse, rectPrint, rectBackup, rectCapture, rectSetting, rectWindowSwitch;
};
