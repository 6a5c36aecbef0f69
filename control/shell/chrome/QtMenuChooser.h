#pragma once

#include "control/shell/chrome/IMenuChooser.h"

namespace marvik {

// The menu as a QMenu at the point, run until it closes; disabled items cannot be chosen.
class QtMenuChooser final : public IMenuChooser {
public:
    int Choose(
        QWidget& owner, const std::vector<ControlMenuItem>& items, const QPoint& screen) override;
};

} // namespace marvik
