/*
 * Implements the shared skinned push button. Pointer, enable and show events each pick a Shown
 * state through showState(), which repaints only when the state changes. paintEvent() draws
 * whatever imageFor() returns for that state, then the subclass title. Presses and releases are
 * swallowed while bButtonEnable is false, so no click signal is emitted then.
 */
#include "controls/SkinButton.h"

#include <QMouseEvent>
#include <QPainter>

SkinButton::SkinButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A press on a button never reaches the panel behind it, even while the
    // button is disabled.
    setAttribute(Qt::WA_NoMousePropagation);
}

void SkinButton::showState(Shown state)
{
    // Skipping an unchanged state avoids a repaint on every enter or leave that lands on the same
    // image; m_shown starts as Nothing, so the first call with any real state repaints.
    if (m_shown == state)
        return;
    m_shown = state;
    update();
}

void SkinButton::updateImage()
{
    if (isEnabled())
        updateActiveImage();
    else
        showState(Shown::Disabled);
}

void SkinButton::updateActiveImage()
{
    showState(activeState());
}

void SkinButton::updateRollOverImage()
{
    if (isEnabled())
        showState(Shown::Rollover);
    else
        updateImage();
}

void SkinButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage image = currentImage();
    if (!image.isNull())
        painter.drawImage(QPoint(0, 0), image);
    if (!text().isEmpty())
        drawTitle(painter);
}

void SkinButton::enterEvent(QEnterEvent *event)
{
    updateRollOverImage();
    QAbstractButton::enterEvent(event);
}

void SkinButton::leaveEvent(QEvent *event)
{
    updateImage();
    QAbstractButton::leaveEvent(event);
}

void SkinButton::mousePressEvent(QMouseEvent *event)
{
    // bButtonEnable follows isEnabled() through changeEvent(); accepting the event and returning
    // before the base class keeps a disabled button from showing Pressed or starting a click.
    if (!bButtonEnable) {
        event->accept();
        return;
    }
    showState(Shown::Pressed);
    QAbstractButton::mousePressEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!bButtonEnable) {
        event->accept();
        return;
    }
    updateActiveImage();
    // Runs the owner's click handler when the click completed inside.
    QAbstractButton::mouseReleaseEvent(event);
}

void SkinButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // The flag is refreshed before the base class handles the change, so the next press
        // already sees the new enabled state.
        bButtonEnable = isEnabled();
        // The checked state is deliberately not consulted here.
        showState(isEnabled() ? Shown::Normal : Shown::Disabled);
    }
    QAbstractButton::changeEvent(event);
}

void SkinButton::showEvent(QShowEvent *event)
{
    updateImage();
    QAbstractButton::showEvent(event);
}
