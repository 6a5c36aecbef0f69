/*
 * Carries the typed property calls of the control to one generic store. Each accessor passes its
 * DISPID and value to an overload chosen by the C++ type; the overload packs or unpacks a VARIANT,
 * finds the property's row and calls GetProperty, PutProperty or, for fonts, PutFontProperty. The
 * accessors keep no state and check no ranges, so a change to a limit or a side effect belongs in
 * the row or in those three methods. The number in an accessor is its only link to its row, and
 * the dispatch table repeats the same number.
 */
#include "control/shell/CQuillonPro.h"

#include "control/shell/QuillonPropertyTable.h"
#include "platform/com/Variant.h"

namespace marvik {

using namespace platform::com;

namespace {

// Each stored property's members go through its row, so a call through the virtual table and one
// through IDispatch share the row's clamp and rule. The value crosses as the variant type the row
// stores from: VT_I4, VT_UI4 for a colour, VT_I2 for lfClipPrecision, VT_BSTR, VT_DISPATCH.

const PropertyRow& rowOf(DISPID dispid)
{
    // The pointer from the lookup is used without a test, so each DISPID passed in must have a
    // row. When a property is added, its row has to exist before its accessor is called.
    return *FindPropertyRow(dispid);
}

// Shared body of the getters. T follows from the caller's pointer, and Read picks the union member
// that matches it. Nothing is converted between variant types, so an accessor's type must agree
// with the type its row stores. If GetProperty fails, its code is returned and the caller's output
// is not written.
template <class T, class Read>
HRESULT getThrough(CQuillonPro& control, DISPID dispid, T* out, Read read)
{
    if (!out)
        return E_POINTER;
    VARIANT value;
    // The variant is not cleared after this: for a string or an object that would free the very
    // thing handed to the caller.
    const HRESULT hr = control.GetProperty(rowOf(dispid), value);
    if (FAILED(hr))
        return hr;
    // The variant's string or reference passes to the caller as it is.
    *out = read(value);
    return S_OK;
}

// Overload resolution on the output pointer selects the variant member. A LONG accessor ends here
// and reads the signed 32-bit lVal.
HRESULT GetStored(CQuillonPro& control, DISPID dispid, LONG* out)
{
    return getThrough(control, dispid, out, [](const VARIANT& v) { return v.lVal; });
}

// OLE_COLOR is unsigned, so it has its own overload reading ulVal. A system colour such as
// 0x80000005 has its top bit set and would look negative as a LONG.
HRESULT GetStored(CQuillonPro& control, DISPID dispid, OLE_COLOR* out)
{
    return getThrough(control, dispid, out, [](const VARIANT& v) { return v.ulVal; });
}

// Reads the 16-bit iVal, which matches the VT_I2 that the row uses. Reading a wider member would
// take in bytes that a VT_I2 value does not define.
HRESULT GetStored(CQuillonPro& control, DISPID dispid, SHORT* out)
{
    return getThrough(control, dispid, out, [](const VARIANT& v) { return v.iVal; });
}

// The string in the variant becomes the caller's, who frees it with SysFreeString under the usual
// COM rule for output strings.
HRESULT GetStored(CQuillonPro& control, DISPID dispid, BSTR* out)
{
    return getThrough(control, dispid, out, [](const VARIANT& v) { return v.bstrVal; });
}

// The reference held by the variant becomes the caller's, who must release it. No AddRef is added
// here because the variant's own reference is given away.
HRESULT GetStored(CQuillonPro& control, DISPID dispid, IDispatch** out)
{
    return getThrough(control, dispid, out, [](const VARIANT& v) { return v.pdispVal; });
}

// The type tag and the value are both set, so the variant needs no further preparation. The result
// of PutProperty goes back unchanged, which is how a refused value reaches the container.
HRESULT PutStored(CQuillonPro& control, DISPID dispid, LONG value)
{
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = value;
    return control.PutProperty(rowOf(dispid), v);
}

// Tagged VT_UI4 and not VT_I4, so that the colour keeps its unsigned form on the way to the row,
// as the matching getter expects it on the way back.
HRESULT PutStored(CQuillonPro& control, DISPID dispid, OLE_COLOR value)
{
    VARIANT v;
    v.vt = VT_UI4;
    v.ulVal = value;
    return control.PutProperty(rowOf(dispid), v);
}

// Tagged VT_I2 to match the SHORT getter; the value is not widened to a LONG first.
HRESULT PutStored(CQuillonPro& control, DISPID dispid, SHORT value)
{
    VARIANT v;
    v.vt = VT_I2;
    v.iVal = value;
    return control.PutProperty(rowOf(dispid), v);
}

// The caller's string is only read: the variant borrows it and is never cleared.
HRESULT PutStored(CQuillonPro& control, DISPID dispid, BSTR value)
{
    // Clearing this variant would free a string that the caller still owns, so it is simply left
    // to go out of scope.
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = value;
    return control.PutProperty(rowOf(dispid), v);
}

// Both ways of setting a font meet here and differ only in the flag given to PutFontProperty. The
// variant borrows the pointer: there is no AddRef, and it is not cleared, so the caller's
// reference count is untouched by this function.
HRESULT fontPut(CQuillonPro& control, DISPID dispid, IDispatch* font, bool byReference)
{
    VARIANT v;
    v.vt = VT_DISPATCH;
    v.pdispVal = font;
    return control.PutFontProperty(rowOf(dispid), v, byReference);
}

// Plain assignment of a font, with the by-reference flag false. By COM convention a property put
// passes the value of an object, while a putref passes the object itself.
HRESULT PutStored(CQuillonPro& control, DISPID dispid, IDispatch* font)
{
    return fontPut(control, dispid, font, false);
}

// Has a name of its own because its parameters are the same as those of the IDispatch overload of
// PutStored, so overloading could not tell the two apart.
HRESULT PutStoredRef(CQuillonPro& control, DISPID dispid, IDispatch* font)
{
    return fontPut(control, dispid, font, true);
}

} // namespace

// The number -501 is the stock DISPID for a background colour in OLE controls, by which containers
// recognise the property without knowing its name.
HRESULT CQuillonPro::get_BackColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, -501, pVal);
}

