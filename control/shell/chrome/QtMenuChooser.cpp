#include "control/shell/chrome/QtMenuChooser.h"

#include "platform/base/Cp1252.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace marvik {

int QtMenuChooser::Choose(
    QWidget& owner, const std::vector<ControlMenuItem>& items, const QPoint& screen)
{
    QPointer<QMenu> menu = new QMenu(&owner);
    for (const ControlMenuItem& item : items) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(platform::base::cp1252ToQString(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
    }
    QAction* chosen = menu->exec(screen);
    const int id = chosen ? chosen->data().toInt() : 0;
    // The owner may have gone while the menu ran, taking the menu with it.
    delete menu.data();
    return id;
}

} // namespace marvik
