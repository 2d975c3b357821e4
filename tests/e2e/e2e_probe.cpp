// velomo-e2e-probe WIDTH HEIGHT [--dual]: where things are in the main window
// when it is WIDTH x HEIGHT, as JSON in window coordinates, for the
// end-to-end run to aim its clicks and crops. It builds the same window and
// controller as the application (offscreen, nothing scanned) and lays it out
// with the application's own layout code.

#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "controls/BitmapButton.h"
#include "controls/FileListBox.h"
#include "map/WebEngineSetup.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/ToolbarView.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenuBar>

#include <cstdio>

namespace {

QJsonArray rectIn(const QWidget *window, const QWidget *widget)
{
    const QPoint topLeft = widget->mapTo(window, QPoint(0, 0));
    return { topLeft.x(), topLeft.y(), widget->width(), widget->height() };
}

QJsonArray centreIn(const QWidget *window, const QWidget *widget)
{
    const QPoint c = widget->mapTo(window, widget->rect().center());
    return { c.x(), c.y() };
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    pmPrepareWebEngine();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: velomo-e2e-probe WIDTH HEIGHT [--dual]\n");
        return 2;
    }
    const QSize size(args[1].toInt(), args[2].toInt());
    const bool dual = args.contains(QStringLiteral("--dual"));

    AppDelegate::applicationWillFinishLaunching();
    MainWindow window;
    AppDelegate delegate(&window);
    window.show();
    window.resize(size);
    QApplication::processEvents();
    window.setDualCameraMode(dual);
    window.setLayoutSize(layoutSizeForContent(window.contentView()->size(), kScreenNormal));
    window.relayoutContents();
    QApplication::processEvents();

    // Row 0 of the file list, y-up in its list box.
    const FileListBox *list = window.fileListView()->fileListBox();
    const QRect row = list->getItemRect(0);
    const QPoint rowCentre = list->mapTo(&window, QPoint(row.center().x(), list->height() - row.center().y()));

    QJsonObject out;
    out[QStringLiteral("window")] = QJsonArray { window.width(), window.height() };
    out[QStringLiteral("firstRow")] = QJsonArray { rowCentre.x(), rowCentre.y() };
    out[QStringLiteral("video")] = rectIn(&window, window.playerView());
    out[QStringLiteral("video2")] = rectIn(&window, window.playerView2());
    out[QStringLiteral("calendar")] = rectIn(&window, window.calendarView());
    out[QStringLiteral("settings")] = centreIn(&window, window.toolbarView()->oSettingBtn());
    out[QStringLiteral("menuBar")] =
        window.menuWidget() && window.menuWidget()->isVisible() ? window.menuWidget()->height() : 0;
    std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
    return 0;
}
