#pragma once

#include <vector>

namespace marvik::testing {

// HTML inputs with the token stream or the reduction sequence they must give (in the forms of
// HtmlTableDriver.h); the mutation test starts from the same inputs.
struct HtmlCase {
    const char* html;
    const char* expected;
};

const std::vector<HtmlCase>& htmlTokenCases();
const std::vector<HtmlCase>& htmlReductionCases();

} // namespace marvik::testing
