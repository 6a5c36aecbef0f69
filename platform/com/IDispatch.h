/*
 * Declares the late-bound calling contract: a caller turns names into dispatch ids with
 * GetIDsOfNames, then passes an id, a call kind and a DISPPARAMS to Invoke, which answers through
 * its HRESULT and the result, exception and argument-error outputs.
 */
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

namespace platform::com {

class ITypeInfo; // Type information travels as member tables (DispatchTable), not as objects.

using WORD = std::uint16_t;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;

// Separate bits, so a caller can combine them: a method or a property get is 0x1 | 0x2 = 0x3.
enum : WORD {
    DISPATCH_METHOD = 0x1,
    DISPATCH_PROPERTYGET = 0x2,
    DISPATCH_PROPERTYPUT = 0x4,
    DISPATCH_PROPERTYPUTREF = 0x8,
};

// Arguments of Invoke, last declared argument first.
struct DISPPARAMS {
    // For a positional call f(a, b, c), cArgs is 3 and rgvarg[0] holds c; declared argument i,
    // counted from 0, sits at cArgs - 1 - i.
    VARIANTARG* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

// Carries the details when Invoke returns DISP_E_EXCEPTION; the texts are plain BSTRs that this
// struct does not free.
struct EXCEPINFO {
    WORD wCode = 0;
    WORD wReserved = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    BSTR bstrHelpFile = nullptr;
    DWORD dwHelpContext = 0;
    void* pvReserved = nullptr;
    void* pfnDeferredFillIn = nullptr;
    SCODE scode = 0;
};

// Late-bound access by name and dispatch id.
class IDispatch : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x00020400, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    virtual HRESULT GetTypeInfoCount(UINT* count) noexcept = 0;
    virtual HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept = 0;
    virtual HRESULT GetIDsOfNames(
        REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) noexcept = 0;
    virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
        VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept = 0;

protected:
    ~IDispatch() = default;
};

} // namespace platform::com
