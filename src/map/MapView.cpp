/*
 * The map panel. It shows a web view with the map page, an info bar line with position and speed,
 * a dashboard with LED speed digits and text fields, or a placeholder when there is no GPS data or
 * no internet. m_nMapState and m_nMapMode (0 web map, 1 dashboard) decide in EnableMap which
 * children are visible and in paintList what is drawn. Scripts reach the page only through the
 * MapPageChannel, which setPageChannel can replace. Script callbacks watch m_lifeToken, so they do
 * nothing once the panel is gone. Rectangles built here pass through flipped (pmFlipRect with the
 * widget height) before placing children or drawing.
 */
#include "map/MapView.h"

#include "Utility/AppSettings.h"
#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "Utility/pmSkinStateNames.h"
#include "Utility/pmText.h"
#include "controls/BitmapButton.h"
#include "controls/MultiButtons.h"
#include "map/MapFormat.h"
#include "map/MapHost.h"
#include "map/MapUrls.h"
#include "map/pmInternet.h"
#include "telemetry/GpsList.h"

#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The page in the web view: the channel of the running application.
class WebPageChannel : public MapPageChannel {
public:
    // Held as a QPointer, so once the view is deleted, loadPage and runScript do nothing instead
    // of using a dangling view.
    explicit WebPageChannel(QWebEngineView *view)
        : m_view(view)
    {
    }

    void loadPage() override
    {
        if (m_view)
            m_view->load(pmMapPageUrl());
    }

    void runScript(const QString &script, ResultHandler onResult) override
    {
        if (!m_view)
            return;
        // Without a handler the plain overload is used and no result comes back.
        if (onResult)
            m_view->page()->runJavaScript(script, onResult);
        else
            m_view->page()->runJavaScript(script);
    }

private:
    QPointer<QWebEngineView> m_view;
};

QColor dashboardLabelColor(int skinId)
{
    // Dashboard label colour per skin id; any id other than 1 to 3 takes the default colour.
    switch (skinId) {
    case 1:
        return pmColorFromRGB(155, 198, 56);
    case 2:
        return pmColorFromRGB(160, 127, 73);
    case 3:
        return pmColorFromRGB(39, 182, 233);
    default:
        return pmColorFromRGB(181, 160, 113);
    }
}

QString degreeText()
{
    return pmLoadString(QStringLiteral("IDS_UNIT_DEGREE"));
}

} // namespace

// m_lifeToken's value is never read: only its lifetime matters. m_rectGpsPanel keeps the creation
// size as the dashboard's reference size, which later layouts centre in the current width.
MapView::MapView(const QRect &frame, MapHost *host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_lifeToken(std::make_shared<int>(0))
    , m_rectGpsPanel(QPoint(0, 0), frame.size())
{
    setGeometry(frame);
    m_nSpeedUnit = qint16(pmNormalizeSpeedUnit(pmGetSpeedUnitSetting()));

    // An off-the-record profile: the map keeps no cache or cookies on disk.
    m_profile = new QWebEngineProfile(this);
    m_webView = new QWebEngineView(this);
    m_webView->setObjectName(QStringLiteral("mainFrame"));
    // The page is parented to the view but bound to m_profile, which is why the destructor deletes
    // the view before the profile.
    m_webView->setPage(new QWebEnginePage(m_profile, m_webView));
    // The page comes from the resources and its tiles from the network.
    m_webView->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    m_webView->setContextMenuPolicy(Qt::NoContextMenu);
    connect(m_webView, &QWebEngineView::loadFinished, this, &MapView::webLoadComplete);
    // After a renderer crash, m_bMapDocReady stays false until a later load completes.
    connect(m_webView->page(), &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
        pmWriteLog(QStringLiteral("MapView - render process terminated (%1, %2) !").arg(int(status)).arg(exitCode));
        m_bMapDocReady = false;
    });
    // Wraps the web view, so it is created after it; setPageChannel can replace it.
    m_channel = std::make_unique<WebPageChannel>(m_webView);

    m_oFullMapBtn = MultiButtons::windowButtonWithSize(30, 20, this);
    m_oSpeedUnitBtn = BitmapButton::windowButtonWithSize(40, 20, this);
    m_oPanelSpeedUnitBtn = BitmapButton::windowButtonWithSize(70, 25, this);
    m_oMapBtn = BitmapButton::windowButtonWithSize(40, 40, this);
    m_oDashboardBtn = BitmapButton::windowButtonWithSize(30, 20, this);
    m_oSpeedUnitBtn->setFontSize(m_nSpeedFontSize);
    m_oPanelSpeedUnitBtn->setFontSize(m_nDashboardSpeedFontSize);
    m_oSpeedUnitBtn->setBitmapTitle(getCurSpeedUnitString());
    m_oPanelSpeedUnitBtn->setBitmapTitle(getCurSpeedUnitString());
    loadButtonImages();
    setButtonToolTips();
    connect(m_oFullMapBtn, &QAbstractButton::clicked, this, &MapView::OnButtonFullMap);
    connect(m_oSpeedUnitBtn, &QAbstractButton::clicked, this, &MapView::OnButtonSpeedUnit);
    connect(m_oPanelSpeedUnitBtn, &QAbstractButton::clicked, this, &MapView::OnButtonPanelSpeedUnit);
    connect(m_oMapBtn, &QAbstractButton::clicked, this, &MapView::OnButtonPanelMap);
    connect(m_oDashboardBtn, &QAbstractButton::clicked, this, &MapView::OnButtonDashboard);
    relayoutContents(width(), height());

    // JavaScript is enabled before the first page load; EnableMap then sets the children's
    // visibility from the resulting state and mode.
    enableJavaScript();
    LoadMap();
    EnableMap(m_nMapState);
}

