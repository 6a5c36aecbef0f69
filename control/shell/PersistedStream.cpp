/*
 * Saves and loads a control's properties as one flat binary stream: versions, exclusion texts and
 * extent first, then one tagged record for each value, then a trailing dword. Read takes each
 * record by the type it carries and converts it to the type the caller lists for that position;
 * Write and SizeMax follow the same layout. The stream holds neither property names nor a value
 * count, so the order of the caller's types is part of the format.
 */
#include "control/shell/PersistedStream.h"

#include "platform/com/ComPtr.h"
#include "platform/com/IFont.h"
#include "platform/com/IFontDisp.h"
#include "platform/com/IPersistStream.h"
#include "platform/com/ObjectStream.h"
#include "platform/com/StdFont.h"
#include "platform/com/StreamReader.h"
#include "platform/com/StreamWriter.h"

#include <bit>
#include <new>

namespace marvik {

using namespace platform::com;

namespace {

// The bytes of a record's value by its type; 0 for objects and for what is kept as text.
ULONG fixedSize(VARTYPE vt)
{
    switch (vt) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
        return 2;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
        return 8;
    // Types without a case, VT_I8 among them, go through the stream as text. Reading, writing and
    // sizing all ask this function, so a new case changes the format in all three at once and
    // makes existing records of that type unreadable.
    default:
        return 0;
    }
}

bool isObject(VARTYPE vt)
{
    return vt == VT_UNKNOWN || vt == VT_DISPATCH;
}

// Call this only for a type with a nonzero fixedSize, since the default branch reads eight bytes.
// The type is overwritten directly, so the value must not own a string or object beforehand.
HRESULT readFixed(StreamReader& in, VARTYPE vt, Variant& value)
{
    value.vt = vt;
    // Clears all eight bytes, so a short type leaves no stale upper bytes and a failed read leaves
    // zero.
    value.llVal = 0;
    switch (fixedSize(vt)) {
    case 1:
        return in.readU8(value.bVal);
    case 2: {
        std::uint16_t bits = 0;
        HRESULT hr = in.readU16(bits);
        value.uiVal = bits;
        return hr;
    }
    case 4: {
        std::uint32_t bits = 0;
        HRESULT hr = in.readU32(bits);
        // A float is carried as its bit pattern; plain assignment would convert the integer to a
        // number instead.
        if (vt == VT_R4)
            value.fltVal = std::bit_cast<float>(bits);
        else
            value.ulVal = bits;
        return hr;
    }
    default: {
        std::int64_t bits = 0;
        HRESULT hr = in.readI64(bits);
        if (vt == VT_CY)
            value.cyVal.int64 = bits;
        else
            value.dblVal = std::bit_cast<double>(bits);
        return hr;
    }
    }
}

HRESULT writeFixed(StreamWriter& out, const VARIANT& value)
{
    switch (fixedSize(value.vt)) {
    case 1:
        return out.writeU8(value.bVal);
    case 2:
        return out.writeU16(value.uiVal);
    case 4:
        return out.writeU32(value.vt == VT_R4 ? std::bit_cast<std::uint32_t>(value.fltVal)
                                              : std::uint32_t(value.ulVal));
    default:
        return out.writeI64(
            value.vt == VT_CY ? value.cyVal.int64 : std::bit_cast<std::int64_t>(value.dblVal));
    }
}

// A font record: the null class id for no font, else the stock font class and the font's own
// bounded stream. Any other class id creates nothing.
HRESULT readFont(StreamReader& in, IStream* stream, Variant& value)
{
    GUID clsid;
    if (HRESULT hr = in.readGuid(clsid); FAILED(hr))
        return hr;
    // Matches what writeRecord produces for a null object, so "no font" survives a save and load.
    if (clsid == GUID_NULL) {
        value = Variant::dispatch(nullptr);
        return S_OK;
    }
    if (clsid != CLSID_StdFont)
        return E_FAIL;
    ComPtr<IPersistStream> font;
    if (HRESULT hr = OleCreateFontIndirect(FONTDESC {}, IPersistStream::iid, font.putVoid());
        FAILED(hr))
        return hr;
    // The font reads from the stream itself and not through the reader. This works only while the
    // reader takes no bytes ahead; the next record begins where Load stops.
    if (HRESULT hr = font->Load(stream); FAILED(hr))
        return hr;
    ComPtr<IFontDisp> dispatch;
    if (HRESULT hr = font->QueryInterface(IFontDisp::iid, dispatch.putVoid()); FAILED(hr))
        return hr;
    value = Variant::dispatch(dispatch.get());
    return S_OK;
}

// A value of the record's type. A colour's record may hold its bits as a signed number.
HRESULT coerce(Variant& value, VARTYPE type)
{
    if (value.vt == type)
        return S_OK;
    // Passes when both sides are objects or neither is. A text record where a font is wanted gives
    // false != true and fails.
    if (isObject(value.vt) != (type == VT_DISPATCH))
        return E_FAIL;
    if (value.vt == VT_UNKNOWN) {
        ComPtr<IDispatch> dispatch;
        if (value.punkVal
            && FAILED(value.punkVal->QueryInterface(IDispatch::iid, dispatch.putVoid())))
            return E_FAIL;
        value = Variant::dispatch(dispatch.get());
        return S_OK;
    }
    if (SUCCEEDED(value.changeType(type)))
        return S_OK;
    // VT_UI4 cannot take a negative number, so the value goes through VT_I4 and only its type tag
    // changes. The system colour 0x80000005 saved as VT_I4 is -2147483643; relabelled, the same
    // bits read as 0x80000005 again.
    if (type == VT_UI4 && SUCCEEDED(value.changeType(VT_I4))) {
        value.vt = VT_UI4;
        return S_OK;
    }
    return E_FAIL;
}

HRESULT readRecord(StreamReader& in, IStream* stream, VARTYPE type, Variant& value)
{
    std::uint16_t vt = 0;
    if (HRESULT hr = in.readU16(vt); FAILED(hr))
        return hr;
    if (isObject(vt)) {
        // Only a font row holds an object; anywhere else nothing is read on.
        if (type != VT_DISPATCH)
            return E_FAIL;
        if (HRESULT hr = readFont(in, stream, value); FAILED(hr))
            return hr;
    } else if (fixedSize(vt)) {
        if (HRESULT hr = readFixed(in, vt, value); FAILED(hr))
            return hr;
    } else {
        std::u16string text;
        if (HRESULT hr = in.readCountedUtf16(PersistedStream::MaxTextBytes, text); FAILED(hr))
            return hr;
        value = Variant::text(text);
    }
    // The payload was read by the record's own type, which may differ from the expected one: a
    // VT_I2 record holding 5 becomes a VT_I4 of 5. Reading by the expected type would take the
    // wrong number of bytes and misplace every later record.
    return coerce(value, type);
}

// The stock font that stands for a font object: the object itself when it is one, else a new one
// of the same description.
HRESULT stockFont(IUnknown* object, ComPtr<IPersistStream>& font)
{
    ComPtr<IPersistStream> persist;
    CLSID clsid;
    // Implementing IPersistStream is not enough. readFont accepts only the stock class id, so any
    // other font object is rebuilt from its IFont properties below.
    if (SUCCEEDED(object->QueryInterface(IPersistStream::iid, persist.putVoid()))
        && SUCCEEDED(persist->GetClassID(&clsid)) && clsid == CLSID_StdFont) {
        font = std::move(persist);
        return S_OK;
    }
    ComPtr<IFont> source;
    if (FAILED(object->QueryInterface(IFont::iid, source.putVoid())))
        return E_FAIL;
    FONTDESC desc;
    Bstr name;
    BOOL italic = 0, underline = 0, strikethrough = 0;
    HRESULT hr = source->get_Name(name.out());
    if (SUCCEEDED(hr))
        hr = source->get_Size(&desc.size);
    if (SUCCEEDED(hr))
        hr = source->get_Weight(&desc.weight);
    if (SUCCEEDED(hr))
        hr = source->get_Charset(&desc.charset);
    if (SUCCEEDED(hr))
        hr = source->get_Italic(&italic);
    if (SUCCEEDED(hr))
        hr = source->get_Underline(&underline);
    if (SUCCEEDED(hr))
        hr = source->get_Strikethrough(&strikethrough);
    if (FAILED(hr))
        return hr;
    try {
        // The name copy can throw, and Write has no handler around its records, so it becomes an
        // HRESULT here.
        desc.name = std::u16string(name.view());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    desc.italic = italic;
    desc.underline = underline;
    desc.strikethrough = strikethrough;
    return OleCreateFontIndirect(desc, IPersistStream::iid, font.putVoid());
}

// A text as the reader takes it back: one longer than its bound is refused before it is written.
HRESULT writeText(StreamWriter& out, std::u16string_view text)
{
    // Counts the terminating null and two bytes for each unit, so three characters come to 8
    // bytes. The sum is widened first so that it cannot wrap in 32 bits.
    if ((ULONGLONG(text.size()) + 1) * 2 > PersistedStream::MaxTextBytes)
        return E_FAIL;
    return out.writeCountedUtf16(text);
}

HRESULT writeRecord(StreamWriter& out, IStream* stream, const VARIANT& value)
{
    if (HRESULT hr = out.writeU16(value.vt); FAILED(hr))
        return hr;
    if (isObject(value.vt)) {
        // The object pointers share storage in the VARIANT, so this one test serves VT_UNKNOWN and
        // VT_DISPATCH.
        if (!value.punkVal)
            return OleSaveToStream(nullptr, stream);
        ComPtr<IPersistStream> font;
        if (HRESULT hr = stockFont(value.punkVal, font); FAILED(hr))
            return hr;
        // Writes the class id and then the font's own data, the order in which readFont takes
        // them.
        return OleSaveToStream(font.get(), stream);
    }
    if (fixedSize(value.vt))
        return writeFixed(out, value);
    Variant text;
    if (HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR); FAILED(hr))
        return hr;
    // A null string is just a zero count, 4 bytes in all, whereas textSize gives 6 for an empty
    // but allocated one.
    if (!text.bstrVal)
        return out.writeU32(0);
    return writeText(out, bstrView(text.bstrVal));
}

ULONGLONG textSize(std::u16string_view text)
{
    // Four bytes of count, then the units and a terminator: "abc" takes 4 + 4 * 2 = 12.
    return 4 + (ULONGLONG(text.size()) + 1) * 2;
}

HRESULT recordSize(const VARIANT& value, ULONGLONG& size)
{
    // Every record starts with its two-byte type, so a VT_I4 record is 6 bytes and a null font 2 +
    // 16 = 18.
    size = 2;
    if (isObject(value.vt)) {
        size += sizeof(GUID);
        if (!value.punkVal)
            return S_OK;
        ComPtr<IPersistStream> font;
        if (HRESULT hr = stockFont(value.punkVal, font); FAILED(hr))
            return hr;
        ULONGLONG fontSize = 0;
        // The font's figure is an upper bound and leaves out the class id, which is why the id is
        // added separately above.
        if (HRESULT hr = font->GetSizeMax(&fontSize); FAILED(hr))
            return hr;
        size += fontSize;
        return S_OK;
    }
    if (ULONG fixed = fixedSize(value.vt)) {
        size += fixed;
        return S_OK;
    }
    Variant text;
    if (HRESULT hr = VariantChangeType(&text, &value, 0, VT_BSTR); FAILED(hr))
        return hr;
    size += text.bstrVal ? textSize(bstrView(text.bstrVal)) : 4;
    return S_OK;
}

HRESULT readAll(IStream* stream, std::span<const VARTYPE> types, PersistedProperties& out)
{
    StreamReader in(stream);
    std::uint32_t reserved = 0, count = 0, mapVersion = 0;
    if (HRESULT hr = in.readU32(out.version); FAILED(hr))
        return hr;
    // Read only to move past it; its value is not checked.
    if (HRESULT hr = in.readU32(reserved); FAILED(hr))
        return hr;
    if (HRESULT hr = in.readU32(count); FAILED(hr))
        return hr;
    // Checked before the loop, so a damaged count cannot start a long run of reads.
    if (count > PersistedStream::MaxExclusions)
        return STG_E_READFAULT;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::u16string text;
        if (HRESULT hr = in.readCountedUtf16(PersistedStream::MaxTextBytes, text); FAILED(hr))
            return hr;
        // Empty texts are dropped, so fewer exclusions than the stored count may result.
        if (!text.empty())
            out.exclusions.push_back(std::move(text));
    }
    if (HRESULT hr = in.readU32(mapVersion); FAILED(hr))
        return hr;
    // An older map version is accepted and read in the same way; only a newer one is refused.
    if (mapVersion > PersistedStream::MapVersion)
        return E_FAIL;
    if (HRESULT hr = in.readI32(out.extentX); FAILED(hr))
        return hr;
    if (HRESULT hr = in.readI32(out.extentY); FAILED(hr))
        return hr;
    out.values.resize(types.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (HRESULT hr = readRecord(in, stream, types[i], out.values[i]); FAILED(hr))
            return hr;
    }
    // For an earlier version nothing is read and the optional stays empty, so a caller can tell
    // "not stored" from a stored 0.
    if (out.version >= PersistedStream::TrailingDwordVersion) {
        std::int32_t trailing = 0;
        if (HRESULT hr = in.readI32(trailing); FAILED(hr))
            return hr;
        out.hyperlinkOnMouseDown = trailing;
    }
    return S_OK;
}

} // namespace

