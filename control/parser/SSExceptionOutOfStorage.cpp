/*
 * Builds the out-of-memory error from a fixed message, whose format serves directly as the text.
 */
#include "control/parser/SSExceptionOutOfStorage.h"

#include "control/parser/SSMessage.h"

namespace marvik {

SSExceptionOutOfStorage::SSExceptionOutOfStorage() noexcept
    : SSException(ssmsg::outOfStorage.id, ssmsg::outOfStorage.format)
{
}

} // namespace marvik
