#pragma once

#include "control/shell/tests/window/PageQueryFixture.h"

#include <cstdint>
#include <string>
#include <vector>

class QLineEdit;

namespace marvik {
class CTitleButton;
struct NavigateRequest;
} // namespace marvik

namespace marvik::testing {

// A control with its title bar at the top, wide enough for every button, its start page loaded;
// the navigations it asks for are kept as "URL flags", and a line edit beside it can take the
// focus away from it.
class TitleBarTest : public PageQueryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The button of the command, or null when there is none.
    CTitleButton* Button(int command) const;
    // The commands whose buttons exist, in the order of the button table.
    std::vector<int> ExistingButtons() const;
    std::uint32_t EnabledMask() const;
    // The focus goes to the line edit beside the control.
    void FocusBeside();
    bool ControlHasFocus() const;
    // Runs what is posted, the status texts and the buttons' deletions among it.
    static void RunPosted();

    std::vector<std::string> requested;
    QLineEdit* beside = nullptr;
};

} // namespace marvik::testing
