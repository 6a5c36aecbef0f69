#pragma once

#include "control/shell/QuillonIds.h"

namespace marvik {

// A list of strings, late bound only: its members are those of the collection's member table
// (Count, Add, Find, Remove, RemoveAll, Item, _NewEnum), reached through IDispatch.
class IStringCollectQuillonPro3 : public platform::com::IDispatch {
public:
    using Base = platform::com::IDispatch;
    static constexpr IID iid = IID_IStringCollectQuillonPro3;

protected:
    ~IStringCollectQuillonPro3() = default;
};

} // namespace marvik
