#pragma once

#include <cstdint>
#include <string>

namespace marvik::testing {

// Text pages of the kind the viewer lays out most: headings, paragraphs with bold, italic, sized
// and linked runs, nested bulleted and numbered lists, centred and right-aligned paragraphs, rules
// and a block of preformatted lines with tabs. The same seed gives the same page. For layout tests
// and the layout benchmark.
struct TextPageShape {
    int sections = 20; // each a heading, paragraphs and a nested list
    int preformattedLines = 100;
};

std::string GenerateTextPage(std::uint32_t seed, const TextPageShape& shape);

} // namespace marvik::testing
