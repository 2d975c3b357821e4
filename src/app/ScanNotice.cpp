/*
 * Implements the transient notice label. showNotice sets the text, sizes the label to it, pins it
 * 8 px from the parent's bottom-left corner, raises and shows it, and restarts a single-shot timer
 * that hides it after kShownMs.
 */
#include "ScanNotice.h"

ScanNotice::ScanNotice(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("scanNotice"));
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QLabel { background: rgba(20, 20, 20, 200); color: #f0f0f0;"
                                 " border-radius: 4px; padding: 4px 10px; }"));
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kShownMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void ScanNotice::showNotice(const QString &text)
{
    // Stopping the timer first means a new notice gets a full countdown, and an empty one cancels
    // it.
    m_hideTimer.stop();
    if (text.isEmpty()) {
        hide();
        return;
    }
    setText(text);
    adjustSize();
    if (QWidget *host = parentWidget())
        move(8, host->height() - height() - 8);
    raise();
    show();
    m_hideTimer.start();
}

void ScanNotice::mousePressEvent(QMouseEvent *)
{
    hide();
}
