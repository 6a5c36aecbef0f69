/*
 * Keeps a process-wide palette state behind one mutex: a handle set from outside, a default built
 * on demand and a count of live holders. A request tries the handle first, then the default. The
 * count only decides when the cached default is dropped; requests do not check it.
 */
#include "control/render/SharedPalette.h"

#include "control/render/Bitmaps.h"
#include "platform/base/ResourceRegistry.h"
#include "platform/win/Dib.h"
#include "platform/win/Palette.h"

#include <mutex>

namespace marvik {
namespace {

// The web-safe colours at the start of bitmap 415's table.
constexpr int DefaultPaletteColors = 216;

struct SharedState {
    std::mutex lock;
    platform::com::OLE_HANDLE handle = 0;
    platform::win::PalettePtr defaultPalette;
    int holders = 0;
};

SharedState& shared()
{
    static SharedState state;
    return state;
}

platform::win::PalettePtr MakeDefaultPalette()
{
    using platform::base::ResourceRegistry;
    const auto bitmap
        = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(SharedPaletteBitmapId));
    if (!bitmap)
        return nullptr;
    const std::optional<platform::win::Dib> dib = platform::win::Dib::fromPacked(*bitmap);
    if (!dib)
        return nullptr;
    return platform::win::Palette::fromDib(*dib, DefaultPaletteColors);
}

} // namespace

void SetSharedPalette(platform::com::OLE_HANDLE handle)
{
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    state.handle = handle;
}

platform::win::PalettePtr GetSharedPalette()
{
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    if (state.handle != 0) {
        // A handle that yields no palette stays stored, so the next request tries it again.
        if (platform::win::PalettePtr given = platform::win::Palette::fromHandle(state.handle))
            return given;
    }
    // A failed build leaves this null and is retried on the next request. The lock is held
    // throughout, so two threads cannot both build one.
    if (!state.defaultPalette)
        state.defaultPalette = MakeDefaultPalette();
    return state.defaultPalette;
}

CPaletteHolder::CPaletteHolder()
{
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    ++state.holders;
}

CPaletteHolder::~CPaletteHolder()
{
    SharedState& state = shared();
    std::lock_guard guard(state.lock);
    // With two holders, the first to go leaves 1 and the default stays; the second reaches 0.
    if (--state.holders == 0)
        state.defaultPalette.reset();
}

} // namespace marvik
