#pragma once
// The row of three camera buttons of the snapshot and print previews:
// camera 1, camera 2 and both, 76 × 35 each, centred in the window with its
// bottom edge 4 points above the top of the view it chooses for.

#include <QObject>
#include <array>

class BitmapButton;
class QWidget;

class CameraButtonRow : public QObject {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 76;
    static constexpr int kButtonHeight = 35;
    static constexpr int kGap = 4;

    // Creates the buttons in `parent`; the both-cameras button starts selected.
    explicit CameraButtonRow(QWidget *parent);

    // x of the row's left edge in a window `windowWidth` wide:
    // (windowWidth - 228) / 2, truncated.
    static int rowLeft(int windowWidth);

    // Places the row for a view whose top edge is at `yUpViewTop` (y-up) in a
    // window `windowWidth` × `windowHeight`.
    void place(int windowWidth, int windowHeight, int yUpViewTop);

    // Shows `option` (1, 2 or 3) selected and the other two not.
    void select(int option);

    // The button of option 1, 2 or 3.
    BitmapButton *button(int option) const;

Q_SIGNALS:
    // A button was clicked (whether or not its option is already chosen).
    void pressed(int option);

private:
    std::array<BitmapButton *, 3> m_buttons {};
};