HRESULT CQuillonPro::put_BackColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, -501, newVal);
}

// The stock DISPID for a control's font is -512. The get, put and putref members all use it and so
// reach the same row.
HRESULT CQuillonPro::get_Font(IDispatch** ppFont) noexcept
{
    return GetStored(*this, -512, ppFont);
}

// Reached by an ordinary assignment. It takes the font route through PutFontProperty, not the
// PutProperty route of numbers, colours and strings.
HRESULT CQuillonPro::put_Font(IDispatch* pFont) noexcept
{
    return PutStored(*this, -512, pFont);
}

// Reached by an assignment by reference, such as Set in Visual Basic. It differs from put_Font
// only in the flag that arrives at PutFontProperty.
HRESULT CQuillonPro::putref_Font(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, -512, pFont);
}

// Stock DISPID again: -513 is the foreground colour.
HRESULT CQuillonPro::get_ForeColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, -513, pVal);
}

HRESULT CQuillonPro::put_ForeColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, -513, newVal);
}

// From here on the DISPIDs are the control's own and positive, starting at 1. They are fixed
// numbers for containers that have bound to them, so a new property needs a free number and not a
// renumbering.
HRESULT CQuillonPro::get_BevelStyleInner(LONG* pVal) noexcept
{
    return GetStored(*this, 1, pVal);
}

HRESULT CQuillonPro::put_BevelStyleInner(LONG newVal) noexcept
{
    return PutStored(*this, 1, newVal);
}

HRESULT CQuillonPro::get_BevelStyleOuter(LONG* pVal) noexcept
{
    return GetStored(*this, 2, pVal);
}

HRESULT CQuillonPro::put_BevelStyleOuter(LONG newVal) noexcept
{
    return PutStored(*this, 2, newVal);
}

// Returns what the row holds. After a put that the row clamped, this is the clamped width and not
// the number that was passed.
HRESULT CQuillonPro::get_BevelWidth(LONG* pVal) noexcept
{
    return GetStored(*this, 3, pVal);
}

