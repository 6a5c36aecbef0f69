/*
 * Keeps a window's title-bar buttons in step with the button mask. Update walks the button table,
 * lets go of buttons whose bit is clear, and makes, places and enables those whose bit is set. The
 * buttons are Qt children of the control window, which may delete them first, so the map holds
 * QPointers and an entry can be null.
 */
#include "control/shell/chrome/CTitleButtons.h"

#include "control/shell/chrome/CTitleButton.h"
#include "platform/base/Rect.h"
#include "platform/win/ControlIds.h"

namespace marvik {

namespace {

// A button may be the one whose click runs the command that lets it go: it leaves the window's
// ids and sight now and is deleted once its click has returned.
void LetGo(CTitleButton* button)
{
    if (!button)
        return;
    // With its id cleared, the old button does not share it with a new one made for the same
    // command before the deletion happens.
    platform::win::setControlId(button, 0);
    button->hide();
    button->deleteLater();
}

} // namespace

CTitleButtons::CTitleButtons(
    QWidget& controlWindow, std::shared_ptr<platform::win::Mailbox> mailbox)
    : m_window(controlWindow)
    , m_mailbox(std::move(mailbox))
{
}

CTitleButtons::~CTitleButtons()
{
    for (auto& [command, button] : m_buttons)
        LetGo(button.data());
}

void CTitleButtons::Update(std::uint32_t mask, const ButtonLayout& layout, std::uint32_t enabled)
{
    for (const TitleButtonInfo& info : TitleButtons()) {
        auto found = m_buttons.find(info.command);
        const bool wanted = (mask & info.mask) != 0;
        if (!wanted) {
            if (found != m_buttons.end()) {
                LetGo(found->second.data());
                m_buttons.erase(found);
            }
            continue;
        }
        // An entry whose button has been deleted counts as missing; insert_or_assign replaces its
        // null pointer, where a plain insert would leave it.
        if (found == m_buttons.end() || !found->second)
            found = m_buttons
                        .insert_or_assign(
                            info.command, QPointer(new CTitleButton(m_window, info, m_mailbox)))
                        .first;
        CTitleButton* button = found->second.data();
        // A button without a place in the layout keeps its earlier geometry, so the layout should
        // be made from the same mask.
        if (const auto place = layout.buttons.find(info.command); place != layout.buttons.end())
            button->setGeometry(platform::base::toQRect(place->second));
        button->setEnabled((enabled & info.mask) != 0);
        // Qt keeps a child hidden when it is made after its parent was shown, until it is shown
        // itself.
        button->show();
    }
}

CTitleButton* CTitleButtons::Find(int command) const
{
    const auto found = m_buttons.find(command);
    return found == m_buttons.end() ? nullptr : found->second.data();
}

void CTitleButtons::RedrawAll()
{
    for (auto& [command, button] : m_buttons) {
        if (button)
            button->update();
    }
}

} // namespace marvik
