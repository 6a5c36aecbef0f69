#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"

#include <cstdint>
#include <span>
#include <string>

namespace marvik {

// The control's events: the connection point of _IQuillonProEvents and one fire operation per
// event. Each hands the arguments to every sink connected when it began, in connection order;
// texts go by reference to one string made for the firing and are read back into the caller's
// text after the last sink, as are KeyCode and Cancel. The caller tests the event's enable bit
// (CQuillonPro::eventEnabled) before it builds the arguments; a fire operation does not.
//
// A sink may release the container's last reference to the control while the event runs: each
// firing holds a reference on the control from before the first sink to after the read-back.
// Window thread only (asserted in debug builds); the sink list is read without a lock.
class CQuillonEvents {
public:
    CQuillonEvents(
        platform::com::IUnknown& owner, platform::com::IConnectionPointContainer& container);
    ~CQuillonEvents();
    CQuillonEvents(const CQuillonEvents&) = delete;
    CQuillonEvents& operator=(const CQuillonEvents&) = delete;

    platform::com::ConnectionPoint* point() const { return m_point.get(); }

    void BeforeNavigate(std::string& url, std::int32_t flags, std::int32_t handle,
        std::string& targetName, std::string& textToPost, std::string& extraHeaders, bool& cancel);
    void DoGetImage(std::string& imageUrl, bool& cancel);
    void FocusPageChange(std::string& url, std::int32_t handle);
    void HyperlinkTransition(std::string& url, bool isOverLink);
    void KeyDown(std::int16_t& keyCode, std::int16_t shift);
    void KeyUp(std::int16_t& keyCode, std::int16_t shift);
    void LayoutComputed(std::string& url, std::int32_t handle, std::int16_t partial);
    void MouseDown(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void MouseMove(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void MouseUp(std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y);
    void ObjectStatusChange(std::string& url, std::int16_t status);
    void PageShowing(std::string& url, bool isStatusPage);
    void PageStatusChange(std::string& url, std::int16_t status);
    void TextSelectionChange(std::int16_t state, std::int32_t startOffset, std::int32_t length);

private:
    void fire(platform::com::DISPID id, std::span<const platform::com::VARIANT> arguments);
    void textAndShort(platform::com::DISPID id, std::string& url, std::int16_t value);
    void key(platform::com::DISPID id, std::int16_t& keyCode, std::int16_t shift);
    void mouse(platform::com::DISPID id, std::int16_t button, std::int16_t shift, std::int32_t x,
        std::int32_t y);

    platform::com::IUnknown& m_owner;
    platform::com::ComPtr<platform::com::ConnectionPoint> m_point;
};

} // namespace marvik