HRESULT CQuillonPro::put_BevelWidth(LONG newVal) noexcept
{
    return PutStored(*this, 3, newVal);
}

HRESULT CQuillonPro::get_BevelColorTop(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 4, pVal);
}

// The three bevel colours use the consecutive DISPIDs 4, 5 and 6. Each is a row of its own, so
// setting one does not touch the others here.
HRESULT CQuillonPro::put_BevelColorTop(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 4, newVal);
}

HRESULT CQuillonPro::get_BevelColorDark(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 5, pVal);
}

HRESULT CQuillonPro::put_BevelColorDark(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 5, newVal);
}

HRESULT CQuillonPro::get_BevelColorLight(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 6, pVal);
}

HRESULT CQuillonPro::put_BevelColorLight(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 6, newVal);
}

HRESULT CQuillonPro::get_UrlWindowStyle(LONG* pVal) noexcept
{
    return GetStored(*this, 7, pVal);
}

HRESULT CQuillonPro::put_UrlWindowStyle(LONG newVal) noexcept
{
    return PutStored(*this, 7, newVal);
}

HRESULT CQuillonPro::get_TitleWindowStyle(LONG* pVal) noexcept
{
    return GetStored(*this, 8, pVal);
}

HRESULT CQuillonPro::put_TitleWindowStyle(LONG newVal) noexcept
{
    return PutStored(*this, 8, newVal);
}

HRESULT CQuillonPro::get_PageURL(BSTR* pVal) noexcept
{
    return GetStored(*this, 9, pVal);
}

// Passes the text on like any other stored string. Whatever else follows from a new URL is started
// behind PutProperty, so this accessor is not the place to look for it.
HRESULT CQuillonPro::put_PageURL(BSTR newVal) noexcept
{
    return PutStored(*this, 9, newVal);
}

// The one property in this group without a put member; the dispatch table has only a get entry for
// it as well.
HRESULT CQuillonPro::get_PageTitle(BSTR* pVal) noexcept
{
    return GetStored(*this, 10, pVal);
}

HRESULT CQuillonPro::get_AnchorColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 11, pVal);
}

HRESULT CQuillonPro::put_AnchorColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 11, newVal);
}

HRESULT CQuillonPro::get_HomePage(BSTR* pVal) noexcept
{
    return GetStored(*this, 12, pVal);
}

// The text is neither checked nor completed as a URL here; it goes to row 12 as the caller wrote
// it.
HRESULT CQuillonPro::put_HomePage(BSTR newVal) noexcept
{
    return PutStored(*this, 12, newVal);
}

HRESULT CQuillonPro::get_DownloadDir(BSTR* pVal) noexcept
{
    return GetStored(*this, 13, pVal);
}

HRESULT CQuillonPro::put_DownloadDir(BSTR newVal) noexcept
{
    return PutStored(*this, 13, newVal);
}

HRESULT CQuillonPro::get_PagesToCache(LONG* pVal) noexcept
{
    return GetStored(*this, 14, pVal);
}

HRESULT CQuillonPro::put_PagesToCache(LONG newVal) noexcept
{
    return PutStored(*this, 14, newVal);
}

HRESULT CQuillonPro::get_IgnoreBaseInFile(LONG* pVal) noexcept
{
    return GetStored(*this, 15, pVal);
}

// A yes-or-no setting that crosses as a LONG and not as a VARIANT_BOOL, so a container passes a
// number. The same holds for the other switches with LONG accessors.
HRESULT CQuillonPro::put_IgnoreBaseInFile(LONG newVal) noexcept
{
    return PutStored(*this, 15, newVal);
}

HRESULT CQuillonPro::get_MaxSockets(LONG* pVal) noexcept
{
    return GetStored(*this, 16, pVal);
}

// No lower or upper limit is applied here: 0 or a negative number reaches row 16 as given, and the
// outcome is the row's.
HRESULT CQuillonPro::put_MaxSockets(LONG newVal) noexcept
{
    return PutStored(*this, 16, newVal);
}

