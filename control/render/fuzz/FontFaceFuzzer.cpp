// FONT tags as pages write them: each line of the input is one request, its first byte the base
// font and the style, its second the size, the rest the face list. Whatever a page asks, the font
// found is of the base font's class with the style asked for and a size of 1 to 7 (or -1 to -7),
// and asking again finds the same font without making another.
#include "control/render/CFontCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace marvik;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void request(CFontCache& cache, std::string_view line)
{
    if (line.size() < 2)
        return;
    const auto flags = static_cast<unsigned char>(line[0]);
    const int size = static_cast<signed char>(line[1]);
    const std::string_view faces = line.substr(2);
    const int base = (flags >> 4) % (cache.GetCount() + 2) - 1; // now and then outside the cache
    const bool bold = flags & 1, italic = flags & 2, underline = flags & 4, strikeOut = flags & 8;

    const int index = cache.FindFont(base, faces, bold, italic, underline, strikeOut, size);
    check(index >= 0 && index < cache.GetCount());
    check(cache.GetBaseIndex(index) == cache.GetBaseIndex(base));
    const FontDescription font = cache.GetFontDescription(index);
    check(font.weight == (bold ? 700 : 400) && font.italic == italic && font.underline == underline
        && font.strikeOut == strikeOut);
    check(font.size != 0 && font.size >= -CFontCache::MaxSize && font.size <= CFontCache::MaxSize);

    const int count = cache.GetCount();
    check(cache.FindFont(base, faces, bold, italic, underline, strikeOut, size) == index);
    check(cache.GetCount() == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool facesSet = [] {
        CFontCache::SetInstalledFaces({ "Arial", "Times New Roman", "Courier New" });
        return true;
    }();
    (void)facesSet;
    auto* cache = new CFontCache(0);
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, nullptr);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        request(*cache, input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    cache->Release();
    return 0;
}
