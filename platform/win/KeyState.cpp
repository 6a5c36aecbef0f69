/*
 * Translates the keyboard modifiers Qt currently reports into the Shift code.
 */
#include "platform/win/KeyState.h"

#include "platform/base/WinKeys.h"

#include <QGuiApplication>

namespace platform::win {

int modifierKeysDown()
{
    return base::shiftState(QGuiApplication::keyboardModifiers());
}

} // namespace platform::win
