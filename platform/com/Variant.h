#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/ComTypes.h"
#include "platform/com/HResult.h"

#include <cstdint>
#include <string_view>

namespace platform::com {

class IUnknown;
class IDispatch;

// Variant type numbers; they are stored in persisted streams, so they keep their standard values.
using VARTYPE = std::uint16_t;
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_BYREF = 0x4000,
    VT_TYPEMASK = 0x0FFF,
};

// A type of its own, not SHORT, so that a member's signature tells a boolean from a 16-bit number.
enum VARIANT_BOOL : std::int16_t { VARIANT_FALSE = 0, VARIANT_TRUE = -1 };

// VariantChangeType flag: booleans become "True"/"False" instead of "-1"/"0".
inline constexpr USHORT VARIANT_ALPHABOOL = 0x2;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    std::uint16_t reserved1 = 0;
    std::uint16_t reserved2 = 0;
    std::uint16_t reserved3 = 0;
    union {
        std::int64_t llVal = 0;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        float fltVal;
        double dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        char cVal;
        USHORT uiVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        float* pfltVal;
        double* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        CY* pcyVal;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        VARIANT* pvarVal;
        char* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        INT* pintVal;
        UINT* puintVal;
        void* byref;
    };
};
static_assert(sizeof(VARIANT) == 16);

using VARIANTARG = VARIANT;

void VariantInit(VARIANT* v) noexcept;
// Frees the string or releases the object a variant owns; by-reference variants own nothing.
HRESULT VariantClear(VARIANT* v) noexcept;
// Clears `dest`, then copies `src` deeply (a new string, a new reference).
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) noexcept;
// As VariantCopy, with a by-reference source copied as the value it points at.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) noexcept;
// Converts `src` (dereferenced) to `vt` into `dest`, which may be `src` itself. The subset: the
// integer types, BOOL, R4, R8, CY, DATE and BSTR among each other, EMPTY to any of them, and the
// object types to themselves. Locale-free: numbers as in C, dates as "YYYY-MM-DD[ HH:MM:SS]".
// Errors: DISP_E_TYPEMISMATCH (no conversion, or text that is no number), DISP_E_OVERFLOW (out of
// range), DISP_E_BADVARTYPE (a type number outside the list); `dest` is then left unchanged.
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) noexcept;
// Writes `value`, converted to the type `byRef` points at, through that by-reference variant,
// freeing the string or releasing the object that was there.
HRESULT VariantStoreByRef(const VARIANT* byRef, const VARIANT* value) noexcept;

// A VARIANT that clears itself; layout-compatible, so an array of them is an array of VARIANTs.
class Variant : public VARIANT {
public:
    Variant() = default;
    Variant(const Variant& other)
        : VARIANT()
    {
        VariantCopy(this, &other);
    }
    Variant(Variant&& other) noexcept
        : VARIANT(other)
    {
        other.vt = VT_EMPTY;
    }
    explicit Variant(const VARIANT& other)
        : VARIANT()
    {
        VariantCopy(this, &other);
    }
    ~Variant() { VariantClear(this); }

    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;

    static Variant i2(SHORT value);
    static Variant i4(LONG value);
    static Variant r8(double value);
    static Variant boolean(bool value);
    static Variant cy(CY value);
    static Variant text(std::u16string_view value);
    static Variant textCp1252(std::string_view value);
    // Adds a reference to the object.
    static Variant dispatch(IDispatch* value);
    static Variant unknown(IUnknown* value);
    // By reference: points at the caller's storage, owns nothing.
    static Variant ref(VARTYPE vt, void* target);

    // For an out argument: clears first.
    VARIANT* out()
    {
        VariantClear(this);
        return this;
    }
    HRESULT changeType(VARTYPE to, USHORT flags = 0)
    {
        return VariantChangeType(this, this, flags, to);
    }
    // Moves the value into a caller's VARIANT (which must hold nothing it owns).
    void detach(VARIANT* to)
    {
        *to = *this;
        vt = VT_EMPTY;
    }
};

} // namespace platform::com
