#pragma once

#include "control/load/net/CUrlSource.h"

#include <string>

namespace marvik {

// A page whose text is in memory: inline HTML given with the URL, or a generated wrapper page.
// Detach hands out the whole text, read or not, as the page's content, and leaves nothing to read.
class CMemorySource : public CUrlSource {
public:
    CMemorySource(const CUrl& url, CPageHost* owner, std::string text);

    // Rewinds the text; always succeeds.
    bool Open(bool earlyReturn) override;
    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t ReadableNow() const override;
    std::unique_ptr<CContentBuffer> Detach() override;
    bool IsInMemory() const override { return true; }

protected:
    ~CMemorySource() override = default;

    // Read by the worker only; Detach takes it away.
    std::string m_text;
    std::size_t m_position = 0;
};

} // namespace marvik