MapView::~MapView()
{
    // Script results that arrive from here on find the panel gone.
    m_lifeToken.reset();
    // The channel is dropped while the view it points to still exists.
    m_channel.reset();
    // The page must go before its profile.
    delete m_webView;
    m_webView = nullptr;
    delete m_profile;
}

void MapView::setPageChannel(std::unique_ptr<MapPageChannel> channel)
{
    m_channel = std::move(channel);
}

void MapView::runScript(const QString &script, MapPageChannel::ResultHandler onResult)
{
    if (m_channel)
        m_channel->runScript(script, std::move(onResult));
}

bool MapView::IsInternetConnected()
{
    // Cached in m_bOnLine, which LoadMap compares before and after, and which positionRect,
    // paintList and eraseBkgnd read.
    m_bOnLine = pmIsInternetConnected();
    pmWriteLog(m_bOnLine ? QStringLiteral("MapView - pmIsInternetConnected() - TRUE")
                         : QStringLiteral("MapView - pmIsInternetConnected() - FALSE"));
    return m_bOnLine;
}

void MapView::enableJavaScript()
{
    QWebEngineSettings *settings = m_webView->settings();
    const bool enabled = settings->testAttribute(QWebEngineSettings::JavascriptEnabled);
    pmWriteLog(QStringLiteral("MapView - enableJavaScript() =  %1 !").arg(int(enabled)));
    if (!enabled)
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    // There is no Java applet setting to turn on in this web view.
}

void MapView::WebLoadMap()
{
    IsInternetConnected();
    // The internet check above runs in every case; the page is requested only in the online state
    // in web map mode.
    if (m_nMapState != MapOnline || m_nMapMode == 1)
        return;
    if (m_bOnLine) {
        pmWriteLog(QStringLiteral("MapView - WebLoadMap()"));
        if (m_channel)
            m_channel->loadPage();
    }
}

void MapView::LoadMap()
{
    const bool wasOnLine = m_bOnLine;
    WebLoadMap();
    // Only a change from on line to off line switches the panel to the offline state; staying off
    // line changes nothing.
    if (wasOnLine && !m_bOnLine)
        EnableMap(MapOffline);
}

