#pragma once
// A push button holding up to five skin state image sets, each with its own
// tool-tip text, showing one set at a time (play/pause, speed steps, volume
// on/off, full screen/normal screen). The owner connects its click handler to
// clicked() and usually calls changeButtonIndex() from it.

#include "controls/SkinButton.h"

#include <array>

class MultiButtons : public SkinButton {
    Q_OBJECT
public:
    static constexpr int kMaxSets = 5;

    explicit MultiButtons(QWidget *parent = nullptr);
    static MultiButtons *windowButtonWithSize(int width, int height, QWidget *parent = nullptr);

    // Appends an image set; ignored once five sets exist. The first set's
    // tool tip becomes the button's tool tip at once.
    void addBitmapButton(const QString &toolTip, const QString &normal, const QString &pressed, const QString &rollover,
                         const QString &disabled);
    // The same with the four state images named after `stem`
    // (pmSkinStateImageNames).
    void addStateImages(const QString &toolTip, const QString &stem);
    // Drops every set; the current index is kept, so a skin change that adds
    // the sets again keeps the state shown.
    void clearBitmaps();
    // Next set (wrapping), with its tool tip and rollover image; needs two sets.
    void changeButtonIndex();
    // Shows set `index` without changing the tool tip; ignored with fewer
    // than two sets or an index outside the sets added.
    void setButtonIndex(int index);
    int getCurButtonIndex() const { return nCurrentButtonIndex; }
    int getButtonCount() const { return nButtonCount; }
    // Back to set 0, with its tool tip.
    void resetButtonState();
    // Replaces the tool-tip text of each set whose text is given (a null
    // QString leaves that set's text), then shows the current set's text.
    void changeToolTips(const QString &t0 = QString(), const QString &t1 = QString(), const QString &t2 = QString(),
                        const QString &t3 = QString(), const QString &t4 = QString());

protected:
    QImage imageFor(Shown state) const override;
    void drawTitle(QPainter &painter) override;

private:
    std::array<QString, kMaxSets> strToolTip;
    std::array<QImage, kMaxSets> activeImage;
    std::array<QImage, kMaxSets> inactiveImage;
    std::array<QImage, kMaxSets> rolloverImage;
    std::array<QImage, kMaxSets> pressedImage;
    int nButtonCount = 0;
    int nCurrentButtonIndex = 0;
};