HRESULT CQuillonPro::get_MaxPageLoads(LONG* pVal) noexcept
{
    return GetStored(*this, 17, pVal);
}

HRESULT CQuillonPro::put_MaxPageLoads(LONG newVal) noexcept
{
    return PutStored(*this, 17, newVal);
}

HRESULT CQuillonPro::get_MarginHorizontal(LONG* pVal) noexcept
{
    return GetStored(*this, 18, pVal);
}

HRESULT CQuillonPro::put_MarginHorizontal(LONG newVal) noexcept
{
    return PutStored(*this, 18, newVal);
}

HRESULT CQuillonPro::get_MarginVertical(LONG* pVal) noexcept
{
    return GetStored(*this, 19, pVal);
}

HRESULT CQuillonPro::put_MarginVertical(LONG newVal) noexcept
{
    return PutStored(*this, 19, newVal);
}

HRESULT CQuillonPro::get_LoadImages(LONG* pVal) noexcept
{
    return GetStored(*this, 20, pVal);
}

HRESULT CQuillonPro::put_LoadImages(LONG newVal) noexcept
{
    return PutStored(*this, 20, newVal);
}

HRESULT CQuillonPro::get_ShowReferer(LONG* pVal) noexcept
{
    return GetStored(*this, 21, pVal);
}

HRESULT CQuillonPro::put_ShowReferer(LONG newVal) noexcept
{
    return PutStored(*this, 21, newVal);
}

HRESULT CQuillonPro::get_AuthenticName(BSTR* pVal) noexcept
{
    return GetStored(*this, 22, pVal);
}

HRESULT CQuillonPro::put_AuthenticName(BSTR newVal) noexcept
{
    return PutStored(*this, 22, newVal);
}

HRESULT CQuillonPro::get_AuthenticPassword(BSTR* pVal) noexcept
{
    return GetStored(*this, 23, pVal);
}

// Takes the same path as any other string: no encoding or masking is done here, in the put or in
// the get.
HRESULT CQuillonPro::put_AuthenticPassword(BSTR newVal) noexcept
{
    return PutStored(*this, 23, newVal);
}

HRESULT CQuillonPro::get_FromName(BSTR* pVal) noexcept
{
    return GetStored(*this, 24, pVal);
}

HRESULT CQuillonPro::put_FromName(BSTR newVal) noexcept
{
    return PutStored(*this, 24, newVal);
}

HRESULT CQuillonPro::get_BrowserName(BSTR* pVal) noexcept
{
    return GetStored(*this, 25, pVal);
}

HRESULT CQuillonPro::put_BrowserName(BSTR newVal) noexcept
{
    return PutStored(*this, 25, newVal);
}

HRESULT CQuillonPro::get_ButtonMask(LONG* pVal) noexcept
{
    return GetStored(*this, 26, pVal);
}

// The buttons are packed into one LONG, so a put replaces the whole mask. To change one button, a
// caller reads the mask, alters it and writes it back.
HRESULT CQuillonPro::put_ButtonMask(LONG newVal) noexcept
{
    return PutStored(*this, 26, newVal);
}

HRESULT CQuillonPro::get_ProxyServerHTTP(BSTR* pVal) noexcept
{
    return GetStored(*this, 27, pVal);
}

HRESULT CQuillonPro::put_ProxyServerHTTP(BSTR newVal) noexcept
{
    return PutStored(*this, 27, newVal);
}

// The port is a property apart from the host name in row 27, so setting the one leaves the other
// as it was at this level.
HRESULT CQuillonPro::get_ProxyPortHTTP(LONG* pVal) noexcept
{
    return GetStored(*this, 28, pVal);
}

HRESULT CQuillonPro::put_ProxyPortHTTP(LONG newVal) noexcept
{
    return PutStored(*this, 28, newVal);
}

HRESULT CQuillonPro::get_ImageCacheKB(LONG* pVal) noexcept
{
    return GetStored(*this, 29, pVal);
}

