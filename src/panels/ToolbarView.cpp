/*
 * Builds the toolbar's buttons, places them from y-up rects through pmFlipRect, and hands each
 * click to the ToolbarHost when one is set. The constructor stores the frame's size and computes
 * the rects. It then creates, skins, labels, connects and places the buttons; relayoutContents
 * repeats the rect step for the current size. The settings button opens a pop-up built anew on
 * each press, holding the shared language submenu and an About item, both routed to the host.
 * Every click writes a console line whether or not there is a host.
 */
#include "panels/ToolbarView.h"

#include "Utility/pmDraw.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "panels/LanguageMenu.h"
#include "panels/ToolbarHost.h"
#include "panels/pmPanelDraw.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace {

// Four 45×30 buttons sit side by side at x 0, 45, 90 and 135, and the 45-point square settings
// button follows at 180.
constexpr int kButtonWidth = 45;
constexpr int kButtonHeight = 30;
constexpr int kSettingSize = 45;

} // namespace

ToolbarView::ToolbarView(const QRect &frame, ToolbarHost *host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , backgroundImageName(QStringLiteral("toolbar_background.png"))
{
    setGeometry(frame);
    // The size is stored before setRectPosition, whose rects are all measured from it.
    backgroundImage = pmLoadSkinImage(backgroundImageName);
    nBackgroundWidth = frame.width();
    nBackgroundHeight = frame.height();
    setRectPosition();
    setupButtons();
}

void ToolbarView::setRectPosition()
{
    const int H = nBackgroundHeight;
    // Each rect's y is H minus its own height, so its y-up top meets the bar's top. After
    // pmFlipRect every button starts at Qt y 0.
    rectBrowse = QRect(0, H - kButtonHeight, kButtonWidth, kButtonHeight);
    rectPrint = QRect(45, H - kButtonHeight, kButtonWidth, kButtonHeight);
    rectBackup = QRect(90, H - kButtonHeight, kButtonWidth, kButtonHeight);
    rectCapture = QRect(135, H - kButtonHeight, kButtonWidth, kButtonHeight);
    rectSetting = QRect(180, H - kSettingSize, kSettingSize, kSettingSize);
    // The host decides where the switch button goes; without a host it falls back to
    // kSwitchButtonDefaultX.
    const int switchX = m_host ? m_host->getSwitchButtonPosition() : kSwitchButtonDefaultX;
    rectWindowSwitch = QRect(switchX, H - kButtonHeight, kButtonWidth, kButtonHeight);
}

void ToolbarView::setButtonImages()
{
    m_browseBtn->setStateImages(QStringLiteral("button_open"));
    m_printBtn->setStateImages(QStringLiteral("button_print"));
    m_backupBtn->setStateImages(QStringLiteral("button_backup"));
    m_captureBtn->setStateImages(QStringLiteral("button_capture"));
    m_settingBtn->setStateImages(QStringLiteral("button_settings"));
    m_windowSwitchBtn->setStateImages(QStringLiteral("button_window_switch"));
}

void ToolbarView::setupButtons()
{
    m_browseBtn = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, this);
    m_printBtn = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, this);
    m_backupBtn = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, this);
    m_captureBtn = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, this);
    m_settingBtn = BitmapButton::windowButtonWithSize(kSettingSize, kSettingSize, this);
    m_windowSwitchBtn = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, this);
    setButtonImages();
    // The tool tips need the buttons, so changeLanguage can run only after they are created.
    changeLanguage();
    connect(m_browseBtn, &BitmapButton::clicked, this, &ToolbarView::onBrowseButtonPressed);
    connect(m_printBtn, &BitmapButton::clicked, this, &ToolbarView::onPrintButtonPressed);
    connect(m_backupBtn, &BitmapButton::clicked, this, &ToolbarView::onBackupButtonPressed);
    connect(m_captureBtn, &BitmapButton::clicked, this, &ToolbarView::onCaptureButtonPressed);
    connect(m_settingBtn, &BitmapButton::clicked, this, &ToolbarView::onSettingButtonPressed);
    connect(m_windowSwitchBtn, &BitmapButton::clicked, this, &ToolbarView::onWindowSwitchButtonPressed);
    // Shown by the controller only in two-video mode.
    m_windowSwitchBtn->hide();
    // Placing needs both the rects computed in the constructor and the buttons just made.
    placeButtons();
}

void ToolbarView::placeButtons()
{
    const int h = nBackgroundHeight;
    m_browseBtn->setGeometry(pmFlipRect(rectBrowse, h));
    m_printBtn->setGeometry(pmFlipRect(rectPrint, h));
    m_backupBtn->setGeometry(pmFlipRect(rectBackup, h));
    m_captureBtn->setGeometry(pmFlipRect(rectCapture, h));
    m_settingBtn->setGeometry(pmFlipRect(rectSetting, h));
    m_windowSwitchBtn->setGeometry(pmFlipRect(rectWindowSwitch, h));
}

