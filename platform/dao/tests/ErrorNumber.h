#pragma once

#include "platform/dao/DaoError.h"

#include <functional>

namespace platform::dao {

// The number of the DaoError that action throws, or 0 when it throws none.
inline long errorNumber(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DaoError& e) {
        return e.number();
    }
    return 0;
}

} // namespace platform::dao