void MapView::webLoadComplete(bool ok)
{
    if (!ok) {
        // Not ready: the next LoadMap requests the page again.
        pmWriteLog(QStringLiteral("MapView - webLoadComplete() - load failed !"));
        m_bMapDocReady = false;
        return;
    }
    m_webView->stop();
    // m_bMapDocReady is set before the notification is posted, so listeners already see the page
    // as ready.
    m_bMapDocReady = true;
    NotificationCenter::defaultCenter().post(Notify::MapViewReadyNotification);
    const QWebEngineSettings *settings = m_webView->settings();
    pmWriteLog(QStringLiteral("MapView - webLoadComplete() is JavaScript enabled =  %1 !")
                   .arg(int(settings->testAttribute(QWebEngineSettings::JavascriptEnabled))));
    // Java is always logged as 0: this web view has no Java setting.
    pmWriteLog(QStringLiteral("MapView - webLoadComplete() is Java enabled =  %1 !").arg(0));
    pmWriteLog(QStringLiteral("MapView - webLoadComplete() is PlugIns enabled =  %1 !")
                   .arg(int(settings->testAttribute(QWebEngineSettings::PluginsEnabled))));
}

void MapView::EnableMap(int state)
{
    m_nMapState = qint16(state);
    // State 1 in mode 0 shows the web view with the full-map and speed-unit buttons. Any state but
    // -1 in mode 1 shows the dashboard's speed-unit and map buttons. State -1 hides all of them,
    // including the dashboard button.
    const bool map = state == 1 && m_nMapMode == 0;
    const bool dashboard = state != -1 && m_nMapMode == 1;
    m_webView->setVisible(map);
    m_oFullMapBtn->setVisible(map);
    m_oSpeedUnitBtn->setVisible(map);
    // The dashboard needs no network: off line it stays one click away.
    m_oDashboardBtn->setVisible(state != -1 && m_nMapMode == 0);
    m_oPanelSpeedUnitBtn->setVisible(dashboard);
    m_oMapBtn->setVisible(dashboard);
    update();
}

void MapView::SetMapMode(int mode)
{
    // Choosing the current mode again does nothing, so it triggers no page reload.
    if (mode == m_nMapMode)
        return;
    m_nMapMode = qint16(mode);
    // Going back to the web map requests the page again, since WebLoadMap skips loading in
    // dashboard mode.
    if (mode == 0)
        LoadMap();
    EnableMap(m_nMapState);
}

void MapView::OnButtonPanelMap()
{
    // Without internet the click is ignored and the dashboard stays.
    if (!IsInternetConnected())
        return;
    // State 0 means GPS data without internet; the internet is back, so the
    // page can be shown (otherwise the panel would be left without buttons).
    if (m_nMapState == MapOffline)
        m_nMapState = MapOnline;
    SetMapMode(0);
}

void MapView::OnButtonDashboard()
{
    SetMapMode(1);
}

void MapView::SetPosition(float latitude, float longitude, float speed, float altitude, float direction)
{
    m_fLatitude = latitude;
    m_fLongitude = longitude;
    m_fSpeed = speed;
    m_fAltitude = altitude;
    m_fDirection = direction;
    // In web map mode the page is re-centred on each position; ScriptSetPosition also requires the
    // online state.
    if (m_webView && m_nMapMode != 1)
        CenterLastLocation();
    // Only the area that shows the values is repainted; an empty positionRect repaints nothing.
    update(positionRect());
}

QRect MapView::positionRect() const
{
    // Mirrors the choice in paintList: the whole panel for the dashboard, the info bar strip when
    // on line in the online state, or nothing for the placeholder.
    if (m_nMapMode == 1 && m_nMapState != MapNoGps)
        return rect();
    if (m_bOnLine && m_nMapState == MapOnline)
        return flipped(QRect(0, 0, width(), m_nInfoBarH));
    return QRect();
}

void MapView::CenterLastLocation()
{
    if (m_nMapMode != 1)
        ScriptSetPosition(m_fLatitude, m_fLongitude);
}

bool MapView::ScriptSetPosition(float latitude, float longitude)
{
    if (m_nMapState != MapOnline || m_nMapMode == 1)
        return false;
    // The callback keeps only a weak reference, so a result that arrives after the panel is
    // destroyed is dropped.
    const std::weak_ptr<int> alive = m_lifeToken;
    runScript(MapScript::mapSetCenter(latitude, longitude), [alive](const QVariant &result) {
        if (alive.expired())
            return;
        // The page signals success with "1"; any other text is logged, and so is a missing result.
        if (!result.isValid() || result.isNull())
            pmWriteLog(QStringLiteral("MapView - JavaScript mapSetCenter() - error"));
        else if (result.toString() != QLatin1String("1"))
            pmWriteLog(QStringLiteral("MapView - JavaScript mapSetCenter() - %1").arg(result.toString()));
    });
    // True means the script was sent, not that it succeeded.
    return true;
}

