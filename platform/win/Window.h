#pragma once

#include "platform/base/Rect.h"
#include "platform/com/ComTypes.h"

#include <QRegion>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

namespace platform::win {

class Dc;
class Mailbox;
class PrivateEvent;

enum class WindowKind {
    Child,
    // Frameless, above other windows, owned by its parent, shown without taking the focus, and
    // placed in screen coordinates.
    Popup,
};

// A window of the viewer: a QWidget with what the viewer's window classes expect of a window, a
// 32-bit handle from construction (platform::com::windowHandle), a control id, timers by id, a
// mailbox for private messages, the platform's order of destruction, and handlers in place of the
// messages a window procedure dispatches. Window classes derive from it and override the on...
// handlers.
//
// What QWidget does already is used as it stands: show(), hide(), isVisible(), setEnabled(),
// isEnabled(), window() (the top-level ancestor), setFocus(), hasFocus().
//
// Windows are opaque: a paint covers the whole region to paint, erasing it first when asked to
// (see invalidate), so moves and pixel scrolls keep the pixels already shown.
//
// Destroy a window with destroyWindow(). Deleting one directly (or with a parent that is not a
// Window) closes its mailbox and drops its handles, but runs no destroy handler.
//
// GUI thread only, except the mailbox, which any thread may post to.
class Window : public QWidget {
public:
    // A top-level window without a parent, else a child window or a pop-up owned by parent; hidden,
    // empty, control id 0.
    explicit Window(QWidget* parent = nullptr, WindowKind kind = WindowKind::Child);
    // A child window of parent with a control id, at rect in the parent's client coordinates.
    Window(QWidget* parent, int controlId, const base::Rect& rect, bool visible);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    com::OLE_HANDLE handle() const { return handle_; }
    // The window behind a handle; null for unknown handles and for widgets that are no Window
    // (platform::com::widgetFromHandle finds those).
    static Window* fromHandle(com::OLE_HANDLE handle);

    int controlId() const;
    void setControlId(int id);
    // The first direct child window or control with that id, else null.
    QWidget* childById(int id) const;
    // Makes this window a child of parent, at the same position in its new parent's client area,
    // shown or hidden as before.
    void setParentWindow(QWidget* parent);

    base::Rect clientRect() const;
    // In the parent's client coordinates; on the screen for top-level windows and pop-ups.
    base::Rect rectInParent() const;
    // Moves and sizes the window (a rectangle of negative size makes it empty). With repaint the
    // whole client area is invalidated with erase; without, a pure move keeps the pixels shown.
    void moveWindow(const base::Rect& rect, bool repaint = true);

    // Marks the client area, or a rectangle of it, for repainting. A paint runs onEraseBackground
    // before onPaint when any part of its region was invalidated with erase or by the system
    // (shown, resized, uncovered by a scroll), and only onPaint when it was all invalidated without
    // erase.
    void invalidate(bool erase = true);
    void invalidate(const base::Rect& rect, bool erase = true);
    // Runs the pending repaint (of every window that shares this one's top-level window) before it
    // returns; nothing when none is pending or the window is not visible.
    void updateNow();
    // Moves the pixels shown in rect (cut to the client area) by dx, dy. Child windows stay where
    // they are. The uncovered part is invalidated and its bounding rectangle returned (all of the
    // rectangle when the distance is as long as it); an empty rectangle when nothing moves.
    base::Rect scrollPixels(int dx, int dy, const base::Rect& rect);

    // True when the keyboard focus is on this window or on a window inside it.
    bool containsFocus() const;

