#pragma once

#include "platform/com/IDispatch.h"

#include <string_view>
#include <vector>

namespace platform::com {

// A container's late-bound calls, as an automation client makes them: arguments in declaration
// order (by reference where the member writes them back), reversed into DISPPARAMS, a put carrying
// the named argument DISPID_PROPERTYPUT. Each returns the object's HRESULT unchanged.

// The dispid of a member name (any case); DISP_E_UNKNOWNNAME when the object has none.
HRESULT dispidOfName(IDispatch* object, std::u16string_view name, DISPID* id) noexcept;
// Any call, with the flags given (a put names its value DISPID_PROPERTYPUT).
HRESULT invokeDispatch(IDispatch* object, DISPID id, WORD flags, std::vector<Variant> arguments,
    Variant* result = nullptr, UINT* argError = nullptr) noexcept;
// A method call or a property get (METHOD|PROPERTYGET, as late-bound callers ask).
HRESULT invokeMethod(IDispatch* object, DISPID id, std::vector<Variant> arguments,
    Variant* result = nullptr, UINT* argError = nullptr) noexcept;
HRESULT getProperty(IDispatch* object, DISPID id, Variant& value) noexcept;
HRESULT putProperty(IDispatch* object, DISPID id, Variant value) noexcept;
// By name: the dispid is looked up first.
HRESULT invokeMethodByName(IDispatch* object, std::u16string_view name,
    std::vector<Variant> arguments, Variant* result = nullptr) noexcept;

// Connects a sink to the connection point of `iid` of an object (through its
// IConnectionPointContainer) and disconnects it again by cookie.
HRESULT adviseSink(IUnknown* object, REFIID iid, IUnknown* sink, DWORD* cookie) noexcept;
HRESULT unadviseSink(IUnknown* object, REFIID iid, DWORD cookie) noexcept;

} // namespace platform::com
