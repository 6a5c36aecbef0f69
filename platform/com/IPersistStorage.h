#pragma once

#include "platform/com/IPersist.h"

namespace platform::com {

class IStorage;

// An object that keeps its state in a storage its container hands it.
class IPersistStorage : public IPersist {
public:
    using Base = IPersist;
    static constexpr IID iid { 0x0000010A, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    virtual HRESULT IsDirty() noexcept = 0;
    virtual HRESULT InitNew(IStorage* storage) noexcept = 0;
    virtual HRESULT Load(IStorage* storage) noexcept = 0;
    virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) noexcept = 0;
    virtual HRESULT SaveCompleted(IStorage* storage) noexcept = 0;
    virtual HRESULT HandsOffStorage() noexcept = 0;

protected:
    ~IPersistStorage() = default;
};

} // namespace platform::com
