#include "control/shell/CQuillonPro.h"

#include "control/render/DocumentFonts.h"
#include "control/shell/CFontProperty.h"
#include "control/shell/QuillonPropertyTable.h"
#include "platform/com/IOleClientSite.h"
#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/LateBound.h"
#include "platform/com/StdFont.h"

namespace marvik {

using namespace platform::com;

namespace {

constexpr std::int64_t CurrencyPerPoint = 10000;

// A font as the table gives it: bold is weight 700 and every other weight 0, as the document
// fonts are made; the character set is the default one.
ComPtr<IFont> MakeFont(const DocumentFont& font)
{
    FONTDESC desc;
    desc.name = std::u16string(font.face, font.face + std::char_traits<char>::length(font.face));
    desc.size.int64 = font.points * CurrencyPerPoint;
    desc.weight = font.bold ? FW_BOLD : 0;
    desc.charset = DEFAULT_CHARSET;
    desc.italic = font.italic;
    ComPtr<IFont> made;
    OleCreateFontIndirect(desc, IFont::iid, made.putVoid());
    return made;
}

// A copy of the container's ambient font, so that no sink of the control sits on the container's
// own object; null when the site offers none.
ComPtr<IFont> AmbientFontCopy(IOleClientSite& site)
{
    const ComPtr<IDispatch> ambient = ComPtr<IUnknown>(&site).as<IDispatch>();
    Variant value;
    if (!ambient || FAILED(getProperty(ambient.get(), DISPID_AMBIENT_FONT, value)))
        return {};
    if (FAILED(value.changeType(VT_UNKNOWN)) || !value.punkVal)
        return {};
    const ComPtr<IFont> font = ComPtr<IUnknown>(value.punkVal).as<IFont>();
    ComPtr<IFont> copy;
    if (font)
        font->Clone(copy.put());
    return copy;
}

// The font object of a variant: the object itself when it offers IFont, else null.
ComPtr<IFont> FontOf(const VARIANT& value)
{
    IUnknown* object = nullptr;
    if (value.vt == VT_DISPATCH)
        object = value.pdispVal;
    else if (value.vt == VT_UNKNOWN)
        object = value.punkVal;
    return object ? ComPtr<IUnknown>(object).as<IFont>() : ComPtr<IFont>();
}

} // namespace

CFontProperty& CQuillonPro::fontOf(const PropertyRow& row) const
{
    return *m_fonts[static_cast<std::size_t>(row.fontIndex + 1)];
}

IFont* CQuillonPro::FontObject(int index) const
{
    if (index < -1 || index + 1 >= static_cast<int>(FontCount))
        return nullptr;
    return m_fonts[static_cast<std::size_t>(index + 1)]->font();
}

HRESULT CQuillonPro::SetClientSite(IOleClientSite* site) noexcept
{
    m_site.reset(site);
    if (!site)
        return S_OK;
    try {
        MakeFonts(*site);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The font cache is made again from the new fonts.
    RebuildFonts();
    return S_OK;
}

void CQuillonPro::MakeFonts(IOleClientSite& site)
{
    for (const PropertyRow& row : PropertyRows()) {
        if (!row.isFont())
            continue;
        ComPtr<IFont> font = row.fontIndex < 0 ? AmbientFontCopy(site) : ComPtr<IFont>();
        if (!font)
            font = MakeFont(*row.defaultFont);
        fontOf(row).Replace(std::move(font));
    }
}

HRESULT CQuillonPro::GetClientSite(IOleClientSite** site) noexcept
{
    if (!site)
        return E_POINTER;
    *site = m_site.get();
    if (*site)
        (*site)->AddRef();
    return S_OK;
}

void CQuillonPro::DetachFontSinks()
{
    for (const std::unique_ptr<CFontProperty>& font : m_fonts)
        font->DetachSink();
}

void CQuillonPro::OnFontChanged(DISPID property)
{
    // A container's sink may let the control go.
    const ComPtr<IUnknown> hold(identity());
    m_dirty = true;
    m_notifyPoint->forEachSink([property](IUnknown* sink) {
        static_cast<IPropertyNotifySink*>(sink)->OnChanged(property);
    });
    RequestRepaint();
    RebuildFonts();
}

bool CQuillonPro::EditAllowed(DISPID dispid)
{
    bool allowed = true;
    m_notifyPoint->forEachSink([&](IUnknown* sink) {
        if (allowed && static_cast<IPropertyNotifySink*>(sink)->OnRequestEdit(dispid) == S_FALSE)
            allowed = false;
    });
    return allowed;
}

HRESULT CQuillonPro::PutFontProperty(const PropertyRow& row, const VARIANT& value, bool byReference)
{
    const ComPtr<IUnknown> hold(identity());
    if (!EditAllowed(row.dispid))
        return S_FALSE;
    ComPtr<IFont> font = FontOf(value);
    if (font && !byReference) {
        ComPtr<IFont> copy;
        if (HRESULT hr = font->Clone(copy.put()); FAILED(hr))
            return hr;
        font = std::move(copy);
    }
    fontOf(row).Replace(std::move(font));
    m_dirty = true;
    // The pages take the new font when the cache is made again.
    RequestRepaint();
    RebuildFonts();
    return S_OK;
}

} // namespace marvik
