#pragma once

#include "platform/com/IStream.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace marvik {

// The control's persisted properties as its stream holds them, apart from any control: what Load
// reads before it changes anything, and what Save writes.
struct PersistedProperties {
    // The writer's version; a stream written before the trailing dword existed has none.
    std::uint32_t version = 0;
    // The proxy exclusions, none of them empty.
    std::vector<std::u16string> exclusions;
    // The extent in HIMETRIC.
    std::int32_t extentX = 0;
    std::int32_t extentY = 0;
    // One value per record, in the order of the records' types.
    std::vector<platform::com::Variant> values;
    // HyperlinkOnMouseDown; absent in a stream of a version before TrailingDwordVersion.
    std::optional<std::int32_t> hyperlinkOnMouseDown;
};

// The control's persisted stream, little-endian: the own version, a reserved dword, the count of
// exclusions and each as a counted UTF-16 text, the property-map version, the extent, one variant
// record per property (its 2-byte type, then 1, 2, 4 or 8 bytes, a font as its class id and the
// font's own stream, anything else as counted UTF-16 text), HyperlinkOnMouseDown last.
//
// The stream may be hostile. The reader reads everything before it hands anything out: counts and
// texts within bounds, objects only where a font belongs and only of the stock font class (a
// class id names code to load, and nothing else is ever created), each value coerced to its
// record's type. Any failure returns that failure and leaves the output empty.
class PersistedStream {
public:
    using HRESULT = platform::com::HRESULT;
    using IStream = platform::com::IStream;
    using VARTYPE = platform::com::VARTYPE;

    static constexpr std::uint32_t OwnVersion = 0x00030001;
    // From this version on the stream ends in HyperlinkOnMouseDown.
    static constexpr std::uint32_t TrailingDwordVersion = 0x00010003;
    static constexpr std::uint32_t Reserved = 1;
    static constexpr std::uint32_t MapVersion = 0x300;
    // Bounds of what a stream may ask for: exclusions, and bytes of one text.
    static constexpr std::uint32_t MaxExclusions = 4096;
    static constexpr platform::com::ULONG MaxTextBytes = 65536;

    // Reads a stream whose records have these value types: VT_DISPATCH for a font, VT_I4, VT_I2
    // or VT_UI4 for numbers (a colour's VT_UI4 takes a VT_I4 record's bits as they are), VT_BSTR
    // for texts. STG_E_READFAULT (or the stream's own error) for a short or oversized read, E_FAIL
    // for a newer property map, an object where none belongs or of a class other than the stock
    // font, and a value that does not convert to its record's type.
    static HRESULT Read(IStream* stream, std::span<const VARTYPE> types, PersistedProperties& out);

    // Writes the own version, the record's texts, extent and values and its trailing dword (0 when
    // absent). A font of another class is written as a stock font of the same description. What
    // the reader would refuse (more exclusions or a longer text than its bounds) fails with E_FAIL
    // before it is written. Stops at the first failure and returns it.
    static HRESULT Write(IStream* stream, const PersistedProperties& properties);

    // What Write writes for these properties at most: every field's size, each font counted at its
    // largest.
    static HRESULT SizeMax(const PersistedProperties& properties, platform::com::ULONGLONG& size);
};

} // namespace marvik
