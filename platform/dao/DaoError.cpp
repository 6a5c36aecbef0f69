/*
 * Builds the error by handing number and description to base::Error.
 */
#include "platform/dao/DaoError.h"

namespace platform::dao {

DaoError::DaoError(long number, std::string description)
    : base::Error(number, std::move(description))
{
}

} // namespace platform::dao
