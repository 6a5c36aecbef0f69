#pragma once

#include <cstdint>
#include <string>

namespace marvik::testing {

// Pages of text with pictures for layout benchmarks and tests: paragraphs of words with inline
// pictures among them and floating ones at the left and right margins by turns. Every picture has
// WIDTH and HEIGHT (16 to 63 wide, 12 to 47 high), so no layout needs the picture itself; the
// pictures' URLs are "picture0.gif" to "picture3.gif". The same seed gives the same page.
struct ImagePageShape {
    int inlineImages = 100;
    int floatingImages = 10;
};

std::string GenerateImagePage(std::uint32_t seed, const ImagePageShape& shape);

// A page of the lines, each starting with a picture floating at the left as tall as the line and
// as wide as the height, then a few words and a BR.
std::string GenerateFloatLinesPage(int lines, int lineHeight);

} // namespace marvik::testing
