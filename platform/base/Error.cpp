/*
 * Composes the text in the base class before description is moved into its member, so both stay
 * whole.
 */
#include "platform/base/Error.h"

namespace platform::base {

Error::Error(long number, std::string description)
    : std::runtime_error("Error: " + std::to_string(number) + ", " + description),
      number_(number),
      description_(std::move(description))
{
}

std::string Error::message() const
{
    return what();
}

} // namespace platform::base
