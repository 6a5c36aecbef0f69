#pragma once

#include <cstdint>

namespace marvik {

// The control's properties that a page reads while it loads and when it is reset, as one value.
// The control keeps the live value and hands out copies (CPageHost::GetPageSettings); a load reads
// the copy its job took when it started. Colours are 0x00BBGGRR.
struct CPageSettings {
    bool NoFrames = false; // FRAMESET builds nothing; NOFRAMES content is shown
    bool IgnoreBaseInFile = false; // a local page keeps its own URL as the base of its links
    int LayoutControl = 1; // 0: pages are not laid out while they load
    int AnimationControl = 1; // AnimationControls; PlaybackNever: a picture reads one frame only
    // Pixels between a view's edges and its text, unless a FRAME gives its own.
    int MarginHorizontal = 5;
    int MarginVertical = 5;
    std::int32_t BackColor = 0x00C0C0C0;
    std::int32_t ForeColor = 0;
    std::int32_t AnchorColor = 0x00FF0000;
    std::int32_t VisitedColor = 0x00800080;
};

} // namespace marvik
