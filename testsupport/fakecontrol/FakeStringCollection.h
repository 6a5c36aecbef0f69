#pragma once

#include "platform/com/DispatchObject.h"
#include "platform/com/server/ModuleLock.h"
#include "testsupport/fakecontrol/IFakeStringCollection.h"

#include <string>
#include <vector>

namespace testsupport::fake {

// A copy of a list of texts, handed out as a collection whose enumerator walks its own copy.
class FakeStringCollection : public DispatchObject<IFakeStringCollection> {
public:
    explicit FakeStringCollection(std::vector<std::u16string> items)
        : items_(std::move(items))
    {
    }

    static const DispatchTable& table();

    HRESULT get_Count(LONG* count) noexcept override;
    HRESULT get_Item(LONG index, BSTR* item) noexcept override;
    HRESULT get__NewEnum(IUnknown** enumerator) noexcept override;

protected:
    const DispatchTable& dispatchTable() const noexcept override { return table(); }

private:
    ModuleLock moduleLock_;
    std::vector<std::u16string> items_;
};

} // namespace testsupport::fake
