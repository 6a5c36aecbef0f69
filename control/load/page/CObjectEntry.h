#pragma once

#include "control/load/page/CImageWatch.h"

namespace marvik {

// One embedded object of a page: the object the manager keeps for the URL, shared with every page
// that names it, watched with a use of it, so that the page notices when its load ends and when its
// size, load state or decode progress change between two looks. The use keeps the object in the
// manager's cache for as long as the page has the entry: a failed picture stays failed rather than
// being dropped and fetched again.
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
