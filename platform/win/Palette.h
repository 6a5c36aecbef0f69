#pragma once

#include "platform/com/ComTypes.h"
#include "platform/win/Dib.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform::win {

struct PaletteEntry {
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
    bool operator==(const PaletteEntry&) const = default;
};

class Palette;
using PalettePtr = std::shared_ptr<const Palette>;

// A logical palette: its entries, and a 32-bit handle under which containers pass it. A
// true-colour display has no palettes, so selecting or realising one changes no pixel; the entries
// are kept for whoever reads them back. Immutable once made, and shared by whoever draws with it.
class Palette : public std::enable_shared_from_this<Palette> {
public:
    // Refused (null) without entries or with more than 256.
    static PalettePtr create(std::vector<PaletteEntry> entries);
    // Red, green and blue of each colour-table entry, flags 0.
    static PalettePtr fromColorTable(std::span<const RgbQuad> table);
    // The first entries of a DIB's colour table, at most count of them.
    static PalettePtr fromDib(const Dib& dib, int count);

    ~Palette();
    Palette(const Palette&) = delete;
    Palette& operator=(const Palette&) = delete;

    const std::vector<PaletteEntry>& entries() const { return entries_; }

    // The handle, made on first use and dropped with the palette.
    com::OLE_HANDLE handle() const;
    // The palette behind a handle, or null. Its owner must not drop the last reference while
    // another thread resolves the handle.
    static PalettePtr fromHandle(com::OLE_HANDLE handle);

private:
    explicit Palette(std::vector<PaletteEntry> entries);

    std::vector<PaletteEntry> entries_;
};

} // namespace platform::win
