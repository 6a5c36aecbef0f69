#pragma once

#include "control/shell/collections/CQuillonStringCollection.h"

namespace marvik {

// The string collection that the members listing pages, object URLs and frame URLs return: the
// same dispinterface, read-only through automation (Add, Remove, RemoveAll and the Item put fail
// with E_NOTIMPL). The control fills it by calling the members directly.
class CQuillonPageListCollection : public CQuillonStringCollection {
public:
    static const platform::com::DispatchTable& table();

protected:
    const platform::com::DispatchTable& dispatchTable() const noexcept override { return table(); }
};

} // namespace marvik
