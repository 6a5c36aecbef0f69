#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/server/ModuleLock.h"

#include <vector>

namespace marvik {

// Walks a snapshot of a collection's items. The enumerator a collection makes owns the snapshot;
// each clone shares it and holds a reference to the enumerator it was cloned from, so the items
// live as long as any enumerator over them. Every enumerator has a position of its own and takes
// no lock: the snapshot never changes.
class CQuillonEnumVariant : public platform::com::ComObject<platform::com::IEnumVARIANT> {
public:
    using HRESULT = platform::com::HRESULT;
    using ULONG = platform::com::ULONG;
    using VARIANT = platform::com::VARIANT;

    // Takes the items over, at position 0.
    explicit CQuillonEnumVariant(std::vector<platform::com::Variant> items) noexcept;
    // A clone of `source`, at its position.
    explicit CQuillonEnumVariant(CQuillonEnumVariant* source) noexcept;

    // A new enumerator over `items`, handed out as its IEnumVARIANT in `enumerator`.
    static HRESULT create(
        std::vector<platform::com::Variant> items, platform::com::IUnknown** enumerator) noexcept;

    HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept override;
    HRESULT Skip(ULONG count) noexcept override;
    HRESULT Reset() noexcept override;
    HRESULT Clone(platform::com::IEnumVARIANT** enumerator) noexcept override;

private:
    platform::com::ModuleLock moduleLock_;
    std::vector<platform::com::Variant> owned_; // empty in a clone
    platform::com::ComPtr<CQuillonEnumVariant> source_; // what a clone was made from
    const platform::com::Variant* items_;
    ULONG count_;
    ULONG position_ = 0;
};

} // namespace marvik
