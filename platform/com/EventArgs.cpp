/*
 * Reads and writes an event's arguments by their declared position. Readers convert into a local
 * Variant, so the caller's argument keeps its type and value; setters go through write to the
 * variable that an argument refers to. The argument block is held by reference and must outlive
 * the object.
 */
#include "platform/com/EventArgs.h"

#include "platform/base/Cp1252.h"
#include "platform/com/IDispatch.h"

namespace platform::com {

unsigned EventArgs::count() const
{
    return params_.cArgs;
}

const VARIANT* EventArgs::at(unsigned index) const
{
    if (index >= params_.cArgs || !params_.rgvarg)
        return nullptr;
    // Arguments are stored last first: of three, index 0 is rgvarg[2].
    return &params_.rgvarg[params_.cArgs - 1 - index];
}

bool EventArgs::read(unsigned index, VARTYPE type, VARIANT& out) const
{
    const VARIANT* arg = at(index);
    return arg && SUCCEEDED(VariantChangeType(&out, arg, 0, type));
}

LONG EventArgs::i4(unsigned index) const
{
    Variant v;
    // A 0 may be a real value or a failed read; at() tells whether the argument is there.
    return read(index, VT_I4, v) ? v.lVal : 0;
}

SHORT EventArgs::i2(unsigned index) const
{
    Variant v;
    return read(index, VT_I2, v) ? v.iVal : 0;
}

bool EventArgs::boolean(unsigned index) const
{
    Variant v;
    return read(index, VT_BOOL, v) && v.boolVal != VARIANT_FALSE;
}

std::u16string EventArgs::text(unsigned index) const
{
    Variant v;
    // The characters are copied out while v still holds the string.
    return read(index, VT_BSTR, v) ? std::u16string(bstrView(v.bstrVal)) : std::u16string();
}

std::string EventArgs::textCp1252(unsigned index) const
{
    return base::utf16ToCp1252(text(index));
}

HRESULT EventArgs::write(unsigned index, const VARIANT& value)
{
    const VARIANT* arg = at(index);
    if (!arg || !(arg->vt & VT_BYREF))
        return E_INVALIDARG;
    // A store that fails hands its own error to the setter's caller.
    return VariantStoreByRef(arg, &value);
}

HRESULT EventArgs::setI2(unsigned index, SHORT value)
{
    return write(index, Variant::i2(value));
}

HRESULT EventArgs::setI4(unsigned index, LONG value)
{
    return write(index, Variant::i4(value));
}

HRESULT EventArgs::setBoolean(unsigned index, bool value)
{
    return write(index, Variant::boolean(value));
}

HRESULT EventArgs::setText(unsigned index, std::u16string_view value)
{
    return write(index, Variant::text(value));
}

} // namespace platform::com
