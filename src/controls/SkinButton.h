#pragma once
// The push-button behaviour shared by BitmapButton and MultiButtons: which of
// the four state images is shown after each pointer event, presses swallowed
// while disabled, and drawing of the shown image. The images themselves and
// the title come from the subclasses.

#include <QAbstractButton>
#include <QImage>

class SkinButton : public QAbstractButton {
    Q_OBJECT
public:
    // The state images, in the order the image names are always given.
    enum class Shown { Nothing, Normal, Pressed, Rollover, Disabled };

    // Enabled → updateActiveImage(); disabled → the disabled image.
    void updateImage();
    // The normal image (subclasses may choose another one, see activeState()).
    void updateActiveImage();
    // Enabled → the rollover image; disabled → updateImage().
    void updateRollOverImage();

    // The state whose image is drawn, and that image.
    Shown shownState() const { return m_shown; }
    QImage currentImage() const { return imageFor(m_shown); }

protected:
    explicit SkinButton(QWidget *parent);

    // A new `Button` with frame (0, 0, width, height); the owner sets the
    // real frame.
    template <class Button> static Button *makeWithSize(int width, int height, QWidget *parent)
    {
        auto *button = new Button(parent);
        button->setGeometry(0, 0, width, height);
        return button;
    }

    virtual QImage imageFor(Shown state) const = 0;
    // The image shown while enabled and neither pressed nor pointed at.
    virtual Shown activeState() const { return Shown::Normal; }
    virtual void drawTitle(QPainter &painter) = 0;

    void showState(Shown state);

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    bool bButtonEnable = true;

private:
    Shown m_shown = Shown::Nothing;
};
