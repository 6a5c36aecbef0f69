/*
 * Sends the control's navigation, image, page and selection events to the container's sinks, each
 * one only while its bit is set in EventEnableMask. Selection changes that arrive while a
 * CallScope is open are queued, and the outermost scope replays them in order when it ends. Once
 * m_destroying is set, none of these events goes out.
 */
#include "control/shell/CQuillonPro.h"

#include "control/load/host/NavigateRequest.h"
#include "control/load/navigation/CNavigation.h"
#include "control/shell/CQuillonEvents.h"
#include "control/shell/QuillonEvents.h"

#include <utility>

namespace marvik {

namespace {

// The interface's SelectionStates from the selection controller's state: none, in progress (the
// controller's two dragging states), present.
std::int16_t SelectionStateOf(int state)
{
    if (state <= 0)
        return 0;
    return state >= 3 ? 2 : 1;
}

} // namespace

// m_outermost reads the flag before the body sets it, so a nested scope finds it set and leaves
// the replay to the outer one.
CQuillonPro::CallScope::CallScope(CQuillonPro& control)
    : m_control(control)
    , m_outermost(!control.m_holdSelectionChanges)
{
    m_control.AddRef();
    m_control.m_holdSelectionChanges = true;
}

CQuillonPro::CallScope::~CallScope()
{
    if (m_outermost) {
        // The flag is cleared first, or OnSelectionChanged would queue each change again. The
        // exchange empties the member, so a change made by a sink during the replay cannot disturb
        // the list being walked.
        m_control.m_holdSelectionChanges = false;
        for (const SelectionChange& change : std::exchange(m_control.m_heldSelectionChanges, {}))
            m_control.OnSelectionChanged(change.page, change.state, change.start, change.length);
    }
    // Released last, since the replay still uses the control and this may be its final reference.
    m_control.Release();
}

bool CQuillonPro::eventEnabled(std::uint32_t bit) const
{
    return !m_destroying && (static_cast<std::uint32_t>(m_props.EventEnableMask) & bit) != 0;
}

void CQuillonPro::FireBeforeNavigate(NavigateRequest& request)
{
    if (!eventEnabled(EnableBeforeNavigate))
        return;
    m_events->BeforeNavigate(request.url, static_cast<std::int32_t>(request.flags), request.handle,
        request.targetName, request.postText, request.extraHeaders, request.cancel);
}

void CQuillonPro::FireDoGetImage(std::string& url, bool& cancel)
{
    if (eventEnabled(EnableDoGetImage))
        m_events->DoGetImage(url, cancel);
}

void CQuillonPro::FirePageShowing(std::string& url, bool statusPage)
{
    if (eventEnabled(EnablePageShowing))
        m_events->PageShowing(url, statusPage);
}

void CQuillonPro::FireFocusPageChange(std::string& url, ObjectHandle handle)
{
    if (eventEnabled(EnableFocusPageChange))
        m_events->FocusPageChange(url, handle);
}

bool CQuillonPro::NotifyDoGetImage(std::string& url)
{
    return m_navigation->NotifyDoGetImage(url);
}

void CQuillonPro::OnSelectionChanged(ObjectHandle page, int state, int start, int length)
{
    // Queued whatever the mask says; the event bit is tested at the replay.
    if (m_holdSelectionChanges) {
        m_heldSelectionChanges.push_back({ page, state, start, length });
        return;
    }
    if (eventEnabled(EnableTextSelectionChange))
        m_events->TextSelectionChange(SelectionStateOf(state), start, length);
}

} // namespace marvik
