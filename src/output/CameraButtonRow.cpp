/*
 * Creates the three camera buttons, each emitting pressed() with its option 1 to 3, and lays them
 * side by side in y-up rects that pmFlipRect turns into widget coordinates.
 */
#include "output/CameraButtonRow.h"

#include "Utility/pmDraw.h"
#include "Utility/pmSkinStateNames.h"
#include "controls/BitmapButton.h"

CameraButtonRow::CameraButtonRow(QWidget *parent)
    : QObject(parent)
{
    static const char *const stems[] = { "button_print_camera1", "button_print_camera2", "button_print_camera12" };
    for (int i = 0; i < 3; ++i) {
        const auto names = pmSkinStateImageNames(QString::fromLatin1(stems[i]));
        BitmapButton *button = BitmapButton::windowButtonWithSize(kButtonWidth, kButtonHeight, parent);
        // Three state images; no disabled one.
        button->setBitmapButton(names[0], names[1], names[2], QString());
        // Button i stands for option i + 1, following the stems: camera 1, camera 2, both.
        connect(button, &BitmapButton::clicked, this, [this, i] { Q_EMIT pressed(i + 1); });
        m_buttons[size_t(i)] = button;
    }
    select(3);
}

int CameraButtonRow::rowLeft(int windowWidth)
{
    // E.g. a 640-wide window: (640 − 228) / 2 = 206.
    return (windowWidth - 3 * kButtonWidth) / 2;
}

void CameraButtonRow::place(int windowWidth, int windowHeight, int yUpViewTop)
{
    const int x0 = rowLeft(windowWidth);
    for (int i = 0; i < 3; ++i) {
        // In y-up terms the row's bottom edge sits kGap above the view's top edge.
        const QRect yUp(x0 + i * kButtonWidth, yUpViewTop + kGap, kButtonWidth, kButtonHeight);
        m_buttons[size_t(i)]->setGeometry(pmFlipRect(yUp, windowHeight));
    }
}

void CameraButtonRow::select(int option)
{
    for (int i = 0; i < 3; ++i)
        m_buttons[size_t(i)]->checkButton(i + 1 == option);
}

BitmapButton *CameraButtonRow::button(int option) const
{
    // An option outside 1..3 yields null instead of indexing the array.
    return option >= 1 && option <= 3 ? m_buttons[size_t(option - 1)] : nullptr;
}
