#pragma once

#include "control/document/IFontCache.h"
#include "control/render/CHtmlFont.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform::win {
class Dc;
}

namespace marvik {

// Every font the pages of one control use: the fourteen font classes of the control's font
// properties (indexes 0 to 13), and the fonts derived from them for the sizes, faces and styles
// that pages ask for, appended from index 14 on. Elements keep only the index.
//
// Threads: the parsing threads derive fonts (FindFont) while the window thread lays out, paints
// and prints with them. Every member but the count changes of EndUse and Release takes the cache's
// re-entrant lock. Once pages use the cache, a font in it is neither moved nor removed before the
// cache dies, so the pointer GetFont gives stays good while a worker appends, and a pass reads the
// font's fields without the lock. The font objects exist only while a pass uses the cache: a pass
// holds a use from BeginUse to EndUse, and the last EndUse drops them; the descriptions and
// metrics stay.
//
// Made with new and reference counted: the control holds the first reference, each page one more,
// each pass one with its use. Release deletes the cache at 0.
class CFontCache final : public IFontCache {
public:
    static constexpr int ClassCount = 14;
    static constexpr int MaxSize = 7;

    // Reference count 1, use count 1 (the owner's).
    explicit CFontCache(int clipPrecision);
    CFontCache(const CFontCache&) = delete;
    CFontCache& operator=(const CFontCache&) = delete;

    // Fills the process's set of installed faces when it is still empty. Window thread.
    void EnumInstalledFaces();
    // Replaces the process's set of installed faces, for tests that must not depend on the fonts
    // of the machine.
    static void SetInstalledFaces(const std::vector<std::string>& faces);

    // The class font at index 0 to 13, from the control's font property (null: the class's
    // default). Font 12 (FontNormal) also sets the heights of the HTML sizes. The control sets
    // the fourteen classes on a new cache, in order, before any page takes it.
    void SetFont(int index, platform::com::IFont* property);
    // The font at an index, its font object made if it has none; font 12 for an index the cache
    // does not hold, null while the cache holds no font 12 either.
    CHtmlFont* GetFont(int index);
    int GetCount() const;

    // The index of the font of the base font's class with the first usable face of the list
    // (one the cache has or that is installed; else the base font's face), the style, and the
    // size: 1 to 7, -1 to -7 for three quarters of one, 0 for the base font's; others are brought
    // within those. Made when the cache has no such font.
    int FindFont(int baseIndex, std::string_view faces, bool bold, bool italic, bool underline,
        bool strikeOut, int size) override;
    // With the flag: the font like this one but underlined; without: the index itself.
    int GetUnderlinedFont(int index, bool underline);
    int GetBaseIndex(int index) const override;
    FontDescription GetFontDescription(int index) const override;
    // The lfHeight of HTML size 0 to 7, three quarters of size k for -k.
    int GetSizeHeight(int size) const;

    // Reads the metrics of every font not measured yet: the fonts appended since the last call.
    // Leaves the last font measured selected. Window thread.
    void MeasureFonts(platform::win::Dc& dc);
    // Drops every font object when no pass uses the cache.
    void DeleteFonts();

    void AddRef();
    // A pass starts: a reference and a use.
    void BeginUse();
    // A pass ends: its use, the font objects when it was the last, then its reference.
    void EndUse();
    void Release();
    // The passes (and the owner) using the cache now.
    long GetUseCount() const { return uses; }
    // Deletes every font, as the cache ends.
    void RemoveAll();

private:
    ~CFontCache() override;

    const CHtmlFont* at(int index) const;
    int find(int classIndex, const FontDescription& wanted) const;
    bool usable(const std::string& face) const;
    int append(const CHtmlFont& base, const FontDescription& wanted);
    void setSizeHeights(int normalHeight);
    void deleteFontObjects();

    mutable std::recursive_mutex lock;
    std::vector<std::unique_ptr<CHtmlFont>> fonts;
    std::array<int, MaxSize + 1> sizeHeights {};
    std::array<int, MaxSize + 1> threeQuarterHeights {};
    std::atomic<long> references { 1 };
    std::atomic<long> uses { 1 };
    int clipPrecision;
};

} // namespace marvik