HRESULT CQuillonPro::put_ImageCacheKB(LONG newVal) noexcept
{
    return PutStored(*this, 29, newVal);
}

// The six heading fonts use consecutive DISPIDs, 29 plus the level: level 1 is 30, level 3 is 32
// and level 6 is 35. Each level has its own three accessors, with the number written out in each.
HRESULT CQuillonPro::get_FontHeading1(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 30, ppFont);
}

HRESULT CQuillonPro::put_FontHeading1(IDispatch* pFont) noexcept
{
    return PutStored(*this, 30, pFont);
}

HRESULT CQuillonPro::putref_FontHeading1(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 30, pFont);
}

HRESULT CQuillonPro::get_FontHeading2(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 31, ppFont);
}

HRESULT CQuillonPro::put_FontHeading2(IDispatch* pFont) noexcept
{
    return PutStored(*this, 31, pFont);
}

HRESULT CQuillonPro::putref_FontHeading2(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 31, pFont);
}

HRESULT CQuillonPro::get_FontHeading3(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 32, ppFont);
}

HRESULT CQuillonPro::put_FontHeading3(IDispatch* pFont) noexcept
{
    return PutStored(*this, 32, pFont);
}

HRESULT CQuillonPro::putref_FontHeading3(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 32, pFont);
}

HRESULT CQuillonPro::get_FontHeading4(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 33, ppFont);
}

HRESULT CQuillonPro::put_FontHeading4(IDispatch* pFont) noexcept
{
    return PutStored(*this, 33, pFont);
}

HRESULT CQuillonPro::putref_FontHeading4(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 33, pFont);
}

HRESULT CQuillonPro::get_FontHeading5(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 34, ppFont);
}

HRESULT CQuillonPro::put_FontHeading5(IDispatch* pFont) noexcept
{
    return PutStored(*this, 34, pFont);
}

HRESULT CQuillonPro::putref_FontHeading5(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 34, pFont);
}

HRESULT CQuillonPro::get_FontHeading6(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 35, ppFont);
}

HRESULT CQuillonPro::put_FontHeading6(IDispatch* pFont) noexcept
{
    return PutStored(*this, 35, pFont);
}

HRESULT CQuillonPro::putref_FontHeading6(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 35, pFont);
}

// The fonts for other kinds of text go on directly after the headings, from 36 here to 43 for
// FontAddress, with the same three members each.
HRESULT CQuillonPro::get_FontMenu(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 36, ppFont);
}

HRESULT CQuillonPro::put_FontMenu(IDispatch* pFont) noexcept
{
    return PutStored(*this, 36, pFont);
}

HRESULT CQuillonPro::putref_FontMenu(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 36, pFont);
}

HRESULT CQuillonPro::get_FontDir(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 37, ppFont);
}

HRESULT CQuillonPro::put_FontDir(IDispatch* pFont) noexcept
{
    return PutStored(*this, 37, pFont);
}

HRESULT CQuillonPro::putref_FontDir(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 37, pFont);
}

HRESULT CQuillonPro::get_FontBlockQuote(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 38, ppFont);
}

HRESULT CQuillonPro::put_FontBlockQuote(IDispatch* pFont) noexcept
{
    return PutStored(*this, 38, pFont);
}

HRESULT CQuillonPro::putref_FontBlockQuote(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 38, pFont);
}

HRESULT CQuillonPro::get_FontExample(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 39, ppFont);
}

HRESULT CQuillonPro::put_FontExample(IDispatch* pFont) noexcept
{
    return PutStored(*this, 39, pFont);
}

HRESULT CQuillonPro::putref_FontExample(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 39, pFont);
}

HRESULT CQuillonPro::get_FontPreformatted(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 40, ppFont);
}

HRESULT CQuillonPro::put_FontPreformatted(IDispatch* pFont) noexcept
{
    return PutStored(*this, 40, pFont);
}

HRESULT CQuillonPro::putref_FontPreformatted(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 40, pFont);
}

HRESULT CQuillonPro::get_FontListing(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 41, ppFont);
}

HRESULT CQuillonPro::put_FontListing(IDispatch* pFont) noexcept
{
    return PutStored(*this, 41, pFont);
}