void MapView::ScriptDrawPath()
{
    runScript(MapScript::drawPath());
}

void MapView::ScriptSetZoom(int level)
{
    runScript(MapScript::setZoom(level));
}

void MapView::DrawPath(const GpsList *list)
{
    // No track clears the page's track in either mode, so that the web map
    // never shows one of a recording no longer shown.
    if (!list || !list->IsGPSReady() || list->GetDataCount() == 0) {
        ScriptDrawPath();
        return;
    }
    // In dashboard mode a valid track is not sent at all.
    if (m_nMapMode == 1)
        return;
    // One evaluation carries the whole track: the page sees the same calls,
    // in the same order, as with one evaluation per call.
    const int count = list->GetDataCount();
    std::vector<PathPoint> points;
    points.reserve(size_t(count));
    const GpsData *first = nullptr;
    const GpsData *last = nullptr;
    for (int i = 0; i < count; ++i) {
        const GpsData *s = list->GetGpsData(i);
        points.push_back({ s->fLatitude, s->fLongitude });
        // Points with a zero coordinate still go to the page but cannot be ends for the zoom:
        // first and last are the first and last samples with both coordinates non-zero.
        if (s->fLatitude != 0 && s->fLongitude != 0) {
            if (!first)
                first = s;
            last = s;
        }
    }
    QString script = MapScript::addPathPoints(points);
    script += QLatin1String(";\n");
    script += MapScript::drawPath();
    runScript(script);
    update();
    // The zoom comes from the distance between those ends, e.g. 0.7 km gives 14. If no sample has
    // a position, both ends are (0, 0): distance 0, zoom 18.
    if (count >= 2) {
        const float km = pmTrackDistanceKm(first ? first->fLatitude : 0, first ? first->fLongitude : 0,
                                           last ? last->fLatitude : 0, last ? last->fLongitude : 0);
        ScriptSetZoom(pmZoomForDistance(km));
    }
}

// ---- Speed unit and buttons ----------------------------------------------------

QString MapView::getCurSpeedUnitString() const
{
    return getSpeedUnitString(m_nSpeedUnit);
}

void MapView::setSpeedUnit(int unit)
{
    // The normalised value is both shown and saved, so any setting other than 0 is stored as 1.
    m_nSpeedUnit = qint16(pmNormalizeSpeedUnit(unit));
    m_oSpeedUnitBtn->setBitmapTitle(getCurSpeedUnitString());
    m_oPanelSpeedUnitBtn->setBitmapTitle(getCurSpeedUnitString());
    m_oSpeedUnitBtn->update();
    m_oPanelSpeedUnitBtn->update();
    update();
    pmSaveSpeedUnitSetting(m_nSpeedUnit);
}

void MapView::popUpSpeedUnitMenu(QWidget *button)
{
    QMenu menu(QStringLiteral("Speed Unit"), this);
    for (int unit = 0; unit <= 1; ++unit) {
        QAction *item = menu.addAction(getSpeedUnitString(unit));
        // The action's data carries the unit, so the chosen item maps back to 0 or 1.
        item->setData(unit);
        item->setCheckable(true);
        item->setChecked(unit == m_nSpeedUnit);
    }
    // exec runs a nested event loop during which the panel may be deleted, so the QPointer is
    // checked before members are used afterwards.
    const QPointer<MapView> self(this);
    // The menu opens at the button's lower-left corner.
    QAction *chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height())));
    // The unit is not changed here; the host is told which one was chosen.
    if (self && chosen && m_host)
        m_host->unitMenuItemClicked(chosen->data().toInt());
}

void MapView::OnButtonSpeedUnit()
{
    popUpSpeedUnitMenu(m_oSpeedUnitBtn);
}

void MapView::OnButtonPanelSpeedUnit()
{
    popUpSpeedUnitMenu(m_oPanelSpeedUnitBtn);
}

