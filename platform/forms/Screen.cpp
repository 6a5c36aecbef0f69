/*
 * Holds the mouse pointer, its icon and the test size in one process-wide state, so the
 * ScreenObject itself carries no data. Setting the pointer stores the number first and then brings
 * Qt's override cursor in line with it. Sizes are measured in pixels and turned into twips on the
 * way out.
 */
#include "platform/forms/Screen.h"

#include "platform/forms/Constants.h"
#include "platform/forms/FormsRuntime.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform::forms {

ScreenObject Screen;

namespace {

struct ScreenState {
    int pointer = vbDefault;
    // True while a cursor of ours lies on Qt's override stack, so that each set is matched by one
    // restore.
    bool overriding = false;
    Picture icon;
    int testWidth = 0;
    int testHeight = 0;
};

ScreenState& state()
{
    static ScreenState screen;
    return screen;
}

QCursor cursorFor(int pointer)
{
    switch (pointer) {
    case vbHourglass:
        return QCursor(Qt::WaitCursor);
    case 13: // arrow and hourglass
        return QCursor(Qt::BusyCursor);
    case 3:
        return QCursor(Qt::IBeamCursor);
    case 2:
        return QCursor(Qt::CrossCursor);
    case vbCustom:
        // vbCustom without an icon shows the arrow.
        return state().icon.isNull() ? QCursor(Qt::ArrowCursor) : state().icon.cursor();
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

// One override cursor of ours at most, replaced or removed as the pointer changes.
void applyPointer()
{
    ScreenState& screen = state();
    // vbDefault means no override at all, so each widget's own cursor shows again.
    if (screen.pointer == vbDefault) {
        if (screen.overriding)
            QGuiApplication::restoreOverrideCursor();
        screen.overriding = false;
        return;
    }
    if (screen.overriding) {
        // This replaces the top of Qt's stack. A second setOverrideCursor would push another
        // entry, and one restore would no longer bring the default back.
        QGuiApplication::changeOverrideCursor(cursorFor(screen.pointer));
        return;
    }
    QGuiApplication::setOverrideCursor(cursorFor(screen.pointer));
    screen.overriding = true;
}

QSize screenPixels()
{
    const ScreenState& screen = state();
    // Both must be positive: 800 and 0 still give the real screen.
    if (screen.testWidth > 0 && screen.testHeight > 0)
        return QSize(screen.testWidth, screen.testHeight);
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->size() : QSize(800, 600);
}

} // namespace

int ScreenObject::MousePointer() const
{
    return state().pointer;
}

void ScreenObject::setMousePointer(int pointer)
{
    state().pointer = pointer;
    applyPointer();
}

const Picture& ScreenObject::MouseIcon() const
{
    return state().icon;
}

void ScreenObject::setMouseIcon(const Picture& icon)
{
    state().icon = icon;
    // With another pointer the icon is only stored, until setMousePointer(vbCustom) shows it.
    if (state().pointer == vbCustom)
        applyPointer();
}

float ScreenObject::Width() const
{
    return static_cast<float>(screenPixels().width() * TwipsPerPixel);
}

float ScreenObject::Height() const
{
    return static_cast<float>(screenPixels().height() * TwipsPerPixel);
}

float ScreenObject::TwipsPerPixelX() const
{
    return TwipsPerPixel;
}

float ScreenObject::TwipsPerPixelY() const
{
    return TwipsPerPixel;
}

void ScreenObject::setSizeForTesting(int widthPixels, int heightPixels)
{
    state().testWidth = widthPixels;
    state().testHeight = heightPixels;
}

Form* ScreenObject::ActiveForm() const
{
    return FormsRuntime::instance().active;
}

} // namespace platform::forms
