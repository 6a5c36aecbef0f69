#pragma once

#include "control/load/CImageWatch.h"

namespace marvik {

// One embedded object of a page: what the object manager answered for it when the entry was made
// (the object, or a placeholder picture while it loads or once it failed), watched with a use of
// it, so that the page notices when its size, load state or decode progress change between two
// looks.
//
// Window thread only.
class CObjectEntry {
public:
    explicit CObjectEntry(EmbeddedObjectPtr object);

    CEmbeddedObject* GetObject() const { return m_watch.GetObject(); }
    CImageWatch& GetWatch() { return m_watch; }

private:
    CImageWatch m_watch;
};

} // namespace marvik
