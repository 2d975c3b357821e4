/*
 * Rebuilds a menu's language items from the current setting, making them one exclusive, checkable
 * group whose items report their menu position.
 */
#include "panels/LanguageMenu.h"

#include "Utility/AppSettings.h"
#include "Utility/pmText.h"

#include <QActionGroup>
#include <QMenu>

namespace {
constexpr int kLanguageMenuItems = 3;
}

void pmFillLanguageMenu(QMenu *menu, const std::function<void(int)> &chosen)
{
    // The old items may be the one whose choice is running: freed later.
    for (QAction *old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    // Groups left from an earlier fill go too, so only the new group governs which item is
    // checked.
    for (QActionGroup *old : menu->findChildren<QActionGroup *>(Qt::FindDirectChildrenOnly))
        old->deleteLater();
    auto *group = new QActionGroup(menu);
    const int current = AppSettings::getLanguageId();
    for (int position = 0; position < kLanguageMenuItems; ++position) {
        const int id = pmLanguageIdFromMenuIndex(position);
        // For language id 0 the title is pmLoadString("IDS_LANG_01").
        QAction *item = menu->addAction(pmLoadString(QString::asprintf("IDS_LANG_%02d", id + 1)));
        item->setData(position);
        item->setCheckable(true);
        item->setChecked(id == current);
        group->addAction(item);
        // `chosen` is copied into each lambda, so it outlives the caller's argument.
        QObject::connect(item, &QAction::triggered, menu, [chosen, position] { chosen(position); });
    }
}
