/*
 * Creates a control, connects it to its container and takes it down again. create records each
 * finished step in a member or flag, and destroy reads those to undo just what was done, so fail
 * can call it from any point. move and window work only between the making of the window and its
 * destruction. Lengths go to the control in HIMETRIC and to its window in pixels.
 */
#include "platform/com/SitedControl.h"

#include "platform/com/IPersistStreamInit.h"
#include "platform/com/IProvideClassInfo2.h"
#include "platform/com/LateBound.h"
#include "platform/com/ObjectCreation.h"

#include <cmath>
#include <cstdio>

namespace platform::com {
namespace {

// The cast gives printf the unsigned value that %X expects: E_FAIL prints as 0x80004005.
std::string hexCode(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

std::string utf8(std::u16string_view text)
{
    Bstr b(text);
    return utf8FromBstr(b.get());
}

// What went wrong when the object could not be made, as a user reads it.
std::string creationFailure(HRESULT hr, const std::string& progId)
{
    if (hr == CO_E_CLASSSTRING || hr == REGDB_E_CLASSNOTREG)
        return "\"" + progId + "\" is not registered";
    if (hr == CO_E_DLLNOTFOUND)
        return "the module of \"" + progId + "\" was not found";
    if (hr == CO_E_ERRORINDLL)
        return "the module of \"" + progId + "\" could not be loaded";
    if (hr == REGDB_E_READREGDB)
        return "the registry could not be read";
    return "\"" + progId + "\" could not be created";
}

} // namespace

// 96 pixels give 2540, and 100 give 2645.83, rounded to 2646.
LONG pixelsToHimetric(int pixels)
{
    return static_cast<LONG>(std::lround(pixels * 2540.0 / 96.0));
}

SitedControl::~SitedControl()
{
    destroy();
}

HRESULT SitedControl::fail(HRESULT hr, const std::string& what)
{
    // Teardown comes first and does not touch failure_, so the reason stays readable after the
    // control has gone.
    destroy();
    failure_ = what + " (error " + hexCode(hr) + ")";
    return hr;
}

HRESULT SitedControl::create(const Setup& setup)
{
    if (live())
        return E_UNEXPECTED;
    failure_.clear();
    const std::string progId = utf8(setup.progId);

    // This reference lasts only for the call; afterwards the interface members keep the control
    // alive.
    ComPtr<IUnknown> object;
    HRESULT hr = S_OK;
    if (setup.make) {
        object = setup.make();
        if (!object)
            return fail(E_FAIL, "no control was made");
    } else {
        CLSID clsid;
        hr = CLSIDFromProgID(setup.progId.c_str(), &clsid);
        if (SUCCEEDED(hr))
            hr = CoCreateInstance(
                clsid, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, object.putVoid());
        if (FAILED(hr))
            return fail(hr, creationFailure(hr, progId));
    }
    // live() turns true with the first of these queries, before the control is usable. If a later
    // one fails, destroy releases those already obtained.
    if (FAILED(hr = object->QueryInterface(IDispatch::iid, dispatch_.putVoid()))
        || FAILED(hr = object->QueryInterface(IOleObject::iid, oleObject_.putVoid()))
        || FAILED(hr = object->QueryInterface(IQtInPlaceObject::iid, inPlace_.putVoid())))
        return fail(hr, "\"" + progId + "\" is not a control");

    clientSite_ = setup.clientSite ? setup.clientSite : makeObject<AmbientClientSite>();
    if (!clientSite_)
        return fail(E_OUTOFMEMORY, "no memory for the control's site");
    if (FAILED(hr = oleObject_->SetClientSite(clientSite_.get())))
        return fail(hr, "the control refused its site");
    // Set only once the site was accepted, so that destroy does not clear a site the control
    // refused.
    siteSet_ = true;

    ComPtr<IPersistStreamInit> persist;
    // A control without this interface skips the step, but one that offers it must succeed.
    if (SUCCEEDED(object->QueryInterface(IPersistStreamInit::iid, persist.putVoid()))
        && FAILED(hr = persist->InitNew()))
        return fail(hr, "the control could not start new");
    // The first name that is not found or value that is refused ends the creation; later values
    // are not tried.
    for (const SavedProperty& saved : setup.savedProperties) {
        DISPID id = DISPID_UNKNOWN;
        hr = dispidOfName(dispatch_.get(), saved.name, &id);
        if (SUCCEEDED(hr))
            hr = putProperty(dispatch_.get(), id, saved.value);
        if (FAILED(hr))
            return fail(hr, "the control refused its property " + utf8(saved.name));
    }

    // A control without class information has no events to connect.
    ComPtr<IProvideClassInfo2> classInfo;
    if (SUCCEEDED(object->QueryInterface(IProvideClassInfo2::iid, classInfo.putVoid()))) {
        if (FAILED(hr = classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventIid_)))
            return fail(hr, "the control names no event interface");
        sink_ = setup.makeSink ? setup.makeSink(eventIid_) : makeObject<SinkDispatch>(eventIid_);
        if (!sink_)
            return fail(E_OUTOFMEMORY, "no memory for the control's events");
        // Handlers go in before the connection, so an event fired as soon as the sink is advised
        // finds them.
        if (setup.connectEvents)
            setup.connectEvents(*sink_);
        if (FAILED(hr = adviseSink(object.get(), eventIid_, sink_.get(), &cookie_)))
            return fail(hr, "the control's events could not be connected");
    }

