/*
 * Makes a control for a test and drives it through its IDispatch, as a late-bound client would,
 * turning what comes back into short text that a test can compare. A get by name resolves the
 * dispid and then takes the same path as a get by dispid, so a failed lookup and a failed read
 * come out in the same form. A put gives back the HRESULT of the step that failed first.
 */
#include "control/shell/tests/ControlFixture.h"

#include "platform/com/ComObject.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace marvik::testing {

using namespace platform::com;

namespace {

// Widens char by char with no decoding, so it suits plain ASCII names only.
std::u16string wide(std::string_view name)
{
    return std::u16string(name.begin(), name.end());
}

std::string hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

} // namespace

std::string RecordingControl::takeHooks()
{
    std::string joined;
    for (const std::string& hook : hooks)
        joined += (joined.empty() ? "" : " ") + hook;
    hooks.clear();
    return joined;
}

ControlUnderTest::ControlUnderTest()
{
    // This local reference keeps the object alive until `dispatch` holds its own. `control` is a
    // raw pointer that adds none, so it is good only while something else, normally `dispatch`,
    // holds the object.
    ComPtr<RecordingControl> object = makeObject<RecordingControl>();
    control = object.get();
    dispatch = ComPtr<IDispatch>(static_cast<IDispatch*>(control));
}

std::string ControlUnderTest::get(DISPID dispid) const
{
    Variant value;
    if (HRESULT hr = getProperty(dispatch.get(), dispid, value); FAILED(hr))
        return "error " + hex(static_cast<std::uint32_t>(hr));
    return describe(value);
}

std::string ControlUnderTest::get(std::string_view name) const
{
    DISPID dispid = 0;
    if (HRESULT hr = dispidOfName(dispatch.get(), wide(name), &dispid); FAILED(hr))
        return "error " + hex(static_cast<std::uint32_t>(hr));
    return get(dispid);
}

HRESULT ControlUnderTest::put(std::string_view name, Variant value) const
{
    DISPID dispid = 0;
    if (HRESULT hr = dispidOfName(dispatch.get(), wide(name), &dispid); FAILED(hr))
        return hr;
    return putProperty(dispatch.get(), dispid, std::move(value));
}

std::string describe(const VARIANT& value)
{
    switch (value.vt) {
    case VT_I4:
        return "I4 " + std::to_string(value.lVal);
    case VT_I2:
        return "I2 " + std::to_string(value.iVal);
    case VT_UI4:
        return "UI4 " + hex(value.ulVal);
    case VT_BSTR:
        return "'" + cp1252FromBstr(value.bstrVal) + "'";
    case VT_DISPATCH:
        return value.pdispVal ? "object" : "null object";
    // Other types show their number but not their value: a VT_BOOL gives "vt 11" for true and
    // false alike.
    default:
        return "vt " + std::to_string(value.vt);
    }
}

Variant ui4(ULONG value)
{
    Variant v;
    v.vt = VT_UI4;
    v.ulVal = value;
    return v;
}

} // namespace marvik::testing
