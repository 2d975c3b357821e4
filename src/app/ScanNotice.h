#pragma once
// A quiet line at the foot of the window after a library scan that left
// video files out ("3 video files could not be read: 2 damaged, 1
// unsupported"). It takes no focus and no input of its own: it goes away
// after a while, on a click, or with the next scan.

#include <QLabel>
#include <QTimer>

class ScanNotice : public QLabel {
    Q_OBJECT

public:
    explicit ScanNotice(QWidget *parent);

    // Shows `text` at the bottom left of the parent; an empty text hides it.
    void showNotice(const QString &text);

    static constexpr int kShownMs = 12000;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTimer m_hideTimer;
};
