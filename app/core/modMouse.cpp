/*
 * Moves the pointer and clicks by sending mouse input. Absolute input positions run from 0 to
 * 65535 across the screen whatever its resolution, so pixels are scaled first, using a screen size
 * read anew for each conversion. MouseClick takes no position and acts where the pointer stands,
 * so a move has to come before it.
 */
#include "app/core/modMouse.h"

#include "platform/base/Error.h"
#include "platform/com/WindowHandles.h"
#include "platform/forms/MouseInput.h"
#include "platform/forms/Screen.h"

#include <QWidget>

#include <cmath>
#include <limits>

namespace velmora {

using namespace platform::forms;

namespace {

// The single-precision extent is exact for every screen size, so double precision gives the same
// results; rint rounds halves to even.
int toAbsolute(int pixel, int extent)
{
    // On a screen 1920 wide, pixel 960 gives 32767.5, which rounds to the even 32768.
    const double value = std::rint(65535.0 / static_cast<float>(extent) * pixel);
    // Written as a negated comparison so that NaN, which pixel 0 on an extent of 0 produces, is
    // refused along with values too large for int.
    if (!(std::abs(value) <= std::numeric_limits<int>::max()))
        throw platform::base::Error(6, "Overflow");
    return static_cast<int>(value);
}

int halfway(int from, int to)
{
    // A middle on a half pixel goes to the even neighbour: 0 and 5 give 2, 0 and 7 give 4.
    return static_cast<int>(std::rint((to - from) / 2.0 + from));
}

} // namespace

void GetScreenSize(int& width, int& height)
{
    width = static_cast<int>(std::lround(Screen.Width() / Screen.TwipsPerPixelX()));
    height = static_cast<int>(std::lround(Screen.Height() / Screen.TwipsPerPixelY()));
}

int PixelToMouseX(int x)
{
    int width = 0, height = 0;
    GetScreenSize(width, height);
    return toAbsolute(x, width);
}

int PixelToMouseY(int y)
{
    int width = 0, height = 0;
    GetScreenSize(width, height);
    return toAbsolute(y, height);
}

void MoveMouseTo(int x, int y)
{
    SendMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, PixelToMouseX(x), PixelToMouseY(y));
}

bool MoveMouseToWindow(platform::com::OLE_HANDLE windowHandle)
{
    int width = 0, height = 0;
    GetScreenSize(width, height);
    QWidget* window = platform::com::widgetFromHandle(windowHandle);
    if (!window)
        return false;
    // The window's rectangle in screen pixels, right and bottom exclusive.
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    const int x = halfway(topLeft.x(), topLeft.x() + window->width());
    const int y = halfway(topLeft.y(), topLeft.y() + window->height());
    // A window whose centre lies off the screen gets false, and the pointer stays where it was.
    if (x < 0 || x > width || y < 0 || y > height)
        return false;
    MoveMouseTo(x, y);
    return true;
}

bool MouseClick(int button)
{
    unsigned flags = 0;
    switch (button) {
    case 0:
        flags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP;
        break;
    case 1:
        flags = MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP;
        break;
    case 2:
        flags = MOUSEEVENTF_MIDDLEDOWN | MOUSEEVENTF_MIDDLEUP;
        break;
    default:
        return false;
    }
    // Press and release go out in one call; without the move flag the zeros do not shift the
    // pointer.
    SendMouseInput(flags, 0, 0);
    return true;
}

} // namespace velmora
