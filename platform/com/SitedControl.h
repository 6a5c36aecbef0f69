#pragma once

#include "platform/base/Rect.h"
#include "platform/com/AmbientClientSite.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/SinkDispatch.h"
#include "platform/com/Variant.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform::com {

// A value that a container keeps for its control, put by name once the control has started new.
struct SavedProperty {
    std::u16string name;
    Variant value;
};

// A control created and sited in a container, in the order controls rely on (they make their fonts
// when the site arrives and start their first page when their window is made):
//   1. the object by ProgID, through the registry and its module's class factory (or, in a binary
//      that holds the control's code, from the setup's own maker);
//   2. IOleObject::SetClientSite with the container's ambient properties;
//   3. IPersistStreamInit::InitNew (when offered), then each saved value put by name, in order;
//   4. a SinkDispatch for the default event interface (IProvideClassInfo2), connected;
//   5. the extent in HIMETRIC and the window, made inside the container's widget.
// Teardown runs in reverse: unadvise, window destroyed, client site cleared, Close, release.
// Neither may run while a call into the control or one of its events is on the stack. A step that
// fails undoes the steps before it and leaves the reason in failure().
class SitedControl {
public:
    struct Setup {
        std::u16string progId;
        // Makes the object in process instead of by ProgID, when set.
        std::function<ComPtr<IUnknown>()> make;
        // Makes the container's own sink for the event interface; a plain SinkDispatch when null.
        std::function<ComPtr<SinkDispatch>(const IID& eventIid)> makeSink;
        // Answers the ambient properties; a plain one (user mode) when null.
        ComPtr<AmbientClientSite> clientSite;
        std::vector<SavedProperty> savedProperties;
        // Gives the sink its handlers before it is connected.
        std::function<void(SinkDispatch&)> connectEvents;
        // Runs with the control started, given its values and connected, before its extent and
        // window: what a container does while the control is not active yet. Creation ends with
        // E_ABORT when it tore the control down.
        std::function<void()> beforeWindow;
        QWidget* parent = nullptr;
        // In the parent's pixels.
        base::Rect rect;
    };

    SitedControl() = default;
    ~SitedControl();
    SitedControl(const SitedControl&) = delete;
    SitedControl& operator=(const SitedControl&) = delete;

    // E_UNEXPECTED when a control is sited already.
    HRESULT create(const Setup& setup);
    void destroy();

    bool live() const { return static_cast<bool>(dispatch_); }
    // The control's automation interface; null while none is sited.
    IDispatch* dispatch() const { return dispatch_.get(); }
    // The control's window; null while none is sited.
    QWidget* window() const;
    // The sink of the control's events; null while none is sited or it has no events.
    SinkDispatch* events() const { return sink_.get(); }
    // Why the last create() failed, in words ("" after a success).
    const std::string& failure() const { return failure_; }

    // Moves the window (the parent's pixels) and tells the control its new extent; nothing when the
    // rectangle is the window's already.
    HRESULT move(const base::Rect& rect);

private:
    HRESULT fail(HRESULT hr, const std::string& what);

    ComPtr<IDispatch> dispatch_;
    ComPtr<IOleObject> oleObject_;
    ComPtr<IQtInPlaceObject> inPlace_;
    ComPtr<AmbientClientSite> clientSite_;
    ComPtr<SinkDispatch> sink_;
    IID eventIid_ = GUID_NULL;
    DWORD cookie_ = 0;
    bool siteSet_ = false;
    bool windowMade_ = false;
    base::Rect rect_;
    std::string failure_;
};

// The extent of a length of pixels in HIMETRIC (hundredths of a millimetre), at the 96 pixels per
// inch that the forms' scale assumes.
LONG pixelsToHimetric(int pixels);

} // namespace platform::com
