#pragma once

#include "platform/base/WinKeys.h"

// The forms runtime's named constants, with the values the program's code and its stored data use.
namespace platform::forms {

// Show
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

// QueryUnload's UnloadMode
inline constexpr int vbFormControlMenu = 0; // the user's close box or system menu
inline constexpr int vbFormCode = 1; // Unload called by the program
inline constexpr int vbAppWindows = 2; // the session ends

// MsgBox styles (buttons + icon + default button) and results
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Mouse pointers
inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;
inline constexpr int vbCustom = 99;

// Form BorderStyle
inline constexpr int vbBSNone = 0;
inline constexpr int vbSizable = 2;
inline constexpr int vbFixedDialog = 3;

// Scale modes
inline constexpr int vbTwips = 1;
inline constexpr int vbPixels = 3;
inline constexpr int TwipsPerPixel = 15;

// Shift state and mouse buttons of key and mouse events
inline constexpr int vbShiftMask = base::SHIFT_MASK;
inline constexpr int vbCtrlMask = base::CTRL_MASK;
inline constexpr int vbAltMask = base::ALT_MASK;
inline constexpr int vbLeftButton = base::LEFT_BUTTON;
inline constexpr int vbRightButton = base::RIGHT_BUTTON;
inline constexpr int vbMiddleButton = base::MIDDLE_BUTTON;

// CheckBox values
inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

// Label alignment
inline constexpr int vbLeftJustify = 0;
inline constexpr int vbRightJustify = 1;
inline constexpr int vbCenter = 2;

// Key codes of KeyDown and KeyUp (Windows virtual keys)
inline constexpr int vbKeyBack = base::VK_BACK;
inline constexpr int vbKeyTab = base::VK_TAB;
inline constexpr int vbKeyReturn = base::VK_RETURN;
inline constexpr int vbKeyShift = base::VK_SHIFT;
inline constexpr int vbKeyControl = base::VK_CONTROL;
inline constexpr int vbKeyMenu = base::VK_MENU; // Alt
inline constexpr int vbKeyEscape = base::VK_ESCAPE;
inline constexpr int vbKeySpace = base::VK_SPACE;
inline constexpr int vbKeyPageUp = base::VK_PRIOR;
inline constexpr int vbKeyPageDown = base::VK_NEXT;
inline constexpr int vbKeyEnd = base::VK_END;
inline constexpr int vbKeyHome = base::VK_HOME;
inline constexpr int vbKeyLeft = base::VK_LEFT;
inline constexpr int vbKeyUp = base::VK_UP;
inline constexpr int vbKeyRight = base::VK_RIGHT;
inline constexpr int vbKeyDown = base::VK_DOWN;
inline constexpr int vbKeyInsert = base::VK_INSERT;
inline constexpr int vbKeyDelete = base::VK_DELETE;
inline constexpr int vbKey0 = base::VK_0; // main keyboard digits 48-57
inline constexpr int vbKeyA = base::VK_A; // letters 65-90
inline constexpr int vbKeyNumpad0 = base::VK_NUMPAD0; // keypad digits 96-105
inline constexpr int vbKeyF1 = base::VK_F1; // F1-F12 112-123

} // namespace platform::forms