HRESULT CQuillonPro::putref_FontListing(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 41, pFont);
}

HRESULT CQuillonPro::get_FontNormal(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 42, ppFont);
}

HRESULT CQuillonPro::put_FontNormal(IDispatch* pFont) noexcept
{
    return PutStored(*this, 42, pFont);
}

HRESULT CQuillonPro::putref_FontNormal(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 42, pFont);
}

HRESULT CQuillonPro::get_FontAddress(IDispatch** ppFont) noexcept
{
    return GetStored(*this, 43, ppFont);
}

HRESULT CQuillonPro::put_FontAddress(IDispatch* pFont) noexcept
{
    return PutStored(*this, 43, pFont);
}

HRESULT CQuillonPro::putref_FontAddress(IDispatch* pFont) noexcept
{
    return PutStoredRef(*this, 43, pFont);
}

// The numbers jump from 43 to 75 because the dispatch table gives those between to LoadStatus and
// to methods such as SaveToDisk and DoPrint, which have no accessor pair here.
HRESULT CQuillonPro::get_ShortcutDir(BSTR* pVal) noexcept
{
    return GetStored(*this, 75, pVal);
}

HRESULT CQuillonPro::put_ShortcutDir(BSTR newVal) noexcept
{
    return PutStored(*this, 75, newVal);
}

// Number 81, the proxy exclusion list, is passed over: it is a collection with only a get entry in
// the dispatch table and does not use these helpers.
HRESULT CQuillonPro::get_ScrollbarStyleVertical(LONG* pVal) noexcept
{
    return GetStored(*this, 82, pVal);
}

HRESULT CQuillonPro::put_ScrollbarStyleVertical(LONG newVal) noexcept
{
    return PutStored(*this, 82, newVal);
}

HRESULT CQuillonPro::get_ScrollbarStyleHorizontal(LONG* pVal) noexcept
{
    return GetStored(*this, 83, pVal);
}

HRESULT CQuillonPro::put_ScrollbarStyleHorizontal(LONG newVal) noexcept
{
    return PutStored(*this, 83, newVal);
}

// The numbers 84 to 95 in between are scroll positions, page and display sizes, collections and
// methods, which do not go through these helpers.
HRESULT CQuillonPro::get_ReloadIncludesObjects(LONG* pVal) noexcept
{
    return GetStored(*this, 96, pVal);
}

HRESULT CQuillonPro::put_ReloadIncludesObjects(LONG newVal) noexcept
{
    return PutStored(*this, 96, newVal);
}

HRESULT CQuillonPro::get_PaletteForceBackground(LONG* pVal) noexcept
{
    return GetStored(*this, 97, pVal);
}

HRESULT CQuillonPro::put_PaletteForceBackground(LONG newVal) noexcept
{
    return PutStored(*this, 97, newVal);
}

HRESULT CQuillonPro::get_KeepForwardHistory(LONG* pVal) noexcept
{
    return GetStored(*this, 98, pVal);
}

HRESULT CQuillonPro::put_KeepForwardHistory(LONG newVal) noexcept
{
    return PutStored(*this, 98, newVal);
}

// Follows 98 directly; the dispatch table has no member numbered 99 either.
HRESULT CQuillonPro::get_CookiesDir(BSTR* pVal) noexcept
{
    return GetStored(*this, 100, pVal);
}

HRESULT CQuillonPro::put_CookiesDir(BSTR newVal) noexcept
{
    return PutStored(*this, 100, newVal);
}

HRESULT CQuillonPro::get_CookieControl(LONG* pVal) noexcept
{
    return GetStored(*this, 101, pVal);
}

HRESULT CQuillonPro::put_CookieControl(LONG newVal) noexcept
{
    return PutStored(*this, 101, newVal);
}

// The proxy's user name and password have rows 111 and 112, separate from rows 22 and 23 for Basic
// authentication, so the two sets of credentials do not overwrite each other.
HRESULT CQuillonPro::get_ProxyServerUserNameHTTP(BSTR* pVal) noexcept
{
    return GetStored(*this, 111, pVal);
}

