#include "control/render/CFontCache.h"

#include "control/document/ElementCodes.h"
#include "control/url/StringHelpers.h"
#include "platform/win/Dc.h"
#include "platform/win/FontFaces.h"

#include <algorithm>
#include <unordered_set>

namespace marvik {

using platform::win::FW_BOLD;
using platform::win::FW_NORMAL;
using platform::win::LogFont;

namespace {

// The installed faces of the process, lower-cased, shared by every cache: filled by the window
// thread, read by the parsing threads of any control.
struct InstalledFaces {
    std::mutex lock;
    std::unordered_set<std::string> lowered;
};

InstalledFaces& installedFaces()
{
    static InstalledFaces faces;
    return faces;
}

// A face as a description holds it; a longer one would never match the font made from it.
std::string descriptionFace(std::string face)
{
    if (face.size() > LogFont::kMaxFace)
        face.resize(LogFont::kMaxFace);
    return face;
}

// Under the set's lock.
void insertFaces(InstalledFaces& installed, const std::vector<std::string>& faces)
{
    for (const std::string& face : faces)
        installed.lowered.insert(LowerAscii(descriptionFace(face)));
}

bool isInstalled(const std::string& face)
{
    InstalledFaces& installed = installedFaces();
    std::lock_guard guard(installed.lock);
    return installed.lowered.count(LowerAscii(face)) > 0;
}

FontDescription describe(const CHtmlFont& font)
{
    const LogFont& logFont = font.logFont;
    return { logFont.lfFaceName, logFont.lfWeight, logFont.lfItalic != 0, logFont.lfUnderline != 0,
        logFont.lfStrikeOut != 0, font.size };
}

} // namespace

CFontCache::CFontCache(int clipPrecision)
    : clipPrecision(clipPrecision)
{
    fonts.reserve(64);
}

CFontCache::~CFontCache()
{
    RemoveAll();
}

void CFontCache::EnumInstalledFaces()
{
    std::lock_guard guard(lock);
    InstalledFaces& installed = installedFaces();
    std::lock_guard faces(installed.lock);
    if (installed.lowered.empty())
        insertFaces(installed, platform::win::installedFaces());
}

void CFontCache::SetInstalledFaces(const std::vector<std::string>& faces)
{
    InstalledFaces& installed = installedFaces();
    std::lock_guard guard(installed.lock);
    installed.lowered.clear();
    insertFaces(installed, faces);
}

void CFontCache::SetFont(int index, platform::com::IFont* property)
{
    if (index < 0 || index >= ClassCount)
        return;
    std::lock_guard guard(lock);
    auto font = std::make_unique<CHtmlFont>();
    font->InitFromStock(index, property, clipPrecision);
    if (fonts.size() < ClassCount)
        fonts.resize(ClassCount);
    fonts[index] = std::move(font);
    if (index == FontNormal)
        setSizeHeights(fonts[index]->logFont.lfHeight);
}

// Each size a fifth larger than the one below, from size 3 up; each 15% smaller going down.
// Integer arithmetic, truncating toward zero, as the heights are usually negative.
void CFontCache::setSizeHeights(int normalHeight)
{
    sizeHeights[3] = normalHeight;
    for (int size = 4; size <= MaxSize; ++size)
        sizeHeights[size] = sizeHeights[size - 1] * 120 / 100;
    for (int size = 2; size >= 0; --size)
        sizeHeights[size] = sizeHeights[size + 1] * 85 / 100;
    for (int size = 0; size <= MaxSize; ++size)
        threeQuarterHeights[size] = sizeHeights[size] * 3 / 4;
}

int CFontCache::GetSizeHeight(int size) const
{
    std::lock_guard guard(lock);
    if (size >= 0)
        return sizeHeights[std::min(size, MaxSize)];
    return threeQuarterHeights[std::min(-size, MaxSize)];
}

const CHtmlFont* CFontCache::at(int index) const
{
    if (index >= 0 && index < static_cast<int>(fonts.size()) && fonts[index])
        return fonts[index].get();
    if (static_cast<int>(fonts.size()) > FontNormal && fonts[FontNormal])
        return fonts[FontNormal].get();
    return nullptr;
}

CHtmlFont* CFontCache::GetFont(int index)
{
    std::lock_guard guard(lock);
    // The cache owns its fonts; at() is const only so that the const readers can share it.
    auto* font = const_cast<CHtmlFont*>(at(index));
    if (font)
        font->Create();
    return font;
}

int CFontCache::GetCount() const
{
    std::lock_guard guard(lock);
    return static_cast<int>(fonts.size());
}

int CFontCache::GetBaseIndex(int index) const
{
    std::lock_guard guard(lock);
    const CHtmlFont* font = at(index);
    return font ? font->classIndex : FontNormal;
}

FontDescription CFontCache::GetFontDescription(int index) const
{
    std::lock_guard guard(lock);
    const CHtmlFont* font = at(index);
    return font ? describe(*font) : FontDescription {};
}

int CFontCache::find(int classIndex, const FontDescription& wanted) const
{
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const CHtmlFont* font = fonts[i].get();
        if (!font || font->classIndex != classIndex)
            continue;
        const FontDescription has = describe(*font);
        if (has.weight == wanted.weight && has.italic == wanted.italic
            && has.underline == wanted.underline && has.strikeOut == wanted.strikeOut
            && has.size == wanted.size && EqualsNoCase(has.face, wanted.face))
            return static_cast<int>(i);
    }
    return -1;
}

