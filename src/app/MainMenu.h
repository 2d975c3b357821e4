#pragma once
// The application's main menu bar: File (Open folder..., Quit), View (Skin,
// Language, Full screen) and Help (About). Its texts are the "IDS_MENU_"
// texts with their mnemonics; the skin and language items are checked for
// the current ones.

#include <QMenuBar>

#include <functional>

class QAction;
class QMenu;

class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    struct Commands {
        std::function<void()> openFolder;
        std::function<void()> quit;
        std::function<void(int)> skin;     // skin id 0..3
        std::function<void(int)> language; // menu position 0..2
        std::function<void()> fullScreen;
        std::function<void()> about;
    };

    // `parent`, the main window, also gets the items with keys (Ctrl+O,
    // Ctrl+Q), so that they work while the menu bar is hidden.
    explicit MainMenu(Commands commands, QWidget *parent = nullptr);

    // Every title again from the current language's texts.
    void changeLanguage();
    // Checks the item of the current skin.
    void showCurrentSkin();

    QMenu *fileMenu() const { return m_fileMenu; }
    QMenu *viewMenu() const { return m_viewMenu; }
    QMenu *helpMenu() const { return m_helpMenu; }
    QMenu *skinMenu() const { return m_skinMenu; }
    QMenu *languageMenu() const { return m_languageMenu; }
    QAction *openFolderAction() const { return m_openFolder; }
    QAction *quitAction() const { return m_quit; }
    QAction *fullScreenAction() const { return m_fullScreen; }
    QAction *aboutAction() const { return m_about; }

private:
    void fillLanguageMenu();

    Commands m_commands;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QMenu *m_skinMenu = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_openFolder = nullptr;
    QAction *m_quit = nullptr;
    QAction *m_fullScreen = nullptr;
    QAction *m_about = nullptr;
};
