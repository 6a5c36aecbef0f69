/*
 * Implements a font object whose state is one FONTDESC, read and written through IFont, through
 * automation by way of a dispatch table, and through a stream. Property setters compare first,
 * then store, then call notify, which marks the font dirty and tells the connected sinks. Load
 * replaces the whole description at once without notifying, and Save writes the same layout that
 * Load reads, so the two must change together.
 */
#include "platform/com/StdFont.h"

#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/StreamReader.h"
#include "platform/com/StreamWriter.h"

namespace platform::com {
namespace {

constexpr std::uint32_t kMagic = 0x544E4F46; // "FONT"
// Load refuses any other version, so a change of layout needs a new number and a branch there for
// the old one.
constexpr std::uint16_t kFontVersion = 1;
// Bits of the one style byte in the stream: italic with strikethrough is 1 | 4 = 5.
enum : std::uint8_t { kItalic = 1, kUnderline = 2, kStrikethrough = 4 };

// A CY counts ten-thousandths, so 8.25 points are 82500. Zero is allowed and negative sizes are
// not.
bool sizeInRange(CY size)
{
    return size.int64 >= 0 && size.int64 <= StdFont::kMaxSize;
}

// Bold is not stored separately but derived from the weight: 600 and 700 are bold, 400 is not.
bool isBold(SHORT weight)
{
    return weight >= 600;
}

// The getter is a template argument, so each property gets a plain function of the type the table
// stores. The object must arrive as the address of its IFont part, since a cast from void* adjusts
// nothing.
template <HRESULT (IFont::*Get)(BOOL*) noexcept>
HRESULT getBoolean(void* object, DispatchArgs& args)
{
    BOOL value = 0;
    const HRESULT hr = (static_cast<IFont*>(object)->*Get)(&value);
    args.result().boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return hr;
}

template <HRESULT (IFont::*Put)(BOOL) noexcept> HRESULT putBoolean(void* object, DispatchArgs& args)
{
    // Automation's true is -1, so the value is compared with VARIANT_FALSE and the setter receives
    // 0 or 1.
    return (static_cast<IFont*>(object)->*Put)(args[0].boolVal != VARIANT_FALSE);
}

// The result goes back through a pointer, hence VT_BYREF on top of the value's own type.
DispatchParam retval(VARTYPE type)
{
    return { "value", static_cast<VARTYPE>(type | VT_BYREF), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL };
}

DispatchParam value(VARTYPE type)
{
    return { "value", type, PARAMFLAG_FIN };
}

} // namespace

HRESULT OleCreateFontIndirect(const FONTDESC& desc, REFIID riid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // The same limits as in put_Name and put_Size, so a font made here cannot start outside them.
    if (desc.name.size() > StdFont::kMaxNameLength || !sizeInRange(desc.size))
        return E_INVALIDARG;
    // This reference is dropped on return. The caller's comes from QueryInterface, and if that
    // fails the font is destroyed here.
    ComPtr<StdFont> font = makeObject<StdFont>(desc);
    if (!font)
        return E_OUTOFMEMORY;
    return font->QueryInterface(riid, object);
}

// The connection point may fail to be made; notify therefore tests it for null.
StdFont::StdFont(const FONTDESC& desc)
    : desc_(desc)
    , notifyPoint_(makeObject<ConnectionPoint>(
          static_cast<IConnectionPointContainer*>(this), IPropertyNotifySink::iid, false))
{
}

StdFont::~StdFont()
{
    // A client may still hold the connection point after the font has gone, so its pointer back to
    // the font has to be cut.
    if (notifyPoint_)
        notifyPoint_->detachContainer();
}

const DispatchTable& StdFont::table()
{
    // Built at the first call and then shared by all fonts. Each property has separate entries for
    // get and put under one dispid.
    static const DispatchTable t("IFontDisp", IFontDisp::iid,
        {
            memberEntry<&IFont::get_Name>(
                "Name", DISPID_FONT_NAME, DISPATCH_PROPERTYGET, { "name" }, "Face name."),
            memberEntry<&IFont::put_Name>(
                "Name", DISPID_FONT_NAME, DISPATCH_PROPERTYPUT, { "name" }, "Face name."),
            memberEntry<&IFont::get_Size>(
                "Size", DISPID_FONT_SIZE, DISPATCH_PROPERTYGET, { "size" }, "Size in points."),
            memberEntry<&IFont::put_Size>(
                "Size", DISPID_FONT_SIZE, DISPATCH_PROPERTYPUT, { "size" }, "Size in points."),
            // IFont's booleans are C++ BOOLs; these thunks turn them into automation booleans.
            { "Bold", DISPID_FONT_BOLD, DISPATCH_PROPERTYGET, { retval(VT_BOOL) },
                getBoolean<&IFont::get_Bold>, "Bold face." },
            { "Bold", DISPID_FONT_BOLD, DISPATCH_PROPERTYPUT, { value(VT_BOOL) },
                putBoolean<&IFont::put_Bold>, "Bold face." },
            { "Italic", DISPID_FONT_ITALIC, DISPATCH_PROPERTYGET, { retval(VT_BOOL) },
                getBoolean<&IFont::get_Italic>, "Italic face." },
            { "Italic", DISPID_FONT_ITALIC, DISPATCH_PROPERTYPUT, { value(VT_BOOL) },
                putBoolean<&IFont::put_Italic>, "Italic face." },
            { "Underline", DISPID_FONT_UNDER, DISPATCH_PROPERTYGET, { retval(VT_BOOL) },
                getBoolean<&IFont::get_Underline>, "Underlined." },
            { "Underline", DISPID_FONT_UNDER, DISPATCH_PROPERTYPUT, { value(VT_BOOL) },
                putBoolean<&IFont::put_Underline>, "Underlined." },
            { "Strikethrough", DISPID_FONT_STRIKE, DISPATCH_PROPERTYGET, { retval(VT_BOOL) },
                getBoolean<&IFont::get_Strikethrough>, "Struck through." },
            { "Strikethrough", DISPID_FONT_STRIKE, DISPATCH_PROPERTYPUT, { value(VT_BOOL) },
                putBoolean<&IFont::put_Strikethrough>, "Struck through." },
            memberEntry<&IFont::get_Weight>("Weight", DISPID_FONT_WEIGHT, DISPATCH_PROPERTYGET,
                { "weight" }, "Weight, 100 to 900."),
            memberEntry<&IFont::put_Weight>("Weight", DISPID_FONT_WEIGHT, DISPATCH_PROPERTYPUT,
                { "weight" }, "Weight, 100 to 900."),
            memberEntry<&IFont::get_Charset>("Charset", DISPID_FONT_CHARSET, DISPATCH_PROPERTYGET,
                { "charset" }, "Character set."),
            memberEntry<&IFont::put_Charset>("Charset", DISPID_FONT_CHARSET, DISPATCH_PROPERTYPUT,
                { "charset" }, "Character set."),
        });
    return t;
}

void StdFont::notify(DISPID id) noexcept
{
    // Set before the test for a connection point, so a change counts for saving even when nobody
    // listens. Callers store the new value first, so a sink that reads the property inside
    // OnChanged sees it.
    dirty_ = true;
    if (!notifyPoint_)
        return;
    notifyPoint_->forEachSink(
        [id](IUnknown* sink) { static_cast<IPropertyNotifySink*>(sink)->OnChanged(id); });
}

// Writing the value already held neither marks the font dirty nor notifies. Field and value must
// have the same type, which is why the BOOL setters pass a comparison with 0.
template <class T> HRESULT StdFont::change(T& field, T value, DISPID id) noexcept
{
    if (field == value)
        return S_OK;
    field = value;
    notify(id);
    return S_OK;
}

HRESULT StdFont::get_Name(BSTR* name) noexcept
{
    if (!name)
        return E_POINTER;
    *name = bstrFromUtf16(desc_.name);
    return *name ? S_OK : E_OUTOFMEMORY;
}

HRESULT StdFont::put_Name(BSTR name) noexcept
{
    const std::u16string_view text = bstrView(name);
    // The limit counts UTF-16 units, so a character outside the basic plane takes two.
    if (text.size() > kMaxNameLength)
        return E_INVALIDARG;
    if (desc_.name == text)
        return S_OK;
    // The assignment may allocate, so an exception is caught here and no notification is sent for
    // a name that was not stored.
    try {
        desc_.name = text;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    notify(DISPID_FONT_NAME);
    return S_OK;
}

HRESULT StdFont::get_Size(CY* size) noexcept
{
    if (!size)
        return E_POINTER;
    *size = desc_.size;
    return S_OK;
}

HRESULT StdFont::put_Size(CY size) noexcept
{
    if (!sizeInRange(size))
        return E_INVALIDARG;
    // Passes the integer inside the CY, so change compares and stores the plain number.
    return change(desc_.size.int64, size.int64, DISPID_FONT_SIZE);
}

HRESULT StdFont::get_Bold(BOOL* bold) noexcept
{
    if (!bold)
        return E_POINTER;
    *bold = isBold(desc_.weight);
    return S_OK;
}

HRESULT StdFont::put_Bold(BOOL bold) noexcept
{
    // Compares boldness and not weight, so asking for bold at weight 900 keeps 900, and asking for
    // not bold at 300 keeps 300. Only a real switch sets a standard weight: 900 turned off becomes
    // FW_NORMAL.
    if (isBold(desc_.weight) == (bold != 0))
        return S_OK;
    return change(desc_.weight, bold ? FW_BOLD : FW_NORMAL, DISPID_FONT_BOLD);
}

HRESULT StdFont::get_Italic(BOOL* italic) noexcept
{
    if (!italic)
        return E_POINTER;
    *italic = desc_.italic;
    return S_OK;
}

HRESULT StdFont::put_Italic(BOOL italic) noexcept
{
    // Any non-zero input becomes true, so passing 2 to a font that is already italic changes
    // nothing.
    return change(desc_.italic, italic != 0, DISPID_FONT_ITALIC);
}

HRESULT StdFont::get_Underline(BOOL* underline) noexcept
{
    if (!underline)
        return E_POINTER;
    *underline = desc_.underline;
    return S_OK;
}

HRESULT StdFont::put_Underline(BOOL underline) noexcept
{
    return change(desc_.underline, underline != 0, DISPID_FONT_UNDER);
}

HRESULT StdFont::get_Strikethrough(BOOL* strikethrough) noexcept
{
    if (!strikethrough)
        return E_POINTER;
    *strikethrough = desc_.strikethrough;
    return S_OK;
}

HRESULT StdFont::put_Strikethrough(BOOL strikethrough) noexcept
{
    return change(desc_.strikethrough, strikethrough != 0, DISPID_FONT_STRIKE);
}

HRESULT StdFont::get_Weight(SHORT* weight) noexcept
{
    if (!weight)
        return E_POINTER;
    *weight = desc_.weight;
    return S_OK;
}

HRESULT StdFont::put_Weight(SHORT weight) noexcept
{
    return change(desc_.weight, weight, DISPID_FONT_WEIGHT);
}

HRESULT StdFont::get_Charset(SHORT* charset) noexcept
{
    if (!charset)
        return E_POINTER;
    *charset = desc_.charset;
    return S_OK;
}

HRESULT StdFont::put_Charset(SHORT charset) noexcept
{
    return change(desc_.charset, charset, DISPID_FONT_CHARSET);
}

HRESULT StdFont::Clone(IFont** font) noexcept
{
    if (!font)
        return E_POINTER;
    // The clone receives the description only: it has its own connection point, and the sinks of
    // this font are not carried over.
    return OleCreateFontIndirect(desc_, IFont::iid, reinterpret_cast<void**>(font));
}

HRESULT StdFont::IsEqual(IFont* other) noexcept
{
    if (!other)
        return E_POINTER;
    Bstr name;
    CY size {};
    SHORT weight = 0, charset = 0;
    BOOL italic = 0, underline = 0, strike = 0;
    // The other font is read through its interface, so it may be any implementation. A getter that
    // fails makes the fonts unequal and is not reported as an error.
    if (FAILED(other->get_Name(name.out())) || FAILED(other->get_Size(&size))
        || FAILED(other->get_Weight(&weight)) || FAILED(other->get_Charset(&charset))
        || FAILED(other->get_Italic(&italic)) || FAILED(other->get_Underline(&underline))
        || FAILED(other->get_Strikethrough(&strike)))
        return S_FALSE;
    // Another implementation may use any non-zero number for true, so its BOOLs are reduced to
    // bool before comparing.
    const bool same = name.view() == desc_.name && size == desc_.size && weight == desc_.weight
        && charset == desc_.charset && (italic != 0) == desc_.italic
        && (underline != 0) == desc_.underline && (strike != 0) == desc_.strikethrough;
    return same ? S_OK : S_FALSE;
}

HRESULT StdFont::GetClassID(CLSID* clsid) noexcept
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_StdFont;
    return S_OK;
}

HRESULT StdFont::IsDirty() noexcept
{
    // S_FALSE is also a success code, so callers must compare with S_OK instead of using
    // SUCCEEDED.
    return dirty_ ? S_OK : S_FALSE;
}

HRESULT StdFont::Load(IStream* stream) noexcept
{
    if (!stream)
        return E_POINTER;
    StreamReader in(stream);
    std::uint32_t magic = 0;
    std::uint16_t version = 0, length = 0;
    if (HRESULT hr = in.readU32(magic); FAILED(hr))
        return hr;
    if (HRESULT hr = in.readU16(version); FAILED(hr))
        return hr;
    // The header is checked before the length is read, so foreign data is not taken for a name
    // length.
    if (magic != kMagic || version != kFontVersion)
        return STG_E_READFAULT;
    if (HRESULT hr = in.readU16(length); FAILED(hr))
        return hr;
    std::vector<std::uint8_t> nameBytes;
    // The length counts UTF-16 units: 5 means 10 bytes. The second argument passes the longest
    // allowed name, also in bytes.
    if (HRESULT hr = in.readBlock(ULONG(length) * 2, kMaxNameLength * 2, nameBytes); FAILED(hr))
        return hr;
    FONTDESC loaded;
    std::uint8_t style = 0;
    HRESULT hr = in.readI64(loaded.size.int64);
    if (SUCCEEDED(hr))
        hr = in.readI16(loaded.weight);
    if (SUCCEEDED(hr))
        hr = in.readI16(loaded.charset);
    if (SUCCEEDED(hr))
        hr = in.readU8(style);
    if (FAILED(hr))
        return hr;
    // The stream must meet the same range as put_Size, or an invalid size could enter this way.
    if (!sizeInRange(loaded.size))
        return STG_E_READFAULT;
    try {
        // Each unit is stored low byte first: 0x41 and 0x00 give 0x0041, the letter A.
        for (std::size_t i = 0; i + 1 < nameBytes.size(); i += 2)
            loaded.name.push_back(static_cast<char16_t>(nameBytes[i] | nameBytes[i + 1] << 8));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    loaded.italic = style & kItalic;
    loaded.underline = style & kUnderline;
    loaded.strikethrough = style & kStrikethrough;
    // Taken over only once everything has been read, so a bad stream leaves the font as it was.
    desc_ = std::move(loaded);
    // The font now matches its stream. No sink is told, although every property may have changed.
    dirty_ = false;
    return S_OK;
}

HRESULT StdFont::Save(IStream* stream, BOOL clearDirty) noexcept
{
    if (!stream)
        return E_POINTER;
    StreamWriter out(stream);
    std::vector<std::uint8_t> name;
    try {
        // Splitting each unit by hand fixes the byte order whatever the machine's own is, as Load
        // expects.
        for (char16_t c : desc_.name) {
            name.push_back(static_cast<std::uint8_t>(c));
            name.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    const std::uint8_t style = (desc_.italic ? kItalic : 0) | (desc_.underline ? kUnderline : 0)
        | (desc_.strikethrough ? kStrikethrough : 0);
    HRESULT hr = out.writeU32(kMagic);
    if (SUCCEEDED(hr))
        hr = out.writeU16(kFontVersion);
    if (SUCCEEDED(hr))
        hr = out.writeU16(static_cast<std::uint16_t>(desc_.name.size()));
    if (SUCCEEDED(hr))
        hr = out.writeBytes(name.data(), static_cast<ULONG>(name.size()));
    if (SUCCEEDED(hr))
        hr = out.writeI64(desc_.size.int64);
    // The cast keeps the bit pattern, and readI16 in Load restores the sign: -1 is written as
    // 0xFFFF.
    if (SUCCEEDED(hr))
        hr = out.writeU16(static_cast<std::uint16_t>(desc_.weight));
    if (SUCCEEDED(hr))
        hr = out.writeU16(static_cast<std::uint16_t>(desc_.charset));
    if (SUCCEEDED(hr))
        hr = out.writeU8(style);
    // Cleared only on request and after every write succeeded, so a failed save leaves the font
    // dirty.
    if (SUCCEEDED(hr) && clearDirty)
        dirty_ = false;
    return hr;
}

HRESULT StdFont::GetSizeMax(ULONGLONG* size) noexcept
{
    // The terms follow the fields in Save: 21 bytes of fixed fields plus two for each unit of the
    // longest name. The result is an upper bound that does not depend on the current name.
    if (!size)
        return E_POINTER;
    *size = 4 + 2 + 2 + kMaxNameLength * 2 + 8 + 2 + 2 + 1;
    return S_OK;
}

HRESULT StdFont::EnumConnectionPoints(IUnknown** enumerator) noexcept
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT StdFont::FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept
{
    // The font has this one connection point, for property changes, and it may be null if it could
    // not be made.
    return ConnectionPoint::find(notifyPoint_.get(), riid, point);
}

} // namespace platform::com
