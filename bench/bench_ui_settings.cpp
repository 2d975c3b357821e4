// Settings commands on the main window at 1280 x 800, headless.
//
// skin_change_vs_repaint: a skin change (stored, every panel's images
// reloaded) with one paint of the whole window, against one paint of the
// window.
// language_change_vs_repaint: the same for a language change (stored, every
// panel's texts and the menu retitled).
// Each change alternates between two values, so every one is a real change.
// The stored id reaches the disk on the store's background thread, outside
// the window's time; store_write times one such write on its own (saved,
// then waited for).
#include "BenchHeadless.h"
#include "BenchRatio.h"
#include "BenchReporter.h"
#include "Utility/AppSettings.h"
#include "Utility/pmSettings.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "app/SettingsCommands.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The commands' console lines would flood the report.
void quietInfo(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtInfoMsg && type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    prepareHeadlessWebBench(home, BenchMap::Offline);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    qInstallMessageHandler(quietInfo);

    MainWindow window;
    SettingsCommands settings(&window, [] {});
    window.setMenuBar(new MainMenu({ {},
                                     {},
                                     [&](int id) { settings.skinMenuItemClicked(id); },
                                     [&](int position) { settings.languageMenuItemClicked(position); },
                                     {},
                                     {} },
                                   &window));
    window.resize(1280, 800);
    window.show();
    QCoreApplication::processEvents();
    window.relayoutContents();
    QImage picture(window.size(), QImage::Format_ARGB32_Premultiplied);

    benchmark::RegisterBenchmark(
        "repaint",
        [&](benchmark::State &state) {
        for (auto _ : state)
            window.render(&picture);
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    const auto changeAndRepaint = [&](void (SettingsCommands::*command)(int)) {
        return [&, command](benchmark::State &state) {
            int next = 1;
            for (auto _ : state) {
                (settings.*command)(next);
                window.render(&picture);
                next ^= 1;
            }
            (settings.*command)(0);
        };
    };
    benchmark::RegisterBenchmark("skin_change_repaint", changeAndRepaint(&SettingsCommands::skinMenuItemClicked))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);
    benchmark::RegisterBenchmark("language_change_repaint",
                                 changeAndRepaint(&SettingsCommands::languageMenuItemClicked))
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->Repetitions(5);

    benchmark::RegisterBenchmark(
        "store_write",
        [&](benchmark::State &state) {
        int next = 1;
        for (auto _ : state) {
            AppSettings::saveLanguageId(next ? 7 : 0);
            pmWaitForSettingsWrites();
            next ^= 1;
        }
        AppSettings::saveLanguageId(0);
        pmWaitForSettingsWrites();
        })
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(0.3)
        ->UseRealTime();

    BestCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double repaint = reporter.seconds["repaint"];
    const double skin = reporter.seconds["skin_change_repaint"];
    const double language = reporter.seconds["language_change_repaint"];
    if (repaint > 0 && skin > 0)
        reportRatio("skin_change_vs_repaint", skin / repaint, "<=", 5);
    if (repaint > 0 && language > 0)
        reportRatio("language_change_vs_repaint", language / repaint, "<=", 2);
    return 0;
}