bool CFontCache::usable(const std::string& face) const
{
    const bool cached = std::any_of(fonts.begin(), fonts.end(),
        [&](const auto& font) { return font && EqualsNoCase(font->logFont.lfFaceName, face); });
    return cached || isInstalled(face);
}

int CFontCache::append(const CHtmlFont& base, const FontDescription& wanted)
{
    auto font = std::make_unique<CHtmlFont>();
    font->InitDerived(base, wanted.face, wanted.weight == FW_BOLD, wanted.italic, wanted.underline,
        wanted.strikeOut, wanted.size, GetSizeHeight(wanted.size));
    fonts.push_back(std::move(font));
    return static_cast<int>(fonts.size()) - 1;
}

int CFontCache::FindFont(int baseIndex, std::string_view faces, bool bold, bool italic,
    bool underline, bool strikeOut, int size)
{
    std::lock_guard guard(lock);
    const CHtmlFont* base = GetFont(baseIndex);
    if (!base)
        return baseIndex;
    const int classIndex = base->classIndex;
    // Size 0 is the base font's size before the search, so that it finds what it made before.
    FontDescription wanted { {}, bold ? FW_BOLD : FW_NORMAL, italic, underline, strikeOut,
        size == 0 ? base->size : std::clamp(size, -MaxSize, MaxSize) };
    std::size_t start = 0;
    while (start <= faces.size()) {
        const std::size_t comma = std::min(faces.find(',', start), faces.size());
        wanted.face = descriptionFace(TrimString(faces.substr(start, comma - start)));
        start = comma + 1;
        if (wanted.face.empty())
            continue;
        if (const int index = find(classIndex, wanted); index >= 0)
            return index;
        if (usable(wanted.face))
            return append(*base, wanted);
    }
    // No usable face: the base font's own, taken once as it is, even when empty or not installed.
    wanted.face = base->logFont.lfFaceName;
    if (const int index = find(classIndex, wanted); index >= 0)
        return index;
    return append(*base, wanted);
}

int CFontCache::GetUnderlinedFont(int index, bool underline)
{
    if (!underline)
        return index;
    std::lock_guard guard(lock);
    const CHtmlFont* font = GetFont(index);
    if (!font)
        return index;
    const LogFont& logFont = font->logFont;
    return FindFont(index, logFont.lfFaceName, logFont.lfWeight == FW_BOLD, logFont.lfItalic != 0,
        true, logFont.lfStrikeOut != 0, font->size);
}

void CFontCache::MeasureFonts(platform::win::Dc& dc)
{
    std::lock_guard guard(lock);
    // Fonts are measured in the order they were appended: the last measured one has all the
    // fonts before it measured too.
    for (auto font = fonts.rbegin(); font != fonts.rend(); ++font) {
        if (!*font)
            continue;
        if ((*font)->textMetric.tmHeight != 0)
            break;
        (*font)->Create();
        dc.selectFont((*font)->font);
        (*font)->textMetric = dc.textMetrics();
    }
}

void CFontCache::DeleteFonts()
{
    std::lock_guard guard(lock);
    if (uses == 1)
        deleteFontObjects();
}

void CFontCache::AddRef()
{
    ++references;
}

void CFontCache::BeginUse()
{
    // Under the lock, so that DeleteFonts, which checks the use count under it, never drops the
    // font objects of a pass that has begun.
    std::lock_guard guard(lock);
    ++references;
    ++uses;
}

void CFontCache::EndUse()
{
    --uses;
    DeleteFonts();
    Release();
}

void CFontCache::Release()
{
    if (--references == 0)
        delete this;
}

void CFontCache::RemoveAll()
{
    std::lock_guard guard(lock);
    deleteFontObjects();
    fonts.clear();
}

void CFontCache::deleteFontObjects()
{
    for (const auto& font : fonts) {
        if (font)
            font->DeleteFont();
    }
}

} // namespace marvik
