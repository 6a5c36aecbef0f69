/*
 * Turns plain argument lists into IDispatch calls and manages event connections by cookie. Method
 * and property calls meet in one helper that builds DISPPARAMS; a call by name resolves its dispid
 * first. That helper may throw when memory runs out, so its noexcept callers catch and answer
 * E_OUTOFMEMORY.
 */
#include "platform/com/LateBound.h"

#include "platform/com/ComPtr.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IConnectionPointContainer.h"

#include <string>

namespace platform::com {
namespace {

HRESULT invoke(IDispatch* object, DISPID id, WORD flags, std::vector<Variant>& arguments,
    Variant* result, UINT* argError)
{
    if (!object)
        return E_POINTER;
    // Shallow copies: `arguments` keeps owning the values.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // Declared outside the branch because `params` holds its address until Invoke returns.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    // Automation passes the last argument first: f(1, 2, 3) arrives with rgvarg[0] = 3.
    params.rgvarg = reversed.data();
    params.cArgs = static_cast<UINT>(reversed.size());
    // Named arguments come first in rgvarg. The reversal puts the last element of `arguments`
    // there, so an indexed put must list its indexes first and the new value last.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    Variant ignored;
    return object->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, flags, &params,
        result ? result->out() : ignored.out(), nullptr, argError);
}

HRESULT connectionPointOf(IUnknown* object, REFIID iid, ComPtr<IConnectionPoint>& point)
{
    if (!object)
        return E_POINTER;
    ComPtr<IConnectionPointContainer> container;
    if (HRESULT hr = object->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
        FAILED(hr))
        return hr;
    return container->FindConnectionPoint(iid, point.put());
}

} // namespace

HRESULT dispidOfName(IDispatch* object, std::u16string_view name, DISPID* id) noexcept
{
    if (!object || !id)
        return E_POINTER;
    try {
        // GetIDsOfNames takes null-terminated, writable names, which a string_view does not
        // promise, hence the copy.
        std::u16string text(name);
        OLECHAR* names[] = { text.data() };
        return object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, id);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT invokeDispatch(IDispatch* object, DISPID id, WORD flags, std::vector<Variant> arguments,
    Variant* result, UINT* argError) noexcept
{
    try {
        return invoke(object, id, flags, arguments, result, argError);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT invokeMethod(IDispatch* object, DISPID id, std::vector<Variant> arguments, Variant* result,
    UINT* argError) noexcept
{
    try {
        return invoke(
            object, id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, arguments, result, argError);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT getProperty(IDispatch* object, DISPID id, Variant& value) noexcept
{
    std::vector<Variant> none;
    try {
        return invoke(object, id, DISPATCH_PROPERTYGET, none, &value, nullptr);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT putProperty(IDispatch* object, DISPID id, Variant value) noexcept
{
    try {
        std::vector<Variant> arguments;
        arguments.push_back(std::move(value));
        return invoke(object, id, DISPATCH_PROPERTYPUT, arguments, nullptr, nullptr);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT invokeMethodByName(IDispatch* object, std::u16string_view name,
    std::vector<Variant> arguments, Variant* result) noexcept
{
    DISPID id = DISPID_UNKNOWN;
    if (HRESULT hr = dispidOfName(object, name, &id); FAILED(hr))
        return hr;
    return invokeMethod(object, id, std::move(arguments), result);
}

HRESULT adviseSink(IUnknown* object, REFIID iid, IUnknown* sink, DWORD* cookie) noexcept
{
    // The cookie is cleared before the lookup, so a failed lookup leaves 0 and not an old
    // connection's number.
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    ComPtr<IConnectionPoint> point;
    if (HRESULT hr = connectionPointOf(object, iid, point); FAILED(hr))
        return hr;
    return point->Advise(sink, cookie);
}

HRESULT unadviseSink(IUnknown* object, REFIID iid, DWORD cookie) noexcept
{
    // The point is found again from `iid`, so a caller must keep the interface id together with
    // the cookie.
    ComPtr<IConnectionPoint> point;
    if (HRESULT hr = connectionPointOf(object, iid, point); FAILED(hr))
        return hr;
    return point->Unadvise(cookie);
}

} // namespace platform::com
