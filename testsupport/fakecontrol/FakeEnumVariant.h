/*
 * Serves a list of variants through IEnumVARIANT, holding the list and a position as its whole
 * state and keeping a ModuleLock for as long as it lives.
 */
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/server/ModuleLock.h"

#include <vector>

namespace testsupport::fake {

using namespace platform::com;

// Walks its own copy of a list of variants.
class FakeEnumVariant : public ComObject<IEnumVARIANT> {
public:
    // The list comes by value and is moved in; the position is 0 unless given.
    explicit FakeEnumVariant(std::vector<Variant> items, ULONG position = 0)
        : items_(std::move(items))
        , position_(position)
    {
    }

    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept override;
    HRESULT Skip(ULONG count) noexcept override;
    HRESULT Reset() noexcept override;
    HRESULT Clone(IEnumVARIANT** enumerator) noexcept override;

private:
    ModuleLock moduleLock_;
    std::vector<Variant> items_;
    ULONG position_;
};

} // namespace testsupport::fake
