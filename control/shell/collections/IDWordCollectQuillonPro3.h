#pragma once

#include "control/shell/QuillonIds.h"

namespace marvik {

// A list of 32-bit values, late bound only: its members are those of the collection's member table
// (Count, Add, Find, Remove, RemoveAll, Item, _NewEnum), reached through IDispatch.
class IDWordCollectQuillonPro3 : public platform::com::IDispatch {
public:
    using Base = platform::com::IDispatch;
    static constexpr IID iid = IID_IDWordCollectQuillonPro3;

protected:
    ~IDWordCollectQuillonPro3() = default;
};

} // namespace marvik
