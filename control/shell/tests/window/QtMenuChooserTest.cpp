// The program's menu: a Qt menu of the items, where only enabled items can be chosen.
#include "control/shell/chrome/QtMenuChooser.h"
#include "control/shell/chrome/ControlMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace marvik::testing {
namespace {

// Runs a real popup menu and acts on it from inside, because Choose returns only after the menu
// has closed.
class QtMenuChooserTest : public ::testing::Test {
protected:
    // Runs the menu of the items; once it is up, `act` gets it, and its texts and states are kept.
    int Run(const std::vector<ControlMenuItem>& items, const std::function<void(QMenu&)>& act)
    {
        // Queued before Choose is called, since Choose blocks: the timer fires in the menu's own
        // event loop, when the popup is up. The captured references stay valid because Run is
        // still waiting there.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                seen.push_back(action->isSeparator()
                        ? std::string("-")
                        : action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
            act(*menu);
        });
        QtMenuChooser chooser;
        return chooser.Choose(owner, items, QPoint(40, 40));
    }

    static QAction* ActionOf(QMenu& menu, const char* text)
    {
        // Compares the full text, including the ampersand that marks the shortcut letter, so a
        // caller must write it too.
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    QWidget owner;
    std::vector<std::string> seen;
};

TEST_F(QtMenuChooserTest, AClickOnAnEnabledItemChoosesItAndAnyOtherEndChoosesNothing)
{
    ControlMenuState state;
    // Two conditions are set and the rest keep their defaults, so Copy Selection and Save Image
    // are listed but disabled.
    state.topPageHasText = true;
    state.linkUnderPointer = true;
    const std::vector<ControlMenuItem> items = ControlMenuItems(state);
    struct Case {
        const char* what;
        const char* click; // null: Escape
        int chosen;
    };
    const Case cases[] = {
        { "an enabled item", "Copy &Link", MenuCopyLink },
        { "another enabled item", "&Find...", MenuFind },
        { "a disabled item", "Save Image...", 0 },
        { "Escape", nullptr, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        const int chosen = Run(items, [&](QMenu& menu) {
            QAction* action = c.click ? ActionOf(menu, c.click) : nullptr;
            if (action)
                QTest::mouseClick(
                    &menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(action).center());
            // A click on a disabled item leaves the menu open. Escape then closes it; without
            // that, Choose would never return and the test would hang.
            if (menu.isVisible())
                QTest::keyClick(&menu, Qt::Key_Escape);
        });
        EXPECT_EQ(chosen, c.chosen);
        // The same for each row, because the texts are recorded before the action and seen is
        // cleared between rows.
        EXPECT_EQ(seen,
            (std::vector<std::string> { "Select &All", "-", "Copy &Link", "&Copy Selection (off)",
                "Copy Page &URL", "-", "&Find...", "-", "Save Image... (off)" }));
    }
}

} // namespace
} // namespace marvik::testing
