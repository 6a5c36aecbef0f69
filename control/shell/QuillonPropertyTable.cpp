/*
 * Holds the constant table that describes the control's stored properties: name, dispid, variant
 * types, default, limits, property page and the rule to follow on a put. Small constexpr builders,
 * one for each kind of property, fill in what the rows of that kind have in common, and a few rows
 * are adjusted further by a wrapper or an inline lambda. A row holds no current value. It points
 * to a QuillonProperties field, to a pair of process-wide accessors or to a font index, so one
 * table can serve several controls. Other code reaches the rows through PropertyRows, or through
 * FindPropertyRow by dispid.
 */
#include "control/shell/QuillonPropertyTable.h"

#include "control/load/host/CRequestSettings.h"
#include "control/load/net/SocketGlobals.h"
#include "control/render/DocumentFonts.h"
#include "control/url/CUrl.h"

#include <array>

namespace marvik {

using namespace platform::com;

namespace {

using P = QuillonProperties;
using Page = PropertyPage;
using Rule = PutRule;

// With Min32 and Max32 as its limits a row accepts the full 32-bit range, so the clamp changes
// nothing. Builders use them where a row names no limits.
constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// A number read back as VT_I4, clamped to lowest..highest when put.
constexpr PropertyRow numberRow(const char* name, DISPID dispid, PropertyWidth width,
    std::int32_t value, Rule rule, Page page, std::int32_t lowest, std::int32_t highest)
{
    // Only the leading members are given here. The rest keep the defaults of PropertyRow, so a
    // builder has to set just what its kind of row needs.
    PropertyRow row { name, dispid, VT_I4, VT_I4, width };
    row.defaultNumber = value;
    row.rule = rule;
    row.page = page;
    row.lowest = lowest;
    row.highest = highest;
    return row;
}

// The field is a pointer to member, which names a place in QuillonProperties without tying the row
// to one object. The limits are optional: PagesToCache passes only a lowest value of 1, so a put
// of 0 is raised to 1.
constexpr PropertyRow longRow(const char* name, DISPID dispid, std::int32_t P::*field,
    std::int32_t value, Rule rule, Page page, std::int32_t lowest = Min32,
    std::int32_t highest = Max32)
{
    PropertyRow row
        = numberRow(name, dispid, PropertyWidth::Long, value, rule, page, lowest, highest);
    row.longField = field;
    return row;
}

// Colours are read back as VT_UI4 and put as any 32 bits (a system colour has bit 31 set).
constexpr PropertyRow colorRow(const char* name, DISPID dispid, std::int32_t P::*field,
    std::int32_t value, Rule rule, Page page = Page::StockColor)
{
    // Starts from longRow to get the 32-bit field and the unrestricted limits, then replaces the
    // variant types.
    PropertyRow row = longRow(name, dispid, field, value, rule, page);
    row.getType = VT_UI4;
    // VT_I4 would be too narrow for a colour passed as a positive number with bit 31 set:
    // 0x80000005 is above the largest signed 32-bit value.
    row.putType = VT_VARIANT;
    return row;
}

// The value is stored in 16 bits but is still got and put as VT_I4, the type set by numberRow.
// Rows with a small set of values pass their own limits, as the bar styles do with 0 to 2.
constexpr PropertyRow shortRow(const char* name, DISPID dispid, std::int16_t P::*field,
    std::int32_t value, Rule rule, Page page, std::int32_t lowest = Min32,
    std::int32_t highest = Max32)
{
    PropertyRow row
        = numberRow(name, dispid, PropertyWidth::Short, value, rule, page, lowest, highest);
    row.shortField = field;
    return row;
}

// The default arrives as a plain pointer without a length, so it must end in a null character.
// Text rows have no limits to set.
constexpr PropertyRow textRow(
    const char* name, DISPID dispid, std::string P::*field, const char* value, Rule rule, Page page)
{
    PropertyRow row { name, dispid, VT_BSTR, VT_BSTR, PropertyWidth::Text };
    row.textField = field;
    row.defaultText = value;
    row.rule = rule;
    row.page = page;
    return row;
}

// The value lives behind the two functions and not in QuillonProperties, so a put through one
// control is seen by the others in the process. The rule is fixed to Store, and only the lower
// limit can be chosen.
constexpr PropertyRow processRow(const char* name, DISPID dispid, int (*read)(), void (*write)(int),
    std::int32_t value, Page page, std::int32_t lowest = Min32)
{
    PropertyRow row = numberRow(
        name, dispid, PropertyWidth::ProcessWide, value, Rule::Store, page, lowest, Max32);
    row.readProcessWide = read;
    row.writeProcessWide = write;
    return row;
}

// Font's own default when the container offers no ambient font.
constexpr DocumentFont ControlFont { "Ms Sans Serif", 9, false, false };

constexpr PropertyRow fontRow(const char* name, DISPID dispid, int index)
{
    PropertyRow row { name, dispid, VT_DISPATCH, VT_DISPATCH, PropertyWidth::Object };
    row.fontIndex = index;
    // A negative index stands for the control's own Font. Other indexes pick the default from
    // DocumentFonts, so FontMenu with index 6 uses DocumentFonts[6], and the numbers in the rows
    // must match the order of that array. Taking the address of ControlFont is fine for the
    // table's whole life, as it has static storage.
    row.defaultFont = index < 0 ? &ControlFont : &DocumentFonts[index];
    row.rule = Rule::FontObject;
    row.page = Page::StockFont;
    return row;
}

// Takes a finished row by value and returns the altered copy, so it can wrap a builder call inside
// the table. The second argument chooses another way of persisting, as HyperlinkOnMouseDown does.
constexpr PropertyRow notPersisted(PropertyRow row, Persisted how = Persisted::No)
{
    row.persisted = how;
    return row;
}

// Bars and scroll bars take the values of their enumerations only.
constexpr std::int32_t BarLast = 2;
// Sets the 31 bits below the sign bit, so the default stays positive in a signed 32-bit field.
constexpr std::int32_t ButtonMaskAll = 0x7FFFFFFF;

// The number of rows has to match PropertyRowCount: one too many fails to compile, but one too few
// compiles and leaves a default-built row at the end. Each dispid may appear only once, because a
// lookup stops at the first match. Colours are written as 0x00BBGGRR, so the AnchorColor default
// 0x00FF0000 is blue and the HoverColor default 0x000000FF is red.
const std::array<PropertyRow, PropertyRowCount> Rows = {
    colorRow("BackColor", -501, &P::BackColor, 0x00C0C0C0, Rule::StockColor),
    fontRow("Font", -512, -1),
    colorRow("ForeColor", -513, &P::ForeColor, 0, Rule::StockColor),
    shortRow("BevelStyleInner", 1, &P::BevelStyleInner, 0, Rule::Repaint, Page::Bevel),
    shortRow("BevelStyleOuter", 2, &P::BevelStyleOuter, 1, Rule::Repaint, Page::Bevel),
    longRow("BevelWidth", 3, &P::BevelWidth, 2, Rule::Repaint, Page::Bevel),
    colorRow("BevelColorTop", 4, &P::BevelColorTop, 0x00C0C0C0, Rule::Repaint, Page::Bevel),
    colorRow("BevelColorDark", 5, &P::BevelColorDark, 0x00606060, Rule::Repaint, Page::Bevel),
    colorRow("BevelColorLight", 6, &P::BevelColorLight, 0x00E0E0E0, Rule::Repaint, Page::Bevel),
    shortRow("UrlWindowStyle", 7, &P::UrlWindowStyle, 2, Rule::Bars, Page::Bevel, 0, BarLast),
    shortRow("TitleWindowStyle", 8, &P::TitleWindowStyle, 1, Rule::Bars, Page::Bevel, 0, BarLast),
    textRow("PageURL", 9, &P::PageURL, "", Rule::PageUrl, Page::General),
    [] {
        // The lambda is called on the spot, which lets the row be changed further inside the
        // initializer.
        PropertyRow row = textRow("PageTitle", 10, &P::PageTitle, "", Rule::ReadOnly, Page::None);
        // VT_EMPTY leaves the row without a type to put, in keeping with its ReadOnly rule.
        row.putType = VT_EMPTY;
        return notPersisted(row);
    }(),
    colorRow("AnchorColor", 11, &P::AnchorColor, 0x00FF0000, Rule::RelayoutRepaint),
    textRow("HomePage", 12, &P::HomePage, DefaultHomePage, Rule::Store, Page::General),
    textRow("DownloadDir", 13, &P::DownloadDir, "", Rule::Store, Page::Dir),
    longRow("PagesToCache", 14, &P::PagesToCache, 8, Rule::PagesToCache, Page::Pages, 1),
    longRow("IgnoreBaseInFile", 15, &P::IgnoreBaseInFile, 0, Rule::Store, Page::Pages),
    longRow("MaxSockets", 16, &P::MaxSockets, 12, Rule::Store, Page::Misc, 1),
    longRow("MaxPageLoads", 17, &P::MaxPageLoads, 12, Rule::Store, Page::Pages, 1),
    longRow("MarginHorizontal", 18, &P::MarginHorizontal, 5, Rule::RelayoutRepaint, Page::Pages),
    longRow("MarginVertical", 19, &P::MarginVertical, 5, Rule::RelayoutRepaint, Page::Pages),
    longRow("LoadImages", 20, &P::LoadImages, 1, Rule::Store, Page::Pages),
    longRow("ShowReferer", 21, &P::ShowReferer, 1, Rule::Store, Page::General),
    textRow("AuthenticName", 22, &P::AuthenticName, "", Rule::Store, Page::General),
    textRow("AuthenticPassword", 23, &P::AuthenticPassword, "", Rule::Store, Page::General),
    textRow("FromName", 24, &P::FromName, "", Rule::Store, Page::General),
    textRow("BrowserName", 25, &P::BrowserName, CRequestSettings::ProductName.data(), Rule::Store,
        Page::None),
    longRow("ButtonMask", 26, &P::ButtonMask, ButtonMaskAll, Rule::ButtonMask, Page::Bevel),
    textRow("ProxyServerHTTP", 27, &P::ProxyServerHTTP, "", Rule::ProxyServer, Page::Proxy),
    longRow("ProxyPortHTTP", 28, &P::ProxyPortHTTP, 0, Rule::ProxyServer, Page::Proxy),
    longRow("ImageCacheKB", 29, &P::ImageCacheKB, 64, Rule::Store, Page::Pages),
    fontRow("FontHeading1", 30, 0),
    fontRow("FontHeading2", 31, 1),
    fontRow("FontHeading3", 32, 2),
    fontRow("FontHeading4", 33, 3),
    fontRow("FontHeading5", 34, 4),
    fontRow("FontHeading6", 35, 5),
    fontRow("FontMenu", 36, 6),
    fontRow("FontDir", 37, 7),
    fontRow("FontBlockQuote", 38, 8),
    fontRow("FontExample", 39, 9),
    fontRow("FontPreformatted", 40, 10),
    fontRow("FontListing", 41, 11),
    fontRow("FontNormal", 42, 12),
    fontRow("FontAddress", 43, 13),
    textRow("ShortcutDir", 75, &P::ShortcutDir, "", Rule::OptionChanged, Page::Dir),
    shortRow("ScrollbarStyleVertical", 82, &P::ScrollbarStyleVertical, 2, Rule::Scrollbars,
        Page::Bevel, 0, BarLast),
    shortRow("ScrollbarStyleHorizontal", 83, &P::ScrollbarStyleHorizontal, 2, Rule::Scrollbars,
        Page::Bevel, 0, BarLast),
    longRow("ReloadIncludesObjects", 96, &P::ReloadIncludesObjects, 1, Rule::OptionChanged,
        Page::Pages),
    longRow("PaletteForceBackground", 97, &P::PaletteForceBackground, 0, Rule::OptionChanged,
        Page::Pages),
    longRow("KeepForwardHistory", 98, &P::KeepForwardHistory, 1, Rule::OptionChanged, Page::Pages),
    textRow("CookiesDir", 100, &P::CookiesDir, "", Rule::CookiesDir, Page::Dir),
    shortRow("CookieControl", 101, &P::CookieControl, 0, Rule::CookieControl, Page::General),
    textRow("ProxyServerUserNameHTTP", 111, &P::ProxyServerUserNameHTTP, "", Rule::ProxyCredentials,
        Page::Proxy),
    textRow("ProxyServerPasswordHTTP", 112, &P::ProxyServerPasswordHTTP, "", Rule::ProxyCredentials,
        Page::Proxy),
    longRow("NoFrames", 114, &P::NoFrames, 0, Rule::Store, Page::Pages),
    shortRow("MenuControl", 125, &P::MenuControl, 1, Rule::OptionChanged, Page::Misc),
    shortRow("AnimationControl", 126, &P::AnimationControl, 1, Rule::AnimationControl, Page::Misc),
    longRow("LayoutControl", 127, &P::LayoutControl, 1, Rule::LayoutControl, Page::None),
    notPersisted(
        longRow("PaletteHandle", 128, &P::PaletteHandle, 0, Rule::PaletteHandle, Page::None)),
    shortRow("PrintBackgroundColors", 129, &P::PrintBackgroundColors, 2, Rule::Store, Page::Print,
        0, 100),
    shortRow("ToolTipStyle", 131, &P::ToolTipStyle, 7, Rule::Store, Page::Misc),
    notPersisted(longRow("CursorHandle", 132, &P::CursorHandle, 0, Rule::CursorHandle, Page::None)),
    longRow(
        "PrintPageBreakForImages", 133, &P::PrintPageBreakForImages, 20, Rule::Store, Page::Print),
    longRow(
        "PrintPageBreakForTables", 134, &P::PrintPageBreakForTables, 20, Rule::Store, Page::Print),
    shortRow("TextCopyMode", 135, &P::TextCopyMode, 2, Rule::Store, Page::Misc),
    colorRow("VisitedColor", 136, &P::VisitedColor, 0x00800080, Rule::RelayoutRepaint),
    shortRow("StatusDisplay", 137, &P::StatusDisplay, 1, Rule::OptionChanged, Page::Misc),
    colorRow("ActiveColor", 138, &P::ActiveColor, 0x0000FFFF, Rule::OptionChanged),
    colorRow("HoverColor", 139, &P::HoverColor, 0x000000FF, Rule::OptionChanged),
    shortRow("AnchorUnderline", 140, &P::AnchorUnderline, 1, Rule::OptionChanged, Page::Misc),
    processRow(
        "SocketTimeout", 141, GetSocketTimeout, SetSocketTimeout, DefaultSocketTimeout, Page::Misc),
    [] {
        // A short in the interface: got and put as VT_I2.
        PropertyRow row
            = shortRow("lfClipPrecision", 142, &P::lfClipPrecision, 0, Rule::Store, Page::None);
        // shortRow leaves VT_I4 in both types, so both have to be replaced for the short to be
        // passed as such.
        row.getType = VT_I2;
        row.putType = VT_I2;
        return row;
    }(),
    processRow("MaxPostTextInKey", 143, CUrl::GetMaxPostTextInKey, CUrl::SetMaxPostTextInKey,
        CUrl::kDefaultMaxPostTextInKey, Page::None, 0),
    longRow("EventEnableMask", 146, &P::EventEnableMask, 0x3FFF, Rule::OptionChanged, Page::Events),
    textRow("PrintHeader", 149, &P::PrintHeader, "&w", Rule::Store, Page::Print),
    textRow("PrintFooter", 150, &P::PrintFooter, "&u", Rule::Store, Page::Print),
    longRow("ImageZoomFactor", 151, &P::ImageZoomFactor, 100, Rule::ImageZoomFactor, Page::Pages),
    notPersisted(longRow("HyperlinkOnMouseDown", 152, &P::HyperlinkOnMouseDown, 0,
                     Rule::OptionChanged, Page::None),
        Persisted::TrailingDword),
};

} // namespace

// The span refers to the table itself and copies nothing, and it stays valid as long as the
// program runs. Its fixed extent makes the row count part of the type, so code that relies on the
// count can be checked when it is compiled.
std::span<const PropertyRow, PropertyRowCount> PropertyRows()
{
    return Rows;
}

// Searches from the first row to the last and returns a pointer into the static table, which the
// caller must not free. A dispid without a row gives null, for example 44, which falls in the gap
// between FontAddress at 43 and ShortcutDir at 75.
const PropertyRow* FindPropertyRow(DISPID dispid)
{
    for (const PropertyRow& row : Rows) {
        if (row.dispid == dispid)
            return &row;
    }
    return nullptr;
}

} // namespace marvik
