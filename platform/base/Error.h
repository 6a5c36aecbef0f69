#pragma once

#include <stdexcept>
#include <string>

namespace platform::base {

// An error with a number and a description, reported to the user as "Error: n, description".
// The data layer's and the forms runtime's errors derive from it.
class Error : public std::runtime_error {
public:
    Error(long number, std::string description);

    long number() const { return number_; }
    const std::string& description() const { return description_; }
    // "Error: " + number + ", " + description.
    std::string message() const;

private:
    long number_;
    std::string description_;
};

} // namespace platform::base