HRESULT CQuillonPro::put_ProxyServerUserNameHTTP(BSTR newVal) noexcept
{
    return PutStored(*this, 111, newVal);
}

HRESULT CQuillonPro::get_ProxyServerPasswordHTTP(BSTR* pVal) noexcept
{
    return GetStored(*this, 112, pVal);
}

HRESULT CQuillonPro::put_ProxyServerPasswordHTTP(BSTR newVal) noexcept
{
    return PutStored(*this, 112, newVal);
}

HRESULT CQuillonPro::get_NoFrames(LONG* pVal) noexcept
{
    return GetStored(*this, 114, pVal);
}

HRESULT CQuillonPro::put_NoFrames(LONG newVal) noexcept
{
    return PutStored(*this, 114, newVal);
}

HRESULT CQuillonPro::get_MenuControl(LONG* pVal) noexcept
{
    return GetStored(*this, 125, pVal);
}

HRESULT CQuillonPro::put_MenuControl(LONG newVal) noexcept
{
    return PutStored(*this, 125, newVal);
}

HRESULT CQuillonPro::get_AnimationControl(LONG* pVal) noexcept
{
    return GetStored(*this, 126, pVal);
}

HRESULT CQuillonPro::put_AnimationControl(LONG newVal) noexcept
{
    return PutStored(*this, 126, newVal);
}

HRESULT CQuillonPro::get_LayoutControl(LONG* pVal) noexcept
{
    return GetStored(*this, 127, pVal);
}

HRESULT CQuillonPro::put_LayoutControl(LONG newVal) noexcept
{
    return PutStored(*this, 127, newVal);
}

// A handle crosses the interface as a LONG. That is wide enough on 64-bit Windows too, where GDI
// handles keep 32 significant bits.
HRESULT CQuillonPro::get_PaletteHandle(LONG* pVal) noexcept
{
    return GetStored(*this, 128, pVal);
}

// Only the number is passed on: the palette is not copied or selected at this point.
HRESULT CQuillonPro::put_PaletteHandle(LONG newVal) noexcept
{
    return PutStored(*this, 128, newVal);
}

HRESULT CQuillonPro::get_PrintBackgroundColors(LONG* pVal) noexcept
{
    return GetStored(*this, 129, pVal);
}

HRESULT CQuillonPro::put_PrintBackgroundColors(LONG newVal) noexcept
{
    return PutStored(*this, 129, newVal);
}

HRESULT CQuillonPro::get_ToolTipStyle(LONG* pVal) noexcept
{
    return GetStored(*this, 131, pVal);
}

HRESULT CQuillonPro::put_ToolTipStyle(LONG newVal) noexcept
{
    return PutStored(*this, 131, newVal);
}

// As with the palette, the cursor handle travels as a plain 32-bit number through the LONG
// overload.
HRESULT CQuillonPro::get_CursorHandle(LONG* pVal) noexcept
{
    return GetStored(*this, 132, pVal);
}

HRESULT CQuillonPro::put_CursorHandle(LONG newVal) noexcept
{
    return PutStored(*this, 132, newVal);
}

HRESULT CQuillonPro::get_PrintPageBreakForImages(LONG* pVal) noexcept
{
    return GetStored(*this, 133, pVal);
}

HRESULT CQuillonPro::put_PrintPageBreakForImages(LONG newVal) noexcept
{
    return PutStored(*this, 133, newVal);
}

HRESULT CQuillonPro::get_PrintPageBreakForTables(LONG* pVal) noexcept
{
    return GetStored(*this, 134, pVal);
}

HRESULT CQuillonPro::put_PrintPageBreakForTables(LONG newVal) noexcept
{
    return PutStored(*this, 134, newVal);
}

HRESULT CQuillonPro::get_TextCopyMode(LONG* pVal) noexcept
{
    return GetStored(*this, 135, pVal);
}

HRESULT CQuillonPro::put_TextCopyMode(LONG newVal) noexcept
{
    return PutStored(*this, 135, newVal);
}