HRESULT PersistedStream::Read(
    IStream* stream, std::span<const VARTYPE> types, PersistedProperties& out)
{
    out = {};
    if (!stream)
        return E_POINTER;
    HRESULT hr = S_OK;
    try {
        hr = readAll(stream, types, out);
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    }
    // Drops whatever was read before the failure, so the caller gets all the properties or none.
    // The stream position is not put back.
    if (FAILED(hr))
        out = {};
    return hr;
}

HRESULT PersistedStream::Write(IStream* stream, const PersistedProperties& properties)
{
    if (!stream)
        return E_POINTER;
    // The same bound that readAll applies, so a list it would reject is refused before a byte is
    // written.
    if (properties.exclusions.size() > MaxExclusions)
        return E_FAIL;
    StreamWriter out(stream);
    // Writes this code's own version, not properties.version, because the layout that follows is
    // fixed. Each later step runs only while hr is a success; on a failure the bytes already
    // written stay in the stream.
    HRESULT hr = out.writeU32(OwnVersion);
    if (SUCCEEDED(hr))
        hr = out.writeU32(Reserved);
    if (SUCCEEDED(hr))
        hr = out.writeU32(static_cast<std::uint32_t>(properties.exclusions.size()));
    for (std::size_t i = 0; SUCCEEDED(hr) && i < properties.exclusions.size(); ++i)
        hr = writeText(out, properties.exclusions[i]);
    if (SUCCEEDED(hr))
        hr = out.writeU32(MapVersion);
    // The cast keeps the bits of a negative extent: -1 goes out as 0xFFFFFFFF and readI32 returns
    // -1.
    if (SUCCEEDED(hr))
        hr = out.writeU32(static_cast<std::uint32_t>(properties.extentX));
    if (SUCCEEDED(hr))
        hr = out.writeU32(static_cast<std::uint32_t>(properties.extentY));
    for (std::size_t i = 0; SUCCEEDED(hr) && i < properties.values.size(); ++i)
        hr = writeRecord(out, stream, properties.values[i]);
    if (SUCCEEDED(hr))
        hr = out.writeU32(static_cast<std::uint32_t>(properties.hyperlinkOnMouseDown.value_or(0)));
    return hr;
}

HRESULT PersistedStream::SizeMax(const PersistedProperties& properties, ULONGLONG& size)
{
    // Version, reserved, count; map version, extent; the trailing dword.
    size = 4 + 4 + 4 + 4 + 4 + 4 + 4;
    // The fixed part is 28 bytes, so with no exclusions and a single VT_I4 value the total is 28 +
    // 6 = 34.
    for (const std::u16string& text : properties.exclusions)
        size += textSize(text);
    for (const Variant& value : properties.values) {
        ULONGLONG record = 0;
        // On failure size holds only a partial sum and must not be used.
        if (HRESULT hr = recordSize(value, record); FAILED(hr))
            return hr;
        size += record;
    }
    return S_OK;
}

} // namespace marvik
