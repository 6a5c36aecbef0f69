#pragma once

#include "control/load/CEmbeddedObject.h"

namespace marvik {

// One embedded object of a page: what the object manager answered for it when the entry was made
// (the object, or a placeholder picture while it loads or once it failed), with a reference, and
// what the page last saw of that: its load state, decode percentage and screen size, so that the
// page notices when they change between two looks.
//
// Window thread only.
class CObjectEntry {
public:
    explicit CObjectEntry(EmbeddedObjectPtr object);

    CEmbeddedObject* GetObject() const { return m_object.get(); }

    // Stores the picture's screen size (0 x 0 without a picture) and gives the one stored before;
    // true when they differ.
    bool SizeChanged(int& previousWidth, int& previousHeight);
    // Stores the object's load state and its picture's decode percentage (0 without a picture);
    // true when either differs from before.
    bool ProgressChanged();
    // Loading or done (state 2 or 3) with a stored size of some area; notes in the changed flag
    // whether that differs from the last answer.
    bool IsShowable();
    bool HasChanged() const { return m_changed; }

private:
    EmbeddedObjectPtr m_object;
    int m_state = 0;
    int m_percent = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_showable = false;
    bool m_changed = true;
};

} // namespace marvik
