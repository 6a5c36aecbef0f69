#pragma once

#include "control/shell/chrome/IMenuChooser.h"

#include <QPoint>

#include <deque>
#include <vector>

namespace marvik::testing {

// A menu that shows nothing: it keeps the items and the place of each menu asked for and answers
// the queued choices in turn, none (0) once they are used up.
class ScriptedMenuChooser final : public IMenuChooser {
public:
    struct Shown {
        std::vector<ControlMenuItem> items;
        QPoint screen;
    };
    std::vector<Shown> shown;
    std::deque<int> choices;

    int Choose(QWidget& /*owner*/, const std::vector<ControlMenuItem>& items,
        const QPoint& screen) override
    {
        shown.push_back({ items, screen });
        if (choices.empty())
            return 0;
        const int choice = choices.front();
        choices.pop_front();
        return choice;
    }
};

} // namespace marvik::testing