// The link colours are spread over the numbers: 11 for unvisited links, 136 for visited, 138 while
// pressed and 139 under the pointer. Status display, at 137, lies between them.
HRESULT CQuillonPro::get_VisitedColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 136, pVal);
}

HRESULT CQuillonPro::put_VisitedColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 136, newVal);
}

HRESULT CQuillonPro::get_StatusDisplay(LONG* pVal) noexcept
{
    return GetStored(*this, 137, pVal);
}

HRESULT CQuillonPro::put_StatusDisplay(LONG newVal) noexcept
{
    return PutStored(*this, 137, newVal);
}

HRESULT CQuillonPro::get_ActiveColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 138, pVal);
}

HRESULT CQuillonPro::put_ActiveColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 138, newVal);
}

HRESULT CQuillonPro::get_HoverColor(OLE_COLOR* pVal) noexcept
{
    return GetStored(*this, 139, pVal);
}

HRESULT CQuillonPro::put_HoverColor(OLE_COLOR newVal) noexcept
{
    return PutStored(*this, 139, newVal);
}

HRESULT CQuillonPro::get_AnchorUnderline(LONG* pVal) noexcept
{
    return GetStored(*this, 140, pVal);
}

HRESULT CQuillonPro::put_AnchorUnderline(LONG newVal) noexcept
{
    return PutStored(*this, 140, newVal);
}

HRESULT CQuillonPro::get_SocketTimeout(LONG* pVal) noexcept
{
    return GetStored(*this, 141, pVal);
}

HRESULT CQuillonPro::put_SocketTimeout(LONG newVal) noexcept
{
    return PutStored(*this, 141, newVal);
}

// The SHORT pointer selects the VT_I2 overload. Changing this type alone would make the getter
// read a variant member other than the one its row fills.
HRESULT CQuillonPro::get_lfClipPrecision(SHORT* pVal) noexcept
{
    return GetStored(*this, 142, pVal);
}

HRESULT CQuillonPro::put_lfClipPrecision(SHORT newVal) noexcept
{
    return PutStored(*this, 142, newVal);
}

HRESULT CQuillonPro::get_MaxPostTextInKey(LONG* pVal) noexcept
{
    return GetStored(*this, 143, pVal);
}

HRESULT CQuillonPro::put_MaxPostTextInKey(LONG newVal) noexcept
{
    return PutStored(*this, 143, newVal);
}

HRESULT CQuillonPro::get_EventEnableMask(LONG* pVal) noexcept
{
    return GetStored(*this, 146, pVal);
}

// Replaces the whole mask at once, as with ButtonMask, so a caller that wants one more event must
// keep the bits already set.
HRESULT CQuillonPro::put_EventEnableMask(LONG newVal) noexcept
{
    return PutStored(*this, 146, newVal);
}

HRESULT CQuillonPro::get_PrintHeader(BSTR* pVal) noexcept
{
    return GetStored(*this, 149, pVal);
}

HRESULT CQuillonPro::put_PrintHeader(BSTR newVal) noexcept
{
    return PutStored(*this, 149, newVal);
}

HRESULT CQuillonPro::get_PrintFooter(BSTR* pVal) noexcept
{
    return GetStored(*this, 150, pVal);
}

HRESULT CQuillonPro::put_PrintFooter(BSTR newVal) noexcept
{
    return PutStored(*this, 150, newVal);
}

HRESULT CQuillonPro::get_ImageZoomFactor(LONG* pVal) noexcept
{
    return GetStored(*this, 151, pVal);
}

// Passed on without a range check, so 100 and 0 take the same path up to row 151.
HRESULT CQuillonPro::put_ImageZoomFactor(LONG newVal) noexcept
{
    return PutStored(*this, 151, newVal);
}

HRESULT CQuillonPro::get_HyperlinkOnMouseDown(LONG* pVal) noexcept
{
    return GetStored(*this, 152, pVal);
}

HRESULT CQuillonPro::put_HyperlinkOnMouseDown(LONG newVal) noexcept
{
    return PutStored(*this, 152, newVal);
}

} // namespace marvik
