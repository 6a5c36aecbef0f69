#include "platform/win/Font.h"

#include "platform/win/RealizedFont.h"

#include <atomic>

namespace platform::win {
namespace {

std::atomic<long> fontsAlive { 0 };

} // namespace

std::shared_ptr<const Font> Font::create(LogFont description)
{
    if (description.lfFaceName.size() > LogFont::kMaxFace)
        description.lfFaceName.resize(LogFont::kMaxFace);
    return std::shared_ptr<const Font>(new Font(std::move(description)));
}

Font::Font(LogFont description)
    : description_(std::move(description))
{
    ++fontsAlive;
}

Font::~Font()
{
    --fontsAlive;
}

const RealizedFont& Font::realized() const
{
    std::call_once(
        realizeOnce_, [this] { realized_ = std::make_unique<RealizedFont>(description_); });
    return *realized_;
}

QFont Font::qfont() const
{
    return realized().font();
}

long Font::alive()
{
    return fontsAlive;
}

FontPtr systemFont()
{
    static const FontPtr stock = [] {
        LogFont system;
        system.lfHeight = 16;
        system.lfWeight = FW_BOLD;
        system.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        // The platform's face of that name is not installed; this one has a cell of 16 at its
        // pixel size 14, as the platform's bitmap face has.
        system.lfFaceName = "Arial";
        return Font::create(system);
    }();
    return stock;
}

} // namespace platform::win