void ToolbarView::relayoutContents()
{
    // The current size is read before setRectPosition, so the rects follow a resized toolbar.
    nBackgroundWidth = width();
    nBackgroundHeight = height();
    setRectPosition();
    // Browse alone is converted once more, which puts it on the bottom edge.
    rectBrowse.moveTop(nBackgroundHeight - kButtonHeight - rectBrowse.y());
    placeButtons();
    update();
}

void ToolbarView::enableBackup(bool enable)
{
    m_backupBtn->setEnabled(enable);
}

void ToolbarView::enableOutputButtons(bool enable)
{
    // Print and capture are switched together; backup has its own switch in enableBackup.
    m_printBtn->setEnabled(enable);
    m_captureBtn->setEnabled(enable);
}

void ToolbarView::showWindowSwitch(bool visible)
{
    m_windowSwitchBtn->setVisible(visible);
}

void ToolbarView::enableWindowSwitch(bool enable)
{
    m_windowSwitchBtn->setEnabled(enable);
}

void ToolbarView::changeLanguage()
{
    m_browseBtn->setToolTip(pmLoadString(QStringLiteral("IDS_OPEN")));
    m_printBtn->setToolTip(pmLoadString(QStringLiteral("IDS_TOOLTIP_PRINT")));
    m_backupBtn->setToolTip(pmLoadString(QStringLiteral("IDS_TOOLTIP_BACKUP")));
    m_captureBtn->setToolTip(pmLoadString(QStringLiteral("IDS_CAPTURE")));
    m_settingBtn->setToolTip(pmLoadString(QStringLiteral("IDS_SETTINGS")));
    m_windowSwitchBtn->setToolTip(pmLoadString(QStringLiteral("IDS_WINDOW_SWITCH")));
}

void ToolbarView::loadSkinBitmap()
{
    backgroundImage = pmLoadSkinImage(backgroundImageName);
    setButtonImages();
    // Setting new images alone does not repaint the buttons, so each one is refreshed.
    for (BitmapButton *button : { m_browseBtn, m_printBtn, m_backupBtn, m_captureBtn, m_settingBtn, m_windowSwitchBtn })
        button->updateImage();
    update();
}

void ToolbarView::onBrowseButtonPressed()
{
    // The line is written before the host check, so it appears even with no host.
    qInfo("Browse button pressed !");
    if (m_host)
        m_host->onButtonBrowse();
}

void ToolbarView::onPrintButtonPressed()
{
    qInfo("Print button pressed !");
    if (m_host)
        m_host->onButtonPrint();
}

void ToolbarView::onBackupButtonPressed()
{
    qInfo("Backup button pressed !");
    if (m_host)
        m_host->onButtonBackup();
}

void ToolbarView::onCaptureButtonPressed()
{
    qInfo("Capture button pressed !");
    if (m_host)
        m_host->onButtonCapture();
}

void ToolbarView::onWindowSwitchButtonPressed()
{
    qInfo("Window switch button pressed !");
    if (m_host)
        m_host->onButtonWindowSwitch();
}

QMenu *ToolbarView::createSettingMenu()
{
    auto *menu = new QMenu(this);
    QMenu *languages = menu->addMenu(pmLoadString(QStringLiteral("IDS_CHANGE_LANGUAGE")));
    // Both callbacks test m_host when an item is chosen, so with no host they do nothing.
    pmFillLanguageMenu(languages, [this](int position) {
        if (m_host)
            m_host->languageMenuItemClicked(position);
    });
    QAction *about = menu->addAction(pmLoadString(QStringLiteral("IDS_ABOUT")));
    connect(about, &QAction::triggered, this, [this] {
        if (m_host)
            m_host->aboutMenuItemClicked();
    });
    return menu;
}

void ToolbarView::onSettingButtonPressed()
{
    qInfo("Setting button pressed !");
    // Built anew on every press, so its check mark follows the language, and
    // freed once closed.
    QPointer<QMenu> menu = createSettingMenu();
    // exec blocks until the menu closes; the menu opens at the settings button's top-left corner
    // in screen coordinates.
    menu->exec(m_settingBtn->mapToGlobal(QPoint(0, 0)));
    // The QPointer is null if the menu was destroyed while open, and deleting null does nothing.
    delete menu;
}

void ToolbarView::paintEvent(QPaintEvent *)
{
    // The toolbar's size as it is now, before drawing.
    nBackgroundWidth = width();
    nBackgroundHeight = height();
    QPainter painter(this);
    // Nothing but the background is drawn here; the buttons paint themselves.
    pmTileBarBackground(painter, backgroundImage, nBackgroundWidth, nBackgroundHeight);
}
