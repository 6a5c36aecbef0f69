#pragma once

#include "control/shell/QuillonProperties.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace marvik {

struct DocumentFont;

// What a property's put does after it has clamped and stored the value.
enum class PutRule : std::uint8_t {
    Store, // nothing more
    ReadOnly, // no put at all
    StockColor, // repaint
    Repaint,
    Bars, // re-arrange the bars and the page window, re-lay out, repaint
    PageUrl, // navigate the current page when it has a view and the text is not empty
    RelayoutRepaint,
    PagesToCache, // into the page manager's cache limit
    ButtonMask, // invalidate the title bar, then clear bit 31
    ProxyServer, // clear the resolved-proxy state
    ProxyCredentials, // rebuild the credentials, clear the resolved-proxy state
    Scrollbars, // repaint, apply to the page views, re-lay out, repaint
    OptionChanged, // the common option-changed hook
    CookiesDir, // save the jar; with a window, empty it and load it from the new folder
    CookieControl, // into the cookie jar's mode
    AnimationControl, // with a window, a change reaches the top page's animations
    LayoutControl, // a change to 1 re-lays out the top page
    PaletteHandle, // to the shared palette
    CursorHandle, // to the focus (else current) page's view
    ImageZoomFactor, // only above 0 is stored; rebuild the fonts, repaint
    FontObject, // replace the font object
};

// Where a property is stored.
enum class PropertyWidth : std::uint8_t {
    Long, // a 32-bit field
    Short, // a 16-bit field, sign-extended on get
    Text,
    ProcessWide, // one 32-bit value for the whole process
    Object, // a font object
};

// The property page that edits a property.
enum class PropertyPage : std::uint8_t {
    None,
    General,
    Dir,
    Bevel,
    Pages,
    Misc,
    Proxy,
    Print,
    Events,
    StockColor,
    StockFont,
};

// How a property reaches the persisted stream.
enum class Persisted : std::uint8_t {
    InTable, // one variant record in table order
    TrailingDword, // the stream's own last dword
    No,
};

// One row of the property table: everything the control's dispatch, its puts, its stream and its
// page list know of a property.
struct PropertyRow {
    const char* name;
    platform::com::DISPID dispid;
    platform::com::VARTYPE getType;
    platform::com::VARTYPE putType; // VT_EMPTY: read-only; VT_VARIANT: a colour's 32 bits
    PropertyWidth width;
    std::int32_t QuillonProperties::*longField = nullptr;
    std::int16_t QuillonProperties::*shortField = nullptr;
    std::string QuillonProperties::*textField = nullptr;
    // A process-wide setting's own accessors.
    int (*readProcessWide)() = nullptr;
    void (*writeProcessWide)(int) = nullptr;
    std::int32_t defaultNumber = 0;
    const char* defaultText = nullptr;
    // Fonts: the face, size and style the object is made with; index 0 to 13 for the document
    // fonts, -1 for Font.
    const DocumentFont* defaultFont = nullptr;
    int fontIndex = -1;
    // The clamp of a number put, applied before the store.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    PutRule rule = PutRule::Store;
    PropertyPage page = PropertyPage::None;
    Persisted persisted = Persisted::InTable;

    bool isFont() const { return width == PropertyWidth::Object; }
};

// The 80 rows in the order of the persisted stream; HyperlinkOnMouseDown (the stream's trailing
// dword) and the properties never persisted stand where the interface lists them.
inline constexpr std::size_t PropertyRowCount = 80;
std::span<const PropertyRow, PropertyRowCount> PropertyRows();

// The row of a dispid; null when no property has it.
const PropertyRow* FindPropertyRow(platform::com::DISPID dispid);

// The default HomePage: an absolute address that is never reached.
inline constexpr const char* DefaultHomePage = "http://quillon.invalid/";

} // namespace marvik
