#pragma once

#include "control/load/CUrlSource.h"

namespace marvik {

// Stands in for the HTTP source, which is not available yet: it never opens and delivers nothing
// but bytes put back, so every http load fails as a failed connection would.
class CHttpSourceNotAvailable : public CUrlSource {
public:
    using CUrlSource::CUrlSource;

    bool Open(bool earlyReturn) override;
    std::size_t Read(void* buffer, std::size_t count) override;

protected:
    ~CHttpSourceNotAvailable() override = default;
};

} // namespace marvik