void MapView::OnButtonFullMap()
{
    // The button image toggles with m_bFullMap. On leaving full screen, the dashboard button
    // reappears only with GPS data in web map mode.
    m_oFullMapBtn->changeButtonIndex();
    m_bFullMap = !m_bFullMap;
    if (m_bFullMap)
        m_oDashboardBtn->hide();
    else if (m_nMapState != MapNoGps && m_nMapMode == 0)
        m_oDashboardBtn->show();
    if (m_host)
        m_host->onButtonMapFullScreen();
}

void MapView::setFullMap(bool full)
{
    // The button image and tooltips are synced even when the state already matches; the dashboard
    // button is touched only on a change.
    m_oFullMapBtn->setButtonIndex(full ? 1 : 0);
    m_oFullMapBtn->changeToolTips();
    if (m_bFullMap == full)
        return;
    m_bFullMap = full;
    if (m_bFullMap)
        m_oDashboardBtn->hide();
    else if (m_nMapState != MapNoGps && m_nMapMode == 0)
        m_oDashboardBtn->show();
}

void MapView::loadButtonImages()
{
    m_oFullMapBtn->clearBitmaps();
    m_oFullMapBtn->addStateImages(pmLoadString(QStringLiteral("IDS_FULL_SCREEN")), QStringLiteral("button_full_map"));
    m_oFullMapBtn->addStateImages(pmLoadString(QStringLiteral("IDS_NORMAL_SCREEN")),
                                  QStringLiteral("button_full1_map"));
    // No disabled image: the normal one stands in for it.
    const auto load = [](BitmapButton *button, const QString &stem) {
        const auto names = pmSkinStateImageNames(stem);
        button->setBitmapButton(names[0], names[1], names[2], names[0]);
    };
    load(m_oSpeedUnitBtn, QStringLiteral("km_map"));
    load(m_oPanelSpeedUnitBtn, QStringLiteral("km_gps"));
    load(m_oMapBtn, QStringLiteral("gps_link"));
    load(m_oDashboardBtn, QStringLiteral("button_google_map"));
}

void MapView::setButtonToolTips()
{
    m_oFullMapBtn->changeToolTips(pmLoadString(QStringLiteral("IDS_FULL_SCREEN")),
                                  pmLoadString(QStringLiteral("IDS_NORMAL_SCREEN")));
    const QString unitTip = pmLoadString(QStringLiteral("IDS_CHANGE_SPEED_UNIT"));
    m_oSpeedUnitBtn->setToolTip(unitTip);
    m_oPanelSpeedUnitBtn->setToolTip(unitTip);
}

void MapView::loadSkinBitmap()
{
    loadButtonImages();
    // Each button repaints with its new images, then the panel itself.
    for (QWidget *button : { static_cast<QWidget *>(m_oFullMapBtn), static_cast<QWidget *>(m_oSpeedUnitBtn),
                             static_cast<QWidget *>(m_oPanelSpeedUnitBtn), static_cast<QWidget *>(m_oMapBtn),
                             static_cast<QWidget *>(m_oDashboardBtn) })
        button->update();
    update();
}

void MapView::changeLanguage()
{
    setButtonToolTips();
    update();
}

// ---- Geometry ------------------------------------------------------------------

QRect MapView::flipped(const QRect &yUpRect) const
{
    return pmFlipRect(yUpRect, height());
}

QRect MapView::getSpeedUnitBtnRect() const
{
    return QRect(234, 0, 40, 20);
}

QRect MapView::getSpeedUnitTextRect() const
{
    return QRect(194, 0, 40, 20);
}

QRect MapView::getPanelSpeedUnitBtnRect() const
{
    // d centres the creation-size layout in a wider panel: 600 wide, created 320 wide, gives d =
    // 140 and x = 386.
    const int d = (width() - m_rectGpsPanel.width()) / 2;
    return QRect(246 + d, height() - 103, 70, 25);
}

QRect MapView::getMapBtnRect() const
{
    return QRect(width() - 40, 0, 40, 40);
}

QRect MapView::getFullMapBtnRect() const
{
    return QRect(width() - 30, 0, 30, 20);
}

QRect MapView::getDashboardBtnRect() const
{
    return QRect(width() - 59, 0, 30, 20);
}

void MapView::relayoutContents(int width, int height)
{
    // resize already triggers resizeEvent; placeChildren runs again, so the layout is also redone
    // when the size is unchanged.
    if (size() != QSize(width, height))
        resize(width, height);
    placeChildren();
    update();
}

