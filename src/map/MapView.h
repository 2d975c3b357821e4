#pragma once
// The map panel: the web map with its information bar (mode 0), or the GPS
// dashboard (mode 1, the initial mode), or a placeholder when there is no GPS
// data or the map cannot be shown.
//
// State (m_nMapState): 1 GPS data and internet, 0 GPS data without internet,
// -1 no GPS data. Geometry is computed with y upwards from the lower edge and
// turned into Qt coordinates by pmFlipRect only.

#include "map/MapPageChannel.h"
#include "map/PaintList.h"

#include <QRect>
#include <QWidget>

#include <memory>

class BitmapButton;
class GpsList;
class MapHost;
class MultiButtons;
class QWebEngineProfile;
class QWebEngineView;

// The values last given to SetPosition.
struct MapPosition {
    float latitude = 0;
    float longitude = 0;
    float speed = 0;
    float altitude = 0;
    float direction = 0;
};

class MapView : public QWidget {
    Q_OBJECT
public:
    // `frame` is the panel's creation frame (W0 × H0), against which the
    // dashboard is laid out. Runs the internet check (see LoadMap).
    MapView(const QRect &frame, MapHost *host, QWidget *parent = nullptr);
    // The owner the full-map button and the unit menu call (none: ignored).
    void setHost(MapHost *host) { m_host = host; }
    ~MapView() override;

    // Puts `channel` in place of the web page (scripts and page loads).
    void setPageChannel(std::unique_ptr<MapPageChannel> channel);

    bool IsInternetConnected();
    bool IsOnLine() const { return m_bOnLine; }
    bool IsMapDocReady() const { return m_bMapDocReady; }
    // Map states (m_nMapState), as in the comment above.
    enum MapState { MapNoGps = -1, MapOffline = 0, MapOnline = 1 };

    int GetMapState() const { return m_nMapState; }
    int GetMapMpde() const { return m_nMapMode; }
    bool isFullMap() const { return m_bFullMap; }

    void LoadMap();
    void WebLoadMap();
    void EnableMap(int state);
    void SetMapMode(int mode);

    void SetPosition(float latitude, float longitude, float speed, float altitude, float direction);
    MapPosition lastPosition() const { return { m_fLatitude, m_fLongitude, m_fSpeed, m_fAltitude, m_fDirection }; }
    void CenterLastLocation();
    void DrawPath(const GpsList *list);
    bool ScriptSetPosition(float latitude, float longitude);
    void ScriptDrawPath();
    void ScriptSetZoom(int level);

    void enableJavaScript();

    void OnButtonPanelMap();
    void OnButtonDashboard();
    void OnButtonSpeedUnit();
    void OnButtonPanelSpeedUnit();
    void OnButtonFullMap();
    // Shows the full-map button's face and sets m_bFullMap for `full`
    // without running the full-map command (the window's screen mode changed
    // by another way).
    void setFullMap(bool full);

    int getSpeedUnit() const { return m_nSpeedUnit; }
    void setSpeedUnit(int unit);
    QString getCurSpeedUnitString() const;

    void relayoutContents(int width, int height);
    void loadSkinBitmap();
    void changeLanguage();

    // Button places, y-up in the current size.
    QRect getSpeedUnitBtnRect() const;
    QRect getSpeedUnitTextRect() const;
    QRect getPanelSpeedUnitBtnRect() const;
    QRect getMapBtnRect() const;
    QRect getFullMapBtnRect() const;
    QRect getDashboardBtnRect() const;

    // What drawRect draws for the current state, in Qt coordinates.
    PaintList paintList() const;
    // Where the values given to SetPosition are drawn, in Qt coordinates:
    // the information bar under the web map, the whole dashboard, nothing on
    // the placeholder. SetPosition redraws only this part.
    QRect positionRect() const;

    QWebEngineView *webView() const { return m_webView; }
    MultiButtons *fullMapButton() const { return m_oFullMapBtn; }
    BitmapButton *speedUnitButton() const { return m_oSpeedUnitBtn; }
    BitmapButton *panelSpeedUnitButton() const { return m_oPanelSpeedUnitBtn; }
    BitmapButton *mapButton() const { return m_oMapBtn; }
    BitmapButton *dashboardButton() const { return m_oDashboardBtn; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void webLoadComplete(bool ok);
    void runScript(const QString &script, MapPageChannel::ResultHandler onResult = {});
    void placeChildren();
    void loadButtonImages();
    void setButtonToolTips();
    void popUpSpeedUnitMenu(QWidget *button);
    QRect flipped(const QRect &yUpRect) const;

    void eraseBkgnd(PaintList &list) const;
    void drawInfoBar(PaintList &list) const;
    void drawPlaceholder(PaintList &list) const;
    void DrawDashboard(PaintList &list) const;
    void DrawLedSpeed(PaintList &list, int speed, const QRect &yUpRect) const;
    // `yUpRect` fitted to one line of `font` (mode 1), then drawn.
    void addTextLine(PaintList &list, const QString &text, QRect yUpRect, const QFont &font, const QColor &color,
                     Qt::Alignment hAlign) const;

    MapHost *m_host;
    std::shared_ptr<int> m_lifeToken; // reset first in the destructor
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_webView = nullptr;
    std::unique_ptr<MapPageChannel> m_channel;

    qint16 m_nInfoBarH = 20;
    bool m_bOnLine = true;
    bool m_bMapDocReady = false;
    qint16 m_nMapState = MapOnline;
    qint16 m_nMapMode = 1;
    float m_fLatitude = 0;
    float m_fLongitude = 0;
    float m_fSpeed = 0;
    float m_fAltitude = 65535;
    float m_fDirection = 0;

    qint16 m_nSpeedUnit = 1;
    int m_nSpeedFontSize = 10;
    int m_nDashboardSpeedFontSize = 20;
    QRect m_rectGpsPanel;
    bool m_bFullMap = false;

    MultiButtons *m_oFullMapBtn = nullptr;
    BitmapButton *m_oSpeedUnitBtn = nullptr;
    BitmapButton *m_oPanelSpeedUnitBtn = nullptr;
    BitmapButton *m_oMapBtn = nullptr;
    BitmapButton *m_oDashboardBtn = nullptr;
};
