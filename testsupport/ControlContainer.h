#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"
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

// An offscreen container of one HTML viewer control, sited as a form sites it, through the
// component layer's SitedControl: made, given its client site, started new, given its saved values
// by name and its event sink, and its window over the container's client area, which follows the
// container's size. Teardown runs in reverse; asked for inside one of the control's events it
// waits until the event has returned.
//
// The control is made by ProgID, through the registry and its module, or by the in-process creator
// of a binary that links the control's code, which also supplies the tick: one run of the control
// window's timer handler, which tests drive by hand.
class ControlContainer {
public:
    struct InProcess {
        std::function<platform::com::ComPtr<platform::com::IUnknown>()> create;
        // One run of the timer handler of the object made last.
        std::function<void()> tick;
    };
    struct Setup {
        // The control by ProgID ("Tessaly.QuillonPro"), when the creator has no maker.
        std::u16string progId;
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

    // What the container's property-notify sink heard: the dispid of every OnChanged, in order,
    // and of every OnRequestEdit; answerEdit (S_OK when unset) answers the requests.
    struct PropertyNotices {
        std::vector<platform::com::DISPID> changed;
        std::vector<platform::com::DISPID> editRequested;
        std::function<platform::com::HRESULT(platform::com::DISPID)> answerEdit;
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
    bool live() const { return control_.live(); }
    const std::string& failure() const { return control_.failure(); }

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
    platform::com::IDispatch* dispatch() const { return control_.dispatch(); }
    QWidget* controlWindow() const { return control_.window(); }
    // The sink of the control's events; null while the control offers none.
    platform::com::SinkDispatch* events() const { return control_.events(); }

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

    PropertyNotices& propertyNotices() { return notices_; }

private:
    void teardown();

    // Declared first, so that the control's window goes before the widget it lives in.
    std::unique_ptr<QWidget> widget_;
    platform::com::SitedControl control_;
    int eventDepth_ = 0;
    bool destroyAsked_ = false;
    std::function<void()> tick_;
    PropertyNotices notices_;
    // The property-notify sink's connection; 0 when the control offers none.
    platform::com::DWORD noticeCookie_ = 0;
};

} // namespace testsupport
