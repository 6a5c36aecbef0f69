#pragma once

#include "control/shell/chrome/ControlMenu.h"

#include <vector>

class QPoint;
class QWidget;

namespace marvik {

// Shows a pop-up menu and waits until the user chose an item or dismissed it. The control's own
// chooser is a Qt menu (QtMenuChooser); tests choose without a running menu.
class IMenuChooser {
public:
    virtual ~IMenuChooser() = default;
    // The menu of the items at a point on the screen, owned by owner; the id of the item chosen,
    // 0 when none was.
    virtual int Choose(
        QWidget& owner, const std::vector<ControlMenuItem>& items, const QPoint& screen)
        = 0;
};

} // namespace marvik
