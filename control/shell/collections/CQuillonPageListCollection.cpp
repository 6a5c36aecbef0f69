/*
 * Builds the read-only dispatch table on the first call to table() and hands the same one to later
 * calls.
 */
#include "control/shell/collections/CQuillonPageListCollection.h"

namespace marvik {

using namespace platform::com;

const DispatchTable& CQuillonPageListCollection::table()
{
    static const DispatchTable t("IStringCollectQuillonPro3", IStringCollectQuillonPro3::iid,
        members(true), "A list of strings.");
    return t;
}

} // namespace marvik
