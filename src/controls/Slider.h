#pragma once
// A horizontal slider drawn from skin images: the empty track, the filled
// track up to the thumb's centre, the thumb and an optional event mark above
// the track. Values are plain integers (a time slider spans up to a day of
// seconds); user changes are reported by posting SliderChangedNotification,
// programmatic ones are not.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class Slider : public QWidget {
    Q_OBJECT
public:
    explicit Slider(QWidget *parent = nullptr);

    // Base names of the filled track, the empty track and the thumb; the
    // event mark "icon_m1.png" is loaded with them.
    void loadBitmaps(const QString &full, const QString &empty, const QString &thumb);
    // Stores the range, ends any drag and takes the pixel length of the
    // travel from the current width. Neither clamps the value nor redraws.
    void setRange(int min, int max);
    // Unclamped; posts nothing.
    void setCurrentValue(int value);
    int getCurrentValue() const { return nCurrentValue; }
    // x of the thumb's left edge for the current value.
    int getCurrentPos();
    // −1 removes the mark; otherwise its centre goes over `value`. Shown from
    // the next redraw on.
    void setEventMarkPos(int value);
    int getEventMarkPos() const { return nEventPos; }
    // Moves the value by `delta` as the user's drag does (clamped to the
    // range, redrawn, posted when it changed); nothing while disabled.
    void changeValueByKey(int delta);
    void setRealParent(const QString &text) { strParentWindow = text; }
    // A disabled slider looks the same but ignores the mouse.
    void setEnabled(bool flag) { m_bEnabled = flag; }
    bool isSliderEnabled() const { return m_bEnabled; }
    void loadSkinBitmap() { update(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void computeThumbPos();
    void startDrag(QPoint point);
    // Clamps, stores, redraws and posts, unless the value is unchanged.
    void changeValueByUser(int value, bool postWhenUnchanged);

    QImage poSliderEmptyBitmap;
    QImage poThumbBitmap;
    QImage poSliderFullBitmap;
    QImage poEventBitmap;
    int nStartValue = 0;
    int nCurrentValue = 0;
    int nMinValue = 0;
    int nMaxValue = 10;
    int nThumbXPos = 0;
    bool bInDragMode = false;
    int nSliderLength = 0;
    int nEventPos = -1;
    QPoint ptLastPoint;
    int nBackgroundWidth = 0;
    int nThumbWidth = 0;
    int nThumbHeight = 0;
    QString strParentWindow;
    bool m_bEnabled = true;
};
