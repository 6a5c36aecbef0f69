#pragma once

#include <random>
#include <string>

namespace marvik::testing {

// One random edit of the kinds that break markup: a byte replaced, a markup character or a
// snippet inserted, a range deleted or doubled, the end cut off. For the mutation tests of the
// parser and of layout.
void MutateHtml(std::string& text, std::mt19937& random);

} // namespace marvik::testing
