#pragma once

#include "platform/win/LogFont.h"

#include <memory>
#include <mutex>

class QFont;

namespace platform::win {

class RealizedFont;

// A font object made from a LogFont, in place of the platform's font handles. Made, described and
// released on any thread (grammar actions derive fonts while pages parse); realized, that is turned
// into a Qt font with its metrics and character widths, on the GUI thread the first time a device
// context measures or draws with it.
//
// Kerning and shaping are off: every byte of a text advances by its own width, so the extent of a
// text is the sum of its characters' extents and a text drawn at x covers exactly the extent
// measured.
class Font {
public:
    // In place of CreateFontIndirect; a face longer than LogFont::kMaxFace is cut.
    static std::shared_ptr<const Font> create(LogFont description);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // In place of GetObject: the description as created, with the face as it was asked for, not the
    // family the system substituted (callers compare faces).
    const LogFont& description() const { return description_; }

    // GUI thread only.
    const RealizedFont& realized() const;
    QFont qfont() const;

    // Font objects alive in the process, for tests.
    static long alive();

private:
    explicit Font(LogFont description);

    LogFont description_;
    mutable std::once_flag realizeOnce_;
    mutable std::unique_ptr<RealizedFont> realized_;
};

using FontPtr = std::shared_ptr<const Font>;

// The stock SYSTEM_FONT: a bold sans whose metrics height is 16, the platform's at 96 pixels per
// inch. Every device context starts with it selected.
FontPtr systemFont();

} // namespace platform::win
