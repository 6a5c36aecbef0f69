#pragma once

#include "control/load/net/CMemorySource.h"

namespace marvik {

// An internal page: "Quillon://Internal/<n>" reads the compiled-in resource "HTMLPAGE" <n>. A
// missing or empty resource gives a source that never opens.
class CResourceSource : public CMemorySource {
public:
    CResourceSource(const CUrl& url, CPageHost* owner);

    bool Open(bool earlyReturn) override;

protected:
    ~CResourceSource() override = default;

private:
    bool m_found;
};

} // namespace marvik
