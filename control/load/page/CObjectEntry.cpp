/*
 * Passes the given use of the object on to the watch, which keeps it.
 */
#include "control/load/page/CObjectEntry.h"

#include <utility>

namespace marvik {

CObjectEntry::CObjectEntry(EmbeddedObjectPtr object)
    : m_watch(std::move(object))
{
}

} // namespace marvik
