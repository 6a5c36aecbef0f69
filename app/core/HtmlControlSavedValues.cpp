#include "app/core/HtmlControlSavedValues.h"

#include "platform/com/StdFont.h"

#include <cmath>

namespace velmora {

using namespace platform::com;

namespace {

// What tells the four forms' controls apart.
struct FormValues {
    LONG backColor;
    LONG activeColor;
    LONG marginHorizontal;
    SHORT bevelStyleOuter;
};

enum Style { Plain, Bold, Italic };

Variant font(const char16_t* face, double points, Style style = Plain)
{
    FONTDESC desc;
    desc.name = face;
    desc.size.int64 = std::llround(points * 10000);
    desc.weight = style == Bold ? FW_BOLD : FW_NORMAL;
    desc.italic = style == Italic;
    ComPtr<IDispatch> object;
    OleCreateFontIndirect(desc, IDispatch::iid, object.putVoid());
    return Variant::dispatch(object.get());
}

std::vector<SavedProperty> valuesOf(const FormValues& form)
{
    return {
        // Every event enabled: the control fires one only while its bit is set.
        { u"EventEnableMask", Variant::i4(16383) },
        // The page alone: no URL or status bar, no title bar, no menu on the right button.
        { u"UrlWindowStyle", Variant::i2(0) },
        { u"TitleWindowStyle", Variant::i2(0) },
        { u"MenuControl", Variant::i2(0) },
        // A vertical scroll bar when needed, never a horizontal one.
        { u"ScrollbarStyleVertical", Variant::i2(2) },
        { u"ScrollbarStyleHorizontal", Variant::i2(0) },
        // The control's built-in empty page.
        { u"PageURL", Variant::text(u"Quillon://Internal/315") },
        { u"StatusDisplay", Variant::i2(1) },
        { u"LoadImages", Variant::i4(1) },
        { u"AnimationControl", Variant::i2(0) },
        { u"ToolTipStyle", Variant::i2(0) },
        { u"CookieControl", Variant::i2(1) },
        { u"KeepForwardHistory", Variant::i4(1) },
        { u"PagesToCache", Variant::i4(8) },
        { u"PrintHeader", Variant::text(u"&w") },
        { u"PrintFooter", Variant::text(u"&u") },
        { u"BackColor", Variant::i4(form.backColor) },
        // Links red, also under the pointer.
        { u"AnchorColor", Variant::i4(0x0000FF) },
        { u"HoverColor", Variant::i4(0x0000FF) },
        { u"VisitedColor", Variant::i4(0x800080) },
        { u"ActiveColor", Variant::i4(form.activeColor) },
        { u"AnchorUnderline", Variant::i2(1) },
        { u"MarginHorizontal", Variant::i4(form.marginHorizontal) },
        { u"MarginVertical", Variant::i4(3) },
        { u"BevelStyleInner", Variant::i2(0) },
        { u"BevelStyleOuter", Variant::i2(form.bevelStyleOuter) },
        { u"BevelWidth", Variant::i4(2) },
        // The text of pages without a FONT FACE of their own.
        { u"FontNormal", font(u"Arial", 11.25) },
        { u"FontBlockQuote", font(u"Arial", 11.25) },
        { u"FontExample", font(u"Arial", 11.25) },
        { u"FontPreformatted", font(u"Arial", 11.25) },
        { u"FontHeading1", font(u"Arial", 15.75, Bold) },
        { u"FontHeading2", font(u"Arial", 14.25, Bold) },
        { u"FontHeading3", font(u"Arial", 12, Bold) },
        { u"FontHeading4", font(u"Arial", 11.25, Bold) },
        { u"FontHeading5", font(u"Arial", 9.75, Bold) },
        { u"FontHeading6", font(u"Arial", 9, Bold) },
        { u"FontDir", font(u"Courier New", 11.25) },
        { u"FontListing", font(u"Courier New", 11.25) },
        { u"FontMenu", font(u"Times New Roman", 11.25) },
        { u"FontAddress", font(u"Arial", 11.25, Italic) },
        // Never loaded by the program.
        { u"HomePage", Variant::text(u"") },
    };
}

} // namespace

std::vector<SavedProperty> QuestionsControlValues()
{
    return valuesOf({ 0xFFFFFF, 0x00FFFF, 8, 0 });
}

std::vector<SavedProperty> StudyAidsControlValues()
{
    return valuesOf({ 0xFAFFFF, 0x00FFFF, 8, 1 });
}

std::vector<SavedProperty> GlossaryControlValues()
{
    return valuesOf({ 0xFAFFFF, 0x00C000, 8, 1 });
}

std::vector<SavedProperty> GlossaryTermControlValues()
{
    return valuesOf({ 0xFFFFFF, 0x00FFFF, 4, 1 });
}

} // namespace velmora
