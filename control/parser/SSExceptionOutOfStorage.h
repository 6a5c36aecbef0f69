#pragma once

#include "control/parser/SSException.h"

namespace marvik {

// Thrown when the heap refuses a block, also while another error is being raised; building it
// needs no memory.
class SSExceptionOutOfStorage : public SSException {
public:
    SSExceptionOutOfStorage() noexcept;
};

} // namespace marvik