    if (setup.beforeWindow) {
        setup.beforeWindow();
        // The callback may have called destroy, which releases the interfaces that the next steps
        // call through.
        if (!live())
            return fail(E_ABORT, "the container let go of the control before its window");
    }

    SIZEL extent { pixelsToHimetric(setup.rect.width()), pixelsToHimetric(setup.rect.height()) };
    if (FAILED(hr = oleObject_->SetExtent(DVASPECT_CONTENT, &extent)))
        return fail(hr, "the control refused its size");
    if (FAILED(hr = inPlace_->CreateInPlaceWindow(setup.parent, setup.rect)))
        return fail(hr, "the control's window could not be made");
    // From here on destroy has a window to remove, and move and window() begin to work.
    windowMade_ = true;
    rect_ = setup.rect;
    return S_OK;
}

// May be called at any stage and more than once: every step is guarded by a cookie, flag or
// pointer that is cleared afterwards.
void SitedControl::destroy()
{
    if (cookie_) {
        // Must come before the releases and the reset of eventIid_, since it needs both the object
        // and the interface id. It also stops events from reaching the sink during the rest of the
        // teardown.
        unadviseSink(dispatch_.get(), eventIid_, cookie_);
        cookie_ = 0;
    }
    if (windowMade_) {
        inPlace_->DestroyInPlaceWindow();
        windowMade_ = false;
    }
    if (siteSet_) {
        oleObject_->SetClientSite(nullptr);
        siteSet_ = false;
    }
    if (oleObject_)
        oleObject_->Close(OLECLOSE_NOSAVE);
    sink_.reset();
    clientSite_.reset();
    inPlace_.reset();
    oleObject_.reset();
    dispatch_.reset();
    eventIid_ = GUID_NULL;
}

QWidget* SitedControl::window() const
{
    QWidget* widget = nullptr;
    // inPlace_ is set well before the window exists, so the flag is tested too.
    if (inPlace_ && windowMade_)
        inPlace_->GetInPlaceWidget(&widget);
    return widget;
}

HRESULT SitedControl::move(const base::Rect& rect)
{
    if (!windowMade_)
        return E_UNEXPECTED;
    if (rect == rect_)
        return S_OK;
    if (HRESULT hr = inPlace_->MoveInPlaceWindow(rect); FAILED(hr))
        return hr;
    // rect_ follows the window, so it is stored once the window has moved, whatever SetExtent then
    // returns.
    rect_ = rect;
    SIZEL extent { pixelsToHimetric(rect.width()), pixelsToHimetric(rect.height()) };
    return oleObject_->SetExtent(DVASPECT_CONTENT, &extent);
}

} // namespace platform::com
