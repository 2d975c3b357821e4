#pragma once
// A push button drawn from one skin state image set (normal, pressed,
// rollover, disabled), with an optional title and a stays-down ("checked")
// state. The owner connects its click handler to clicked().

#include "controls/SkinButton.h"

#include <QColor>

class BitmapButton : public SkinButton {
    Q_OBJECT
public:
    explicit BitmapButton(QWidget *parent = nullptr);
    // A button with frame (0, 0, width, height); the owner sets the real frame.
    static BitmapButton *windowButtonWithSize(int width, int height, QWidget *parent = nullptr);

    // Base names of the four state images, in this order. The button keeps
    // the state it shows and draws it from the new images.
    void setBitmapButton(const QString &normal, const QString &pressed, const QString &rollover,
                         const QString &disabled);
    // The four state images named after `stem` (pmSkinStateImageNames).
    void setStateImages(const QString &stem);
    void setBitmapTitle(const QString &text);
    void setFontSize(int size) { m_nFontSize = qint16(size); }
    void setTitleColor(const QColor &color) { m_colorTitle = color; }

    // Checked buttons show their pressed image while the pointer is not over them.
    void checkButton(bool flag);
    bool isButtonChecked() const { return bButtonChecked; }

protected:
    QImage imageFor(Shown state) const override;
    Shown activeState() const override;
    void drawTitle(QPainter &painter) override;

private:
    QImage activeImage;
    QImage inactiveImage;
    QImage rolloverImage;
    QImage pressedImage;
    qint16 m_nFontSize = 14;
    QColor m_colorTitle = Qt::white;
    bool bButtonChecked = false;
};