    // With this on, every key goes to onKeyDown and onKeyUp and stays with the window: Tab and
    // Shift+Tab do not move the focus, and Tab, Enter and the page and arrow keys are not taken by
    // the shortcuts of the windows around it. Off (the default), Tab and Shift+Tab move the focus
    // as in a dialog, and keys go on to the parent after the handler.
    void setWantsAllKeys(bool on) { wantsAllKeys_ = on; }
    bool wantsAllKeys() const { return wantsAllKeys_; }
    // Files dropped on the window reach onDropFiles.
    void setAcceptsDroppedFiles(bool on) { setAcceptDrops(on); }
    // A context with the window's fonts, metrics and capabilities for measuring outside paint
    // events; it draws nothing.
    std::unique_ptr<Dc> measuringDc() const;

    // Starts the timer with that id, or restarts it with the new period when it runs already.
    // onTimer(id) runs on the GUI thread each period. False when no timer could be made.
    bool setTimer(unsigned id, int milliseconds);
    // False when no timer with that id runs.
    bool stopTimer(unsigned id);

    std::shared_ptr<Mailbox> mailbox() const { return mailbox_; }

    // Runs the destroy handlers of this window and then of the windows inside it, parent before
    // children (each handler stops the window's timers and closes its mailbox after it returns);
    // then removes the handles of the window and of every widget inside it; then deletes the window
    // with its children. When called while one of these windows is handling an event, the window
    // is hidden and deleted once control is back in the event loop.
    void destroyWindow();
    bool isBeingDestroyed() const { return destroying_; }

protected:
    virtual void onDestroy() { }
    virtual void onTimer(unsigned id) { (void)id; }
    virtual void onSize(int width, int height)
    {
        (void)width;
        (void)height;
    }
    // The event and its payload are deleted after the handler returns unless it took the payload.
    virtual void onMessage(PrivateEvent& event) { (void)event; }
    // Both get a context over the window, clipped to the region to paint, whose clip box is
    // update, the bounding rectangle of that region. The erase handler fills it with the window's
    // background colour by default.
    virtual void onEraseBackground(Dc& dc, const base::Rect& update);
    virtual void onPaint(Dc& dc, const base::Rect& update)
    {
        (void)dc;
        (void)update;
    }
    // Mouse input: message is WM_MOUSEMOVE or one of the button messages, flags the MK flags after
    // the event (a button that goes up is no longer held), x and y in client coordinates (outside
    // the client area while the window holds the capture). A double click is one more press.
    // Mouse messages posted to the mailbox arrive here too. Mouse input stays with the window.
    virtual void onMouse(unsigned message, unsigned flags, int x, int y)
    {
        (void)message;
        (void)flags;
        (void)x;
        (void)y;
    }
    // A left-button press of the user in a child window below this one, however deep, before that
    // window has it; x and y in this window's client coordinates.
    virtual void onParentNotify(int x, int y)
    {
        (void)x;
        (void)y;
    }
    // Keys by virtual-key code, with the Shift code (SHIFT_MASK, CTRL_MASK, ALT_MASK) of the
    // event; a key held down repeats onKeyDown. Keys without a code reach neither.
    virtual void onKeyDown(int virtualKey, int shift)
    {
        (void)virtualKey;
        (void)shift;
    }
    virtual void onKeyUp(int virtualKey, int shift)
    {
        (void)virtualKey;
        (void)shift;
    }
    // The first local file of a drop, whole, as the file system's bytes (QFile::encodeName): a
    // path is no text of the page's code page, and a long one is not cut.
    virtual void onDropFiles(const std::string& path) { (void)path; }

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class ParentNotifier;

    bool dispatchInput(QEvent* event);
    static void runDestroyHandlers(QWidget* widget);
    static void dropHandles(QWidget* root);
    static bool handlingEvents(QWidget* root);
    void stopAllTimers();

    com::OLE_HANDLE handle_ = 0;
    std::shared_ptr<Mailbox> mailbox_;
    std::map<unsigned, int> timers_; // our id -> Qt's timer id
    QRegion invalidated_; // by invalidate since the last paint
    QRegion eraseAsked_; // the part of it invalidated with erase
    int handlingDepth_ = 0;
    bool destroying_ = false;
    bool wantsAllKeys_ = false;
};

} // namespace platform::win
