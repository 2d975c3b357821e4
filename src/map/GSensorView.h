#pragma once
// The G-sensor panel: a skin background with a legend and range labels, the
// trace graph of the whole recording (built by the controller), the marker of
// the current instant and, for the current sample, each axis value next to an
// arrow pointing the way of the acceleration. Without G-sensor data it shows
// the placeholder of the recording's motor type.
//
// Positions here are measured from the picture's top-left corner, y downward.
// A playback tick recomposes the picture from cached images.

#include "map/PaintList.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <array>

class GSensorView : public QWidget {
    Q_OBJECT
public:
    // The panel is created at `frame` (its creation size).
    explicit GSensorView(const QRect &frame, QWidget *parent = nullptr);

    // Installs a trace graph (a null image for none) with the recording's
    // motor type and the graph's full scale in G.
    void setGensorGraphic(const QImage &graph, int motorType, float fullScale);
    // Moves the marker to the slider thumb's x and shows the three values
    // (thousandths of a G). Ignored while no trace graph is installed.
    void drawIndicator(double position, int x, int y, int z);
    void createGensorBitmap(int x, int y, int z);
    void loadSkinBitmap();

    QColor getXAxisColor() const { return m_x.color; }
    QColor getYAxisColor() const { return m_y.color; }
    QColor getZAxisColor() const { return m_z.color; }
    QImage getGensorBitmap() const { return poGensorBitmap.copy(); }

    bool hasGraphic() const { return !poGraphicBitmap.isNull(); }
    int indicatorPos() const { return nIndicatorPos; }
    float displayGValue() const { return fDisplayGValue; }
    int motorType() const { return m_nMotorType; }
    QSize pictureSize() const { return QSize(nBackgroundWidth, nBackgroundHeight); }

    // What createGensorBitmap draws for these values (before the marker).
    PaintList pictureList(int x, int y, int z) const;
    // What xCreateBackgroundBitmap draws.
    PaintList backgroundList() const;

    // The image with `text` centred and word-wrapped near its top.
    static QImage xCombineBitmapWithText(const QImage &image, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadImages();
    void xCheckArrowColor();
    void xCreateBackgroundBitmap();
    QImage compose(const PaintList &list) const;

    struct Axis {
        std::array<QImage, 2> arrow; // 0 positive, 1 negative
        std::array<QRect, 2> valueRect;
        std::array<QPoint, 2> arrowPoint;
        QRect legend;
        QRect letter;
        QColor color;
        QString name; // "X", "Y", "Z"
    };
    const Axis &axis(int i) const { return i == 0 ? m_x : i == 1 ? m_y : m_z; }

    const QString backgroundImageName = QStringLiteral("G-Sensor Screen_disable.png");
    QImage poBackgroundBitmap;
    int nBackgroundWidth = 0;
    int nBackgroundHeight = 0;
    QImage poDisableBitmap;
    QImage poDisableMotoBmp;
    QImage poDefaultUnknownBmp;
    QImage poGraphicBitmap;
    QImage poGensorBitmap;
    Axis m_x, m_y, m_z;
    const QRect rectGraphic { 51, 3, 238, 63 };
    const QRect rectMax { 0, 5, 46, 16 };
    const QRect rectMean { 0, 28, 46, 16 };
    const QRect rectMin { 0, 50, 46, 16 };
    int nIndicatorPos = -1;
    float fDisplayGValue = 2.0f;
    qint16 m_nMotorType = 0;
};
