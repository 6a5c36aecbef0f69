/*
 * Builds shared palettes and ties them to OLE handles. fromDib() goes through fromColorTable() to
 * create(), where the limits on size are checked; handle() registers the object, and fromHandle()
 * turns a handle back into a shared pointer.
 */
#include "platform/win/Palette.h"

#include "platform/com/HandleTable.h"

#include <algorithm>

namespace platform::win {

Palette::Palette(std::vector<PaletteEntry> entries)
    : entries_(std::move(entries))
{
}

Palette::~Palette()
{
    // The entry must go with the object, or fromHandle() would reach a deleted palette.
    auto* self = const_cast<Palette*>(this);
    if (const com::OLE_HANDLE h = com::HandleTable::find(com::HandleKind::Palette, self))
        com::HandleTable::remove(com::HandleKind::Palette, h);
}

PalettePtr Palette::create(std::vector<PaletteEntry> entries)
{
    if (entries.empty() || entries.size() > static_cast<std::size_t>(kDibMaxColors))
        return nullptr;
    return PalettePtr(new Palette(std::move(entries)));
}

PalettePtr Palette::fromColorTable(std::span<const RgbQuad> table)
{
    std::vector<PaletteEntry> entries;
    entries.reserve(table.size());
    for (const RgbQuad& color : table)
        entries.push_back({ color.rgbRed, color.rgbGreen, color.rgbBlue, 0 });
    return create(std::move(entries));
}

PalettePtr Palette::fromDib(const Dib& dib, int count)
{
    std::vector<RgbQuad> table;
    // A count of 0 or less leaves the table empty, so the result is null.
    for (int i = 0; i < std::min(count, dib.colorCount()); ++i)
        table.push_back(dib.color(i));
    return fromColorTable(table);
}

com::OLE_HANDLE Palette::handle() const
{
    return com::HandleTable::add(com::HandleKind::Palette, const_cast<Palette*>(this));
}

PalettePtr Palette::fromHandle(com::OLE_HANDLE handle)
{
    const auto* palette
        = static_cast<const Palette*>(com::HandleTable::lookup(com::HandleKind::Palette, handle));
    // lock() gives null when the last owner has let go but the destructor has not yet removed the
    // entry.
    return palette ? palette->weak_from_this().lock() : nullptr;
}

} // namespace platform::win
