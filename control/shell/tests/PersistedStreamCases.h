#pragma once

#include "platform/com/Guid.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Streams for the control's persisted-stream reader, shared by the control's tests, the reader's
// own sanitized test and its fuzzer: none of them needs more than the component layer.
namespace marvik::testing {

using Bytes = std::vector<std::uint8_t>;

// The value types of the control's 76 records, in stream order.
std::span<const platform::com::VARTYPE> RecordTypes();
// The first record holding a font, and the first holding a 32-bit number.
std::size_t FirstFontRecord();
std::size_t FirstLongRecord();
// The first record holding a text.
std::size_t FirstTextRecord();

// Little-endian fields appended to a byte list.
struct StreamBytes {
    Bytes bytes;
    StreamBytes& u16(std::uint16_t value);
    StreamBytes& u32(std::uint32_t value);
    StreamBytes& u64(std::uint64_t value);
    StreamBytes& guid(const platform::com::GUID& value);
    StreamBytes& raw(const Bytes& more);
    // A dword count and the text's UTF-16LE bytes, with its NUL unless told otherwise.
    StreamBytes& text(std::u16string_view value, bool withNul = true);
};

// A stream of this writer's version with these exclusions, a sample value in every record (7 for
// numbers, "sample" for texts, a null font) and the trailing dword 1.
Bytes ValidStream(const std::vector<std::u16string>& exclusions = {});
// The same stream's first part: the header up to the records, and the first `records` records.
Bytes StreamPrefix(
    std::size_t records, std::uint32_t version = 0x00030001, std::uint32_t mapVersion = 0x300);
// The records from `first` on, and the trailing dword 1.
Bytes StreamRest(std::size_t first);

// One stream a reader must refuse or take as it is.
struct ReaderCase {
    const char* name;
    Bytes bytes;
    platform::com::HRESULT expected;
    // Where the stream stands after the failed read, when that matters.
    std::optional<std::uint64_t> positionAfter;
};
const std::vector<ReaderCase>& HostileStreams();

} // namespace marvik::testing
