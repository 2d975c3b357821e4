/*
 * Carries out the settings commands on the main window. Each logs its tag and, for language and
 * skin, saves the choice through AppSettings. It then asks each panel to reload its texts or
 * images, then the main menu, then runs the optional sensor-graph rebuild.
 */
#include "app/SettingsCommands.h"

#include "Utility/AppSettings.h"
#include "Utility/pmText.h"
#include "app/AboutDialog.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "map/GSensorView.h"
#include "map/MapView.h"
#include "panels/CalendarView.h"
#include "panels/FileListView.h"
#include "panels/PlayControlView.h"
#include "panels/ToolbarView.h"

#include <QtGlobal>

SettingsCommands::SettingsCommands(MainWindow *window, std::function<void()> rebuildSensorGraph)
    : m_window(window)
    , m_rebuildSensorGraph(std::move(rebuildSensorGraph))
{
}

void SettingsCommands::languageMenuItemClicked(int tag)
{
    qInfo("languageMenuItemClicked ! - %d", tag);
    // The tag is a menu position, converted to a language id before saving; the skin tag is saved
    // as it is.
    AppSettings::saveLanguageId(pmLanguageIdFromMenuIndex(tag));
    m_window->calendarView()->changeLanguage();
    m_window->toolbarView()->changeLanguage();
    m_window->fileListView()->changeLanguage();
    m_window->mapView()->changeLanguage();
    m_window->playbarView()->changeLanguage();
    // For the G-sensor panel, a language change reloads its skin bitmap.
    m_window->gsensorView()->loadSkinBitmap();
    // qobject_cast yields null when there is no menu widget or it is not a MainMenu, and the menu
    // step is then skipped.
    if (auto *menu = qobject_cast<MainMenu *>(m_window->menuWidget()))
        menu->changeLanguage();
    // The rebuild runs only after every panel has reloaded, and only when a callback was given.
    if (m_rebuildSensorGraph)
        m_rebuildSensorGraph();
}

void SettingsCommands::skinMenuItemClicked(int tag)
{
    qInfo("skinMenuItemClicked ! - %d", tag);
    AppSettings::saveSkinId(tag);
    m_window->toolbarView()->loadSkinBitmap();
    m_window->playbarView()->loadSkinBitmap();
    m_window->calendarView()->loadSkinBitmap();
    m_window->fileListView()->loadSkinBitmap();
    m_window->mapView()->loadSkinBitmap();
    m_window->gsensorView()->loadSkinBitmap();
    if (auto *menu = qobject_cast<MainMenu *>(m_window->menuWidget()))
        menu->showCurrentSkin();
    if (m_rebuildSensorGraph)
        m_rebuildSensorGraph();
}

void SettingsCommands::unitMenuItemClicked(int tag)
{
    qInfo("unitMenuItemClicked ! - %d", tag);
    // The unit is not saved here; only the map is told the new unit.
    m_window->mapView()->setSpeedUnit(tag);
}

void SettingsCommands::aboutMenuItemClicked()
{
    qInfo("aboutMenuItemClicked !");
    runAboutBox();
}

void SettingsCommands::onMenuAbout()
{
    qInfo("onMenuAbout !");
    runAboutBox();
}

void SettingsCommands::runAboutBox()
{
    // The dialog lives on the stack and exec() blocks until it closes, so it is destroyed when
    // this method returns.
    AboutDialog dialog(m_window);
    dialog.exec();
}
