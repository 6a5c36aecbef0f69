/*
 * Builds HTML text by appending pieces to a string and reads no picture file. GenerateImagePage
 * passes one random generator through the words, the picture tags and the paragraph breaks, so a
 * draw added or removed anywhere changes everything after it for the same seed.
 * GenerateFloatLinesPage draws nothing and depends only on its arguments.
 */
#include "control/render/tests/ImagePageGenerator.h"

#include <random>

namespace marvik::testing {
namespace {

const char* const Words[]
    = { "monitor", "the", "wound", "site", "for", "redness", "and", "report", "any", "drainage" };

std::string Picture(std::mt19937& random, const char* align)
{
    return std::string("<img src=\"picture") + std::to_string(random() % 4) + ".gif\" width=\""
        + std::to_string(16 + random() % 48) + "\" height=\"" + std::to_string(12 + random() % 36)
        + "\"" + align + ">";
}

} // namespace

std::string GenerateImagePage(std::uint32_t seed, const ImagePageShape& shape)
{
    std::mt19937 random(seed);
    std::string html = "<html><head><title>Pictures</title></head><body><p>";
    const int total = shape.inlineImages + shape.floatingImages;
    // The floats spread evenly among the inline pictures.
    const int every = shape.floatingImages > 0 ? total / shape.floatingImages : total + 1;
    int floats = 0;
    for (int i = 0; i < total; ++i) {
        const int words = 3 + static_cast<int>(random() % 8);
        for (int w = 0; w < words; ++w)
            html += std::string(Words[random() % std::size(Words)]) + " ";
        // With 2 inline and 3 floating pictures, total is 5 and every is 1, so the first three
        // float and the count check keeps the other two inline. Without floats, every is total +
        // 1, a remainder of total never comes up, and the division by zero is avoided.
        const bool floating = floats < shape.floatingImages && i % every == every - 1;
        if (floating)
            html += Picture(random, ++floats % 2 ? " align=\"left\"" : " align=\"right\"");
        else
            html += Picture(random, "");
        html += " ";
        if (random() % 12 == 0)
            html += "</p><p>";
    }
    return html + "</p></body></html>";
}

std::string GenerateFloatLinesPage(int lines, int lineHeight)
{
    const std::string size = std::to_string(lineHeight);
    const std::string picture
        = "<img src=\"mark.gif\" align=\"left\" width=\"" + size + "\" height=\"" + size + "\">";
    std::string html;
    html.reserve(static_cast<std::size_t>(lines) * 90);
    for (int i = 0; i < lines; ++i)
        html += picture + "line " + std::to_string(i) + " of the page<br>\n";
    return html;
}

} // namespace marvik::testing
