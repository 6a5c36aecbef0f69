#pragma once

#include "control/load/net/CUrlSource.h"

#include <memory>

namespace marvik {

// A page's stored content read again: the source takes the buffer over as its own content and
// reads it from the start, under its lock, so that the window thread may look at the same buffer
// meanwhile. Nothing is appended; Detach gives the buffer back.
class CBufferSource : public CUrlSource {
public:
    CBufferSource(const CUrl& url, CPageHost* owner, std::unique_ptr<CContentBuffer> content);

    // Rewinds the content; fails once it was detached.
    bool Open(bool earlyReturn) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    bool IsInMemory() const override { return true; }

protected:
    ~CBufferSource() override = default;
};

} // namespace marvik