void MapView::placeChildren()
{
    // The web view covers all but the m_nInfoBarH-high strip where the info bar is drawn; both
    // rectangles go through flipped.
    m_webView->setGeometry(flipped(QRect(0, m_nInfoBarH, width(), height() - m_nInfoBarH)));
    m_oFullMapBtn->setGeometry(flipped(getFullMapBtnRect()));
    m_oDashboardBtn->setGeometry(flipped(getDashboardBtnRect()));
    m_oSpeedUnitBtn->setGeometry(flipped(getSpeedUnitBtnRect()));
    m_oMapBtn->setGeometry(flipped(getMapBtnRect()));
    m_oPanelSpeedUnitBtn->setGeometry(flipped(getPanelSpeedUnitBtnRect()));
}

void MapView::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

// ---- Drawing -------------------------------------------------------------------

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawing is first collected into a PaintList, so paintList() can produce the same commands
    // without a paint event.
    paintList().run(painter);
}

PaintList MapView::paintList() const
{
    PaintList list;
    eraseBkgnd(list);
    if (m_nMapMode == 1 && m_nMapState != MapNoGps)
        DrawDashboard(list);
    else if (m_bOnLine && m_nMapState == MapOnline)
        drawInfoBar(list);
    else
        drawPlaceholder(list);
    return list;
}

void MapView::addTextLine(PaintList &list, const QString &text, QRect yUpRect, const QFont &font, const QColor &color,
                          Qt::Alignment hAlign) const
{
    // The rectangle is a copy, so pmFitTextLine can adjust it without affecting the caller; text
    // is always vertically centred.
    pmFitTextLine(yUpRect, font, 1);
    list.text(text, flipped(yUpRect), font, color, int(hAlign | Qt::AlignVCenter));
}

void MapView::eraseBkgnd(PaintList &list) const
{
    const int w = width();
    // With the web map shown, the info bar background takes the place of the plain fill; a missing
    // bar image leaves the background unpainted.
    if (m_bOnLine && m_nMapState == MapOnline && m_nMapMode == 0) {
        const QImage bar = pmLoadSkinImage(QStringLiteral("bg_map.png"));
        const int tileWidth = pmLoadSkinImage(QStringLiteral("bg_map_info.bmp")).width();
        if (bar.isNull())
            return;
        // Copies of the bar's left part fill it from the left; the whole
        // image ends it at the right edge.
        if (tileWidth > 0) {
            // Example: width 500, bar 300 wide, tile 20: (500 - 300) / 20 + 1 = 11 copies cover x
            // 0 to 220, and the whole bar covers 200 to 500.
            const int copies = pmSaturatedTrunc(double(w - bar.width()) / tileWidth + 1);
            const QRect source(0, 0, std::min(tileWidth, bar.width()), bar.height());
            for (int i = 0; i < copies; ++i)
                list.image(QStringLiteral("bg_map.png"), bar,
                           flipped(QRect(QPoint(i * tileWidth, 0), source.size())).topLeft(), source);
        }
        list.image(QStringLiteral("bg_map.png"), bar, flipped(QRect(QPoint(w - bar.width(), 0), bar.size())).topLeft());
        return;
    }
    // Black behind the dashboard, dark grey behind the placeholder.
    const bool black = m_nMapMode == 1 && m_nMapState != MapNoGps;
    list.fill(rect(), black ? QColor(Qt::black) : pmColorFromRGB(55, 55, 55));
}

void MapView::drawInfoBar(PaintList &list) const
{
    const QString line = pmInfoBarText(m_fLatitude, m_fLongitude, m_fSpeed, m_fAltitude, m_fDirection, degreeText());
    addTextLine(list, line, QRect(0, 0, width(), m_nInfoBarH), pmFont(10), Qt::white, Qt::AlignLeft);
    // An unknown speed prints "-"; otherwise the rounded speed in the current unit.
    const int speed = pmDisplaySpeed(m_fSpeed, m_nSpeedUnit);
    addTextLine(list, speed < 0 ? QStringLiteral("-") : QString::number(speed), getSpeedUnitTextRect(),
                pmFont(m_nSpeedFontSize), Qt::white, Qt::AlignRight);
}

