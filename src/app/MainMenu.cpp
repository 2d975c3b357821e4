/*
 * Builds the File, View and Help menus with empty texts and wires each item to its callback in
 * Commands. It then fills in every text through changeLanguage() and checks the current skin. An
 * item whose callback was left unset does nothing. Skin items carry ids 0 to kSkinCount - 1 in
 * their data, and both their labels and their check marks read it back. The language submenu is
 * filled again by pmFillLanguageMenu each time it opens.
 */
#include "app/MainMenu.h"

#include "Utility/AppSettings.h"
#include "Utility/pmText.h"
#include "panels/LanguageMenu.h"

#include <QActionGroup>
#include <QMenu>

namespace {

QString text(const char *identifier)
{
    // The identifier is looked up as a text of the current language.
    return pmLoadString(QString::fromLatin1(identifier));
}

void call(const std::function<void()> &command)
{
    // Calling an empty std::function throws bad_function_call, so the check lets Commands leave
    // fields unset.
    if (command)
        command();
}

} // namespace

MainMenu::MainMenu(Commands commands, QWidget *parent)
    : QMenuBar(parent)
    , m_commands(std::move(commands))
{
    m_fileMenu = addMenu(QString());
    m_openFolder = m_fileMenu->addAction(QString());
    m_openFolder->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(m_openFolder, &QAction::triggered, this, [this] { call(m_commands.openFolder); });
    m_fileMenu->addSeparator();
    m_quit = m_fileMenu->addAction(QString());
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setMenuRole(QAction::QuitRole);
    connect(m_quit, &QAction::triggered, this, [this] { call(m_commands.quit); });
    // Their keys also work while the menu bar is hidden (full screen).
    if (parent)
        parent->addActions({ m_openFolder, m_quit });

    m_viewMenu = addMenu(QString());
    m_skinMenu = m_viewMenu->addMenu(QString());
    // The action group makes the skin items exclusive: checking one unchecks the others.
    auto *skins = new QActionGroup(this);
    for (int id = 0; id < AppSettings::kSkinCount; ++id) {
        QAction *item = m_skinMenu->addAction(QString());
        item->setData(id);
        item->setCheckable(true);
        skins->addAction(item);
        // `id` is captured by value, so each item reports its own id.
        connect(item, &QAction::triggered, this, [this, id] {
            if (m_commands.skin)
                m_commands.skin(id);
        });
    }
    m_languageMenu = m_viewMenu->addMenu(QString());
    // Built anew whenever it opens, so its check mark follows the language.
    connect(m_languageMenu, &QMenu::aboutToShow, this, &MainMenu::fillLanguageMenu);
    m_viewMenu->addSeparator();
    m_fullScreen = m_viewMenu->addAction(QString());
    connect(m_fullScreen, &QAction::triggered, this, [this] { call(m_commands.fullScreen); });

    m_helpMenu = addMenu(QString());
    m_about = m_helpMenu->addAction(QString());
    m_about->setMenuRole(QAction::AboutRole);
    connect(m_about, &QAction::triggered, this, [this] { call(m_commands.about); });

    // changeLanguage() uses every menu and action pointer, so it must run after all of them exist.
    fillLanguageMenu();
    changeLanguage();
    showCurrentSkin();
}

void MainMenu::fillLanguageMenu()
{
    pmFillLanguageMenu(m_languageMenu, [this](int position) {
        if (m_commands.language)
            m_commands.language(position);
    });
}

void MainMenu::changeLanguage()
{
    m_fileMenu->setTitle(text("IDS_MENU_FILE"));
    m_openFolder->setText(text("IDS_MENU_OPEN_FOLDER"));
    m_quit->setText(text("IDS_MENU_QUIT"));
    m_viewMenu->setTitle(text("IDS_MENU_VIEW"));
    m_skinMenu->setTitle(text("IDS_MENU_SKIN"));
    for (QAction *item : m_skinMenu->actions())
        item->setText(pmLoadString(QString::asprintf("IDS_SKIN_STYLE_%02d", item->data().toInt() + 1)));
    m_languageMenu->setTitle(text("IDS_MENU_LANGUAGE"));
    m_fullScreen->setText(text("IDS_MENU_FULL_SCREEN"));
    m_helpMenu->setTitle(text("IDS_MENU_HELP"));
    m_about->setText(text("IDS_MENU_ABOUT"));
}

void MainMenu::showCurrentSkin()
{
    // When the stored id matches no item, every skin item ends up unchecked.
    const int current = AppSettings::currentSkinId();
    for (QAction *item : m_skinMenu->actions())
        item->setChecked(item->data().toInt() == current);
}
