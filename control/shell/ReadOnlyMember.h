#pragma once

#include "platform/com/DispatchTable.h"

#include <utility>

namespace marvik {

// An edit of a collection as its read-only variant lists it when `readOnly` is set: the same name,
// id and parameters, and a call that fails with E_NOTIMPL whatever its arguments.
inline platform::com::DispatchMember readOnlyMember(
    platform::com::DispatchMember member, bool readOnly)
{
    if (readOnly)
        member.thunk = [](void*, platform::com::DispatchArgs&) { return platform::com::E_NOTIMPL; };
    return member;
}

} // namespace marvik