void MapView::drawPlaceholder(PaintList &list) const
{
    const QString name = m_nMapState == MapNoGps ? QStringLiteral("map_no_gps.png") : QStringLiteral("map_disable.png");
    const QImage image = pmLoadSkinImage(name);
    // The image is centred horizontally; with no GPS data the message box spans the width and
    // stops 120 pixels short of the height.
    list.image(name, image, flipped(QRect(QPoint((width() - image.width()) / 2, 0), image.size())).topLeft());
    if (m_nMapState == MapNoGps) {
        const QRect box = flipped(QRect(0, 0, width(), height() - 120));
        list.text(pmLoadString(QStringLiteral("IDS_ERR_NO_GPS_DATA")), box, pmFont(16), pmColorFromRGB(103, 103, 103),
                  int(Qt::AlignHCenter | Qt::AlignTop) | Qt::TextWordWrap);
    }
}

void MapView::DrawDashboard(PaintList &list) const
{
    const int w0 = m_rectGpsPanel.width();
    const int h0 = m_rectGpsPanel.height();
    // d moves the layout, built for the creation width w0, to the centre of the current width;
    // fields keep their offsets from h0.
    const int d = (width() - w0) / 2;

    const QImage panel = pmLoadSkinImage(QStringLiteral("gps_panel_bg.png"));
    list.image(QStringLiteral("gps_panel_bg.png"), panel,
               flipped(QRect(QPoint((width() - panel.width()) / 2, 0), panel.size())).topLeft());

    const QFont labelFont = pmFont(12);
    const QColor labelColor = dashboardLabelColor(AppSettings::currentSkinId());
    const struct {
        const char *id;
        QRect rect;
    } labels[] = {
        { "IDS_SPEED", QRect(d + 20, h0 - 19, w0, 15) },        { "IDS_DIRECTION", QRect(d + 20, h0 - 119, 130, 15) },
        { "IDS_ALTITUDE", QRect(d + 150, h0 - 119, 130, 15) },  { "IDS_LATITUDE", QRect(d + 20, h0 - 166, 130, 15) },
        { "IDS_LONGITUDE", QRect(d + 150, h0 - 166, 130, 15) },
    };
    for (const auto &label : labels)
        addTextLine(list, pmLoadString(QLatin1String(label.id)), label.rect, labelFont, labelColor, Qt::AlignLeft);

    // An unknown speed (-1) shows as 0 on the LED digits.
    DrawLedSpeed(list, std::max(pmDisplaySpeed(m_fSpeed, m_nSpeedUnit), 0), QRect(d + 64, h0 - 104, 60, 85));

    const DashboardTexts t =
        pmDashboardTexts(m_fLatitude, m_fLongitude, m_fSpeed, m_fAltitude, m_fDirection, degreeText());
    addTextLine(list, t.direction, QRect(d + 20, h0 - 151, 130, 32), pmFont(20), Qt::white, Qt::AlignHCenter);
    addTextLine(list, t.altitude, QRect(d + 150, h0 - 151, 130, 32), pmFont(20), Qt::white, Qt::AlignHCenter);
    addTextLine(list, t.latitude, QRect(d + 20, h0 - 198, 130, 32), pmFont(18), Qt::white, Qt::AlignHCenter);
    addTextLine(list, t.longitude, QRect(d + 150, h0 - 198, 130, 32), pmFont(18), Qt::white, Qt::AlignHCenter);
}

void MapView::DrawLedSpeed(PaintList &list, int speed, const QRect &yUpRect) const
{
    const LedSpeedDigits digits = pmLedSpeedDigits(speed);
    const int columns[] = { digits.hundreds, digits.tens, digits.units };
    // Columns are 60 pixels apart, and a -1 column draws nothing, so 7 appears only in the third
    // column.
    for (int c = 0; c < 3; ++c) {
        if (columns[c] < 0)
            continue;
        // After the clamp in pmLedSpeedDigits each digit is 0 to 9, naming ovl_speedno_0.png to
        // ovl_speedno_9.png.
        const QString name = QStringLiteral("ovl_speedno_%1.png").arg(columns[c]);
        const QImage digit = pmLoadSkinImage(name);
        list.image(name, digit, flipped(QRect(QPoint(yUpRect.x() + 60 * c, yUpRect.y()), digit.size())).topLeft());
    }
}
