#pragma once

#include <QMainWindow>

// The application's one main window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 980;
    static constexpr int kMinimumHeight = 660;

    explicit MainWindow(QWidget *parent = nullptr);

    // Places the window in the middle of its screen's available area.
    void centerOnScreen();
};
