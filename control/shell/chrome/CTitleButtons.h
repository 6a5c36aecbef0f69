#pragma once

#include "control/shell/chrome/ButtonLayout.h"

#include <QPointer>

#include <cstdint>
#include <map>
#include <memory>

class QWidget;

namespace platform::win {
class Mailbox;
}

namespace marvik {

class CTitleButton;

// The title-bar buttons of one control window, by command id: made and let go of by ButtonMask,
// placed by the layout of the button row, enabled by the mask of commands that can run.
class CTitleButtons {
public:
    CTitleButtons(QWidget& controlWindow, std::shared_ptr<platform::win::Mailbox> mailbox);
    ~CTitleButtons();
    CTitleButtons(const CTitleButtons&) = delete;
    CTitleButtons& operator=(const CTitleButtons&) = delete;

    // Makes the buttons whose bits are set and lets go of the others; each is placed by the
    // layout and enabled by its bit of enabled.
    void Update(std::uint32_t mask, const ButtonLayout& layout, std::uint32_t enabled);
    // The button of the command, or null.
    CTitleButton* Find(int command) const;
    // Asks every button to paint again (they paint after the window, which may be painting now).
    void RedrawAll();

private:
    QWidget& m_window;
    std::shared_ptr<platform::win::Mailbox> m_mailbox;
    std::map<int, QPointer<CTitleButton>> m_buttons;
};

} // namespace marvik
