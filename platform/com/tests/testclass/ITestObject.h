#pragma once

#include "platform/com/IDispatch.h"

namespace comtest {

using namespace platform::com;

// Event dispinterface of the test class: Pinged(text by reference, code by reference).
inline constexpr IID DIID_ITestObjectEvents { 0x3C1B7E20, 0x52A4, 0x4B8F,
    { 0x8E, 0x11, 0x6A, 0x0D, 0x42, 0x9C, 0x5B, 0x71 } };
inline constexpr DISPID DISPID_PINGED = 1;

inline constexpr CLSID CLSID_TestObject { 0x3C1B7E21, 0x52A4, 0x4B8F,
    { 0x8E, 0x11, 0x6A, 0x0D, 0x42, 0x9C, 0x5B, 0x71 } };

// A small dual interface: one property, a method with by-reference arguments, a method that fires
// the event.
class ITestObject : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0x3C1B7E22, 0x52A4, 0x4B8F,
        { 0x8E, 0x11, 0x6A, 0x0D, 0x42, 0x9C, 0x5B, 0x71 } };

    virtual HRESULT get_Value(LONG* value) noexcept = 0;
    // E_INVALIDARG for a negative value.
    virtual HRESULT put_Value(LONG value) noexcept = 0;
    // counter += step; text gets "+" appended; the result is the new counter.
    virtual HRESULT Adjust(LONG step, LONG* counter, BSTR* text, LONG* result) noexcept = 0;
    // Fires Pinged(message, 0) and returns the code the sinks left.
    virtual HRESULT Ping(BSTR message, SHORT* code) noexcept = 0;

protected:
    ~ITestObject() = default;
};

} // namespace comtest
