#pragma once

#include "platform/com/Variant.h"

#include <string>

namespace platform::com {

struct DISPPARAMS;

// The arguments of one event as a container's sink sees them: in declaration order, read through
// typed readers that look through references and convert (0, false or "" when the argument is
// missing or does not convert), and written back through by-reference arguments (BeforeNavigate's
// Cancel and texts, KeyDown's KeyCode).
class EventArgs {
public:
    explicit EventArgs(const DISPPARAMS& params)
        : params_(params)
    {
    }

    unsigned count() const;
    // The argument as passed (possibly by reference); null past the end.
    const VARIANT* at(unsigned index) const;

    LONG i4(unsigned index) const;
    SHORT i2(unsigned index) const;
    bool boolean(unsigned index) const;
    std::u16string text(unsigned index) const;
    std::string textCp1252(unsigned index) const;

    // E_INVALIDARG when the argument is missing or not by reference.
    HRESULT setI2(unsigned index, SHORT value);
    HRESULT setI4(unsigned index, LONG value);
    HRESULT setBoolean(unsigned index, bool value);
    HRESULT setText(unsigned index, std::u16string_view value);

private:
    bool read(unsigned index, VARTYPE type, VARIANT& out) const;
    HRESULT write(unsigned index, const VARIANT& value);

    const DISPPARAMS& params_;
};

} // namespace platform::com
