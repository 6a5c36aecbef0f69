#pragma once

class QCursor;

// The cursors the viewer shows: the system's standard shapes, the module's own cursor resources,
// and the wait cursor. Cursors handed over by handle are platform/com/CursorHandles.h. A window
// shows a cursor with QWidget::setCursor. GUI thread only.
namespace platform::win {

enum class StandardCursor { Arrow, SizeNS, SizeWE, Wait };

QCursor standardCursor(StandardCursor shape);

// The module's cursor resources by id: 288 over a link, 289 over a link while a page loads, 308
// elsewhere while a page loads. Made on first use and kept for the process, so that every window
// shares one and none may destroy it; null for other ids.
const QCursor* resourceCursor(int id);

// Shows the wait cursor over every window of the program for the life of the object.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace platform::win
