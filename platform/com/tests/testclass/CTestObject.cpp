/*
 * Implements a small COM object that exercises dispatch, events, class information and in-place
 * windows. Calls by name or number go through the member table to the same methods that direct
 * callers use. Ping sends its arguments through the connection point to the sinks, and the window
 * methods manage a single Qt widget that a container places in its own parent.
 */
#include "platform/com/tests/testclass/CTestObject.h"

#include "platform/com/WindowHandles.h"

#include <QWidget>

namespace comtest {

// The connection point gets a pointer back to this object, which the destructor has to cut again.
CTestObject::CTestObject()
    : events_(makeObject<ConnectionPoint>(
        static_cast<IConnectionPointContainer*>(this), DIID_ITestObjectEvents, true))
{
}

CTestObject::~CTestObject()
{
    // Someone else may still hold the connection point, so it must forget its container before
    // this object goes.
    if (events_)
        events_->detachContainer();
    // The pointer is null if the Qt parent has already deleted the widget, and deleting null does
    // nothing.
    delete window_.data();
}

// Both Value entries share number 1 and are told apart by the get and put flags. The table is
// built once and shared by all objects.
const DispatchTable& CTestObject::table()
{
    static const DispatchTable t("ITestObject", ITestObject::iid,
        {
            memberEntry<&ITestObject::get_Value>(
                "Value", 1, DISPATCH_PROPERTYGET, { "value" }, "The stored number."),
            memberEntry<&ITestObject::put_Value>(
                "Value", 1, DISPATCH_PROPERTYPUT, { "value" }, "The stored number."),
            memberEntry<&ITestObject::Adjust>("Adjust", 2, DISPATCH_METHOD,
                { "step", inOut("counter"), inOut("text"), "result" }, "Moves a counter on."),
            memberEntry<&ITestObject::Ping>(
                "Ping", 3, DISPATCH_METHOD, { "message", "code" }, "Fires Pinged."),
        },
        "Test object interface");
    return t;
}

HRESULT CTestObject::get_Value(LONG* value) noexcept
{
    if (!value)
        return E_POINTER;
    *value = value_;
    return S_OK;
}

HRESULT CTestObject::put_Value(LONG value) noexcept
{
    // A refused value leaves the stored one as it was.
    if (value < 0)
        return E_INVALIDARG;
    value_ = value;
    return S_OK;
}

HRESULT CTestObject::Adjust(LONG step, LONG* counter, BSTR* text, LONG* result) noexcept
{
    // All pointers are checked before anything changes, so a refused call has no effect.
    if (!counter || !text || !result)
        return E_POINTER;
    *counter += step;
    // The new text is built before the old one is freed, because it is read from it: "ab" becomes
    // "ab+", and a null text becomes "+".
    Bstr longer(std::u16string(bstrView(*text)) + u"+");
    SysFreeString(*text);
    *text = longer.detach();
    *result = *counter;
    return S_OK;
}

HRESULT CTestObject::Ping(BSTR message, SHORT* code) noexcept
{
    if (!code)
        return E_POINTER;
    *code = 0;
    // Sinks get the text by reference and may replace it, so they work on a copy and the caller's
    // message stays untouched.
    BSTR text = SysAllocStringLen(message, SysStringLen(message));
    // The caller's code variable is passed on directly, so what a sink writes there is already the
    // result.
    const VARIANT args[] = { Variant::ref(VT_BSTR, &text), Variant::ref(VT_I2, code) };
    events_->fire(DISPID_PINGED, args);
    // Frees the string that text points to after the event, which may be a sink's replacement.
    SysFreeString(text);
    return S_OK;
}

HRESULT CTestObject::EnumConnectionPoints(IUnknown** enumerator) noexcept
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT CTestObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept
{
    return ConnectionPoint::find(events_.get(), riid, point);
}

HRESULT CTestObject::GetClassInfo(ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CTestObject::GetGUID(DWORD kind, GUID* guid) noexcept
{
    if (!guid)
        return E_POINTER;
    // The default source interface is the only kind of GUID answered here.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = DIID_ITestObjectEvents;
    return S_OK;
}

HRESULT CTestObject::InterfaceSupportsErrorInfo(REFIID riid) noexcept
{
    return riid == ITestObject::iid ? S_OK : S_FALSE;
}

HRESULT CTestObject::CreateInPlaceWindow(QWidget* parent, const platform::base::Rect& rect) noexcept
{
    if (!parent)
        return E_INVALIDARG;
    // There is one window at a time; a second needs DestroyInPlaceWindow first.
    if (window_)
        return E_UNEXPECTED;
    try {
        window_ = new QWidget(parent);
        window_->setGeometry(platform::base::toQRect(rect));
        window_->show();
    } catch (...) {
        // An exception must not leave a noexcept method, as that would end the program.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CTestObject::MoveInPlaceWindow(const platform::base::Rect& rect) noexcept
{
    if (!window_)
        return E_UNEXPECTED;
    window_->setGeometry(platform::base::toQRect(rect));
    return S_OK;
}

HRESULT CTestObject::DestroyInPlaceWindow() noexcept
{
    if (!window_)
        return S_FALSE;
    // Deleting the widget also clears the QPointer, so a new window can be created afterwards.
    delete window_.data();
    return S_OK;
}

// The widget stays owned by this object and its Qt parent; the caller only borrows it.
HRESULT CTestObject::GetInPlaceWidget(QWidget** widget) noexcept
{
    if (!widget)
        return E_POINTER;
    *widget = window_.data();
    return window_ ? S_OK : S_FALSE;
}

HRESULT CTestObject::GetWindowHandle(OLE_HANDLE* handle) noexcept
{
    if (!handle)
        return E_POINTER;
    *handle = windowHandle(window_.data());
    return window_ ? S_OK : S_FALSE;
}

} // namespace comtest
