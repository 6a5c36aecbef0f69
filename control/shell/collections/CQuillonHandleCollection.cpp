/*
 * Gives the collection a separate dispatch table, built once from the inherited rows with the
 * read-only flag set.
 */
#include "control/shell/collections/CQuillonHandleCollection.h"

namespace marvik {

using namespace platform::com;

const DispatchTable& CQuillonHandleCollection::table()
{
    static const DispatchTable t("IDWordCollectQuillonPro3", IDWordCollectQuillonPro3::iid,
        members(true), "A list of longwords.");
    return t;
}

} // namespace marvik
