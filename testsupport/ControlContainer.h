#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/SinkDispatch.h"
#include "platform/com/SitedControl.h"
#include "platform/com/Variant.h"

#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// An offscreen container of one HTML viewer control, sited as a form sites it: made, started new,
// given its saved values by name, its client site and event sink when it offers them, and its
// window over the container's client area, which follows the container's size. Teardown runs in
// reverse; asked for inside one of the control's events it waits until the event has returned.
//
// The in-process creator of a binary that links the control's code makes the object, and supplies
// the tick: one run of the control window's timer handler, which tests drive by hand.
class ControlContainer {
public:
    struct InProcess {
        std::function<platform::com::ComPtr<platform::com::IUnknown>()> create;
        // One run of the timer handler of the object made last.
        std::function<void()> tick;
    };
    struct Setup {
        InProcess creator;
        std::vector<platform::com::SavedProperty> savedProperties;
        // Gives the sink its handlers before it is connected.
        std::function<void(platform::com::SinkDispatch&)> connectEvents;
        // Runs with the control started, given its values and connected, before its window is
        // made: what a container does while the control is not active yet.
        std::function<void(ControlContainer&)> beforeWindow;
        int width = 400;
        int height = 300;
    };

    ControlContainer();
    ~ControlContainer();
    ControlContainer(const ControlContainer&) = delete;
    ControlContainer& operator=(const ControlContainer&) = delete;

    // Creates and sites the control; a failed step undoes those before it. E_UNEXPECTED while one
    // is sited.
    platform::com::HRESULT create(const Setup& setup);
    // Tears the control down now, or once the event on the stack has returned (see inEvent).
    void destroy();
    bool live() const { return static_cast<bool>(dispatch_); }
    const std::string& failure() const { return failure_; }

    // Marks a call into one of the control's events: destroy() waits for its end.
    class EventScope {
    public:
        explicit EventScope(ControlContainer& container);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;

    private:
        ControlContainer& container_;
    };

    QWidget& widget() { return *widget_; }
    platform::com::IDispatch* dispatch() const { return dispatch_.get(); }
    QWidget* controlWindow() const;
    // The sink of the control's events; null while the control offers none.
    platform::com::SinkDispatch* events() const { return sink_.get(); }
    // Whether the control took a client site (it offers IOleObject).
    bool sited() const { return siteSet_; }

    // The container's client area takes the new size, and the control's window with it.
    void resize(int width, int height);

    // Late-bound calls by member name.
    platform::com::HRESULT get(std::u16string_view name, platform::com::Variant& value) const;
    platform::com::HRESULT put(std::u16string_view name, platform::com::Variant value) const;
    std::string getText(std::u16string_view name) const;
    long getNumber(std::u16string_view name) const;

    // One run of the control window's timer handler.
    void tick() const;
    // Runs the event loop until the predicate holds or the limit has passed; whether it holds.
    static bool pumpUntil(const std::function<bool()>& predicate,
        std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    platform::com::HRESULT fail(platform::com::HRESULT hr, const std::string& what);
    void teardown();

    std::unique_ptr<QWidget> widget_;
    platform::com::ComPtr<platform::com::IUnknown> object_;
    platform::com::ComPtr<platform::com::IDispatch> dispatch_;
    platform::com::ComPtr<platform::com::IQtInPlaceObject> inPlace_;
    platform::com::ComPtr<platform::com::IOleObject> oleObject_;
    platform::com::ComPtr<platform::com::SinkDispatch> sink_;
    platform::com::IID eventIid_ {};
    platform::com::DWORD cookie_ = 0;
    bool siteSet_ = false;
    bool windowMade_ = false;
    int eventDepth_ = 0;
    bool destroyAsked_ = false;
    std::function<void()> tick_;
    std::string failure_;
};

} // namespace testsupport
