#pragma once

#include "control/shell/collections/CQuillonDWordCollection.h"

namespace marvik {

// The longword collection that the member listing frame object handles returns: the same
// dispinterface, read-only through automation (Add, Remove, RemoveAll and the Item put fail with
// E_NOTIMPL). The control fills it by calling the members directly.
class CQuillonHandleCollection : public CQuillonDWordCollection {
public:
    static const platform::com::DispatchTable& table();

protected:
    const platform::com::DispatchTable& dispatchTable() const noexcept override { return table(); }
};

} // namespace marvik
