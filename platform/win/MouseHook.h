#pragma once

#include <QPoint>

class QWidget;

namespace platform::win {

// One report of the mouse hook: WM_MOUSEMOVE or WM_LBUTTONUP, the pointer on the screen, and the
// widget under it (null over no window of the program). The widget under the pointer is not always
// the one that gets the event: a window holding the capture gets them all.
struct MouseHookEvent {
    unsigned message = 0;
    QPoint screen;
    QWidget* under = nullptr;
};

using MouseHookProc = void (*)(const MouseHookEvent& event);

// A hold on the process-wide mouse hook, an application event filter that reports each mouse move
// and left-button release of the user to every procedure held, once per procedure however many
// hold it. The filter goes in with the first hold and comes out with the last, so the procedure of
// windows that come and go keeps running as long as one of them lives. Reports never keep an event
// from its widget. GUI thread only.
class MouseHook {
public:
    explicit MouseHook(MouseHookProc proc);
    ~MouseHook();
    MouseHook(const MouseHook&) = delete;
    MouseHook& operator=(const MouseHook&) = delete;

    // While quiet the hook reports nothing, for every holder (a view sets it while the user drags
    // a frame border).
    static void setQuiet(bool quiet);
    static bool isQuiet();

private:
    MouseHookProc proc_;
};

} // namespace platform::win
