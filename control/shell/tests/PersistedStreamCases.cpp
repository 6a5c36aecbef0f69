/*
 * Builds byte streams for the persisted-stream reader by letting PersistedStream::Write produce a
 * good stream and then cutting, patching and splicing it. The property values come from one sample
 * per record type, StreamPrefix and StreamRest keep what lies before and after a chosen record,
 * and StreamBytes appends hand-made bytes in between. HostileStreams joins these parts into named
 * cases with the result expected of the reader. The splicing relies on Types being in stream order
 * and on the stream ending in one dword.
 */
#include "control/shell/tests/PersistedStreamCases.h"

#include "control/shell/PersistedStream.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/StdFont.h"

#include <algorithm>
#include <array>

namespace marvik::testing {

using namespace platform::com;

namespace {

// Colours have a type of their own, apart from Long, so a search for the first Long passes over
// the colour at index 0 and stops at index 3.
constexpr VARTYPE Color = VT_UI4;
constexpr VARTYPE Long = VT_I4;
constexpr VARTYPE Text = VT_BSTR;
constexpr VARTYPE Font = VT_DISPATCH;

// The position in this array is the record's position in the stream. The size is written out, so a
// missing entry would still compile and leave a zero type at the end, while one too many would not
// compile.
constexpr std::array<VARTYPE, 76> Types = {
    Color, Font, Color, Long, Long, Long, Color, Color, Color, Long, Long, // ..TitleWindowStyle
    Text, Color, Text, Text, Long, Long, Long, Long, Long, Long, Long, Long, // ..ShowReferer
    Text, Text, Text, Text, Long, Text, Long, Long, // ..ImageCacheKB
    Font, Font, Font, Font, Font, Font, Font, Font, Font, Font, Font, Font, Font, Font, Text, Long,
    Long, Long, Long, Long, Text, Long, Text, Text, Long, // ..NoFrames
    Long, Long, Long, Long, Long, Long, Long, Long, Color, Long, Color, Color, // ..HoverColor
    Long, Long, VT_I2, Long, Long, Text, Text, Long, // ..ImageZoomFactor
};

// A type that is not in the list gives Types.size(), which is no valid record index. Font, Long
// and Text are all present, at 1, 3 and 11.
std::size_t firstOf(VARTYPE type)
{
    return static_cast<std::size_t>(std::find(Types.begin(), Types.end(), type) - Types.begin());
}

Variant sample(VARTYPE type)
{
    switch (type) {
    case Font:
        return Variant::dispatch(nullptr);
    case Text:
        return Variant::text(u"");
    case VT_I2:
        return Variant::i2(7);
    default: {
        // Signed and unsigned 32-bit numbers share the variant's storage, so the 7 is stored once
        // and just retagged; a colour comes out as VT_UI4 holding 7.
        Variant value = Variant::i4(7);
        value.vt = type;
        return value;
    }
    }
}

// Takes the leading records of Types, so records must not exceed Types.size(). Two calls with
// different counts agree in all they share, which is what lets StreamRest find a record by length
// alone.
PersistedProperties sampleProperties(std::size_t records)
{
    PersistedProperties properties;
    properties.version = PersistedStream::OwnVersion;
    properties.extentX = 5080;
    properties.extentY = 5080;
    for (std::size_t i = 0; i < records; ++i)
        properties.values.push_back(sample(Types[i]));
    // This is the dword written after the last record, present even when there are no records.
    properties.hyperlinkOnMouseDown = 1;
    return properties;
}

Bytes written(const PersistedProperties& properties)
{
    auto stream = makeObject<MemoryStream>();
    PersistedStream::Write(stream.get(), properties);
    return stream->bytes();
}

// The bytes of one font record: the stock font class and a font of that many points (as
// currency, four decimals).
Bytes fontRecord(std::uint64_t sizeAsCurrency, bool cut = false)
{
    // Layout: type, class id, then the font's own stream with a tag, version, name length, name,
    // size, weight, charset and one last byte.
    StreamBytes b;
    b.u16(VT_DISPATCH).guid(CLSID_StdFont);
    b.u32(0x544E4F46).u16(1).u16(5); // "FONT", version 1, five characters
    for (char16_t c : std::u16string_view(u"Arial"))
        b.u16(c);
    // The cut falls after the name, so a reader has a believable font start and runs out of bytes
    // at the size.
    if (cut)
        return b.bytes;
    b.u64(sizeAsCurrency).u16(400).u16(1);
    b.bytes.push_back(0);
    return b.bytes;
}

} // namespace

std::span<const VARTYPE> RecordTypes()
{
    return Types;
}

std::size_t FirstFontRecord()
{
    return firstOf(Font);
}

std::size_t FirstLongRecord()
{
    return firstOf(Long);
}

std::size_t FirstTextRecord()
{
    return firstOf(Text);
}

StreamBytes& StreamBytes::u16(std::uint16_t value)
{
    // The low byte goes first: 0x0300 is appended as 00 03. The wider appenders are built on this
    // one and inherit the order.
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    return *this;
}

StreamBytes& StreamBytes::u32(std::uint32_t value)
{
    return u16(static_cast<std::uint16_t>(value)).u16(static_cast<std::uint16_t>(value >> 16));
}

StreamBytes& StreamBytes::u64(std::uint64_t value)
{
    return u32(static_cast<std::uint32_t>(value)).u32(static_cast<std::uint32_t>(value >> 32));
}

StreamBytes& StreamBytes::guid(const GUID& value)
{
    // The first three fields are numbers and are stored low byte first; Data4 is a byte array and
    // keeps its order.
    u32(value.Data1).u16(value.Data2).u16(value.Data3);
    bytes.insert(bytes.end(), std::begin(value.Data4), std::end(value.Data4));
    return *this;
}

StreamBytes& StreamBytes::raw(const Bytes& more)
{
    // The argument must not be this object's own list, since inserting a vector's range into
    // itself is undefined.
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
}

StreamBytes& StreamBytes::text(std::u16string_view value, bool withNul)
{
    // The count is in bytes, not characters, and includes the NUL when there is one: "abc" gives 8
    // with it and 6 without.
    u32(static_cast<std::uint32_t>((value.size() + (withNul ? 1 : 0)) * 2));
    for (char16_t c : value)
        u16(c);
    if (withNul)
        u16(0);
    return *this;
}

Bytes ValidStream(const std::vector<std::u16string>& exclusions)
{
    PersistedProperties properties = sampleProperties(Types.size());
    properties.exclusions = exclusions;
    return written(properties);
}

Bytes StreamPrefix(std::size_t records, std::uint32_t version, std::uint32_t mapVersion)
{
    // Without exclusions the records start at a fixed place and the property-map version sits at
    // byte 12, after three dwords. The patches below depend on that.
    Bytes bytes = written(sampleProperties(records));
    // The clamp to 4 keeps the unsigned subtraction from wrapping on a shorter stream.
    bytes.resize(std::max<std::size_t>(bytes.size(), 4) - 4); // the trailing dword
    StreamBytes header;
    header.u32(version);
    std::copy(header.bytes.begin(), header.bytes.end(), bytes.begin());
    StreamBytes map;
    map.u32(mapVersion);
    std::copy(map.bytes.begin(), map.bytes.end(), bytes.begin() + 12);
    return bytes;
}

Bytes StreamRest(std::size_t first)
{
    const Bytes whole = written(sampleProperties(Types.size()));
    // Its length less the trailing dword is the offset in the whole stream at which record number
    // first begins.
    const Bytes before = written(sampleProperties(first));
    // Both end in the trailing dword; the records of `whole` from `first` on follow the prefix.
    return Bytes(whole.begin() + static_cast<std::ptrdiff_t>(before.size() - 4), whole.end());
}

const std::vector<ReaderCase>& HostileStreams()
{
    // Built once, on the first call; the returned reference stays valid for the rest of the run.
    static const std::vector<ReaderCase> cases = [] {
        const std::size_t font = FirstFontRecord();
        const std::size_t number = FirstLongRecord();
        const std::size_t text = FirstTextRecord();
        // Replaces one record and leaves its neighbours intact: for index 3 the result is records
        // 0 to 2, the given bytes, then records 4 onward.
        auto withRecord = [](std::size_t index, const Bytes& record) {
            return StreamBytes()
                .raw(StreamPrefix(index))
                .raw(record)
                .raw(StreamRest(index + 1))
                .bytes;
        };
        // Ends right after the exclusion count, at byte 12; what a case appends next is the first
        // exclusion's length.
        auto header = [](std::uint32_t count) {
            return StreamBytes().u32(PersistedStream::OwnVersion).u32(1).u32(count);
        };
        const Bytes valid = ValidStream();
        std::vector<ReaderCase> list;
        // Position 12 is just past the count, so the refusal has to come before the following
        // length is read.
        list.push_back({ "a count of 2^32 - 1 on a short stream", header(0xFFFFFFFF).u32(4).bytes,
            STG_E_READFAULT, 12 });
        list.push_back(
            { "an odd count of 2^31 - 1", header(1).u32(0x7FFFFFFF).bytes, STG_E_READFAULT, 16 });
        list.push_back({ "an even count above the bound", header(1).u32(0x7FFFFFFE).bytes,
            STG_E_READFAULT, 16 });
        // All three announced bytes are there, so it is the odd length that must be refused, with
        // the stream left at 16, just past it.
        list.push_back(
            { "an odd count", header(1).u32(3).raw({ 'a', 0, 0 }).bytes, STG_E_READFAULT, 16 });
        list.push_back({ "a count past the end", header(1).u32(10).raw({ 'a', 0, 0, 0 }).bytes,
            STG_E_READFAULT, std::nullopt });
        // The version is the dword at byte 12, so the reader stops at 16.
        list.push_back({ "a property-map version of 0x301",
            StreamPrefix(0, PersistedStream::OwnVersion, 0x301), E_FAIL, 16 });
        list.push_back({ "an object in a number's record",
            withRecord(number, StreamBytes().u16(VT_DISPATCH).guid(CLSID_StdFont).bytes), E_FAIL,
            std::nullopt });
        list.push_back({ "a font record naming another class",
            withRecord(font,
                StreamBytes()
                    .u16(VT_DISPATCH)
                    .guid({ 0xBEF2E9FF, 0x11FD, 0x4E63,
                        { 0xBE, 0x64, 0x31, 0x9B, 0x70, 0xD2, 0xB6, 0x25 } })
                    .bytes),
            E_FAIL, std::nullopt });
        list.push_back({ "a cut inside the font's own stream",
            StreamBytes().raw(StreamPrefix(font)).raw(fontRecord(0, true)).bytes, STG_E_READFAULT,
            std::nullopt });
        list.push_back(
            { "a font of 10^12 points", withRecord(font, fontRecord(1'000'000'000'000ULL * 10000)),
                STG_E_READFAULT, std::nullopt });
        // This and the next case differ in the type as well as the text: a declared VT_BSTR is
        // refused here, an unknown type is accepted there.
        list.push_back({ "a number's record holding the text \"abc\"",
            withRecord(number, StreamBytes().u16(VT_BSTR).text(u"abc").bytes), E_FAIL,
            std::nullopt });
        list.push_back({ "a number's record of an unknown type holding \"42\"",
            withRecord(number, StreamBytes().u16(0x1234).text(u"42").bytes), S_OK, std::nullopt });
        list.push_back({ "a text's record of an unknown type",
            withRecord(text, StreamBytes().u16(0x1234).text(u"typed").bytes), S_OK, std::nullopt });
        // The length is 6 bytes. The tail is taken from byte 12 of a stream with no exclusions,
        // which is where the property-map version starts.
        list.push_back({ "an exclusion without its NUL, read by its count",
            StreamBytes()
                .u32(PersistedStream::OwnVersion)
                .u32(1)
                .u32(1)
                .text(u"abc", false)
                .raw(Bytes(valid.begin() + 12, valid.end()))
                .bytes,
            S_OK, std::nullopt });
        // The good counterpart of the font cases above: 12 points are 120000 as currency.
        list.push_back({ "a font of 12 points", withRecord(font, fontRecord(12 * 10000)), S_OK,
            std::nullopt });
        return list;
    }();
    return cases;
}

} // namespace marvik::testing
