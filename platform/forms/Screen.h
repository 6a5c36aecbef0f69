#pragma once

#include "platform/forms/Picture.h"

namespace platform::forms {

class Form;

// The runtime's Screen object: the application-wide mouse pointer (vbDefault, vbHourglass, or
// vbCustom with MouseIcon), the screen's size in twips, and the active form.
class ScreenObject {
public:
    int MousePointer() const;
    void setMousePointer(int pointer);
    const Picture& MouseIcon() const;
    // The cursor shown while MousePointer is vbCustom; its hot spot comes from the cursor file.
    void setMouseIcon(const Picture& icon);

    // The primary screen's size in twips, or the size set for tests.
    float Width() const;
    float Height() const;
    float TwipsPerPixelX() const;
    float TwipsPerPixelY() const;
    // Tests: fixes the screen's size in pixels; 0 and 0 restore the real one.
    void setSizeForTesting(int widthPixels, int heightPixels);

    // The form the runtime last activated, or null.
    Form* ActiveForm() const;
};

extern ScreenObject Screen;

} // namespace platform::forms
