// The response fuzzer's seeds, and many random edits of them, through the fuzzer's checks in the
// ordinary build (and under AddressSanitizer in the sanitized one).
#include "control/load/fuzz/HttpResponseChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(HTTP_RESPONSE_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return seeds;
}

// One random edit of the kinds that upset a head reader: a byte replaced, a line end, blank or
// field inserted, a range deleted or doubled, a line repeated until the head nears its bound, the
// end cut off.
void Mutate(std::string& text, std::mt19937& random)
{
    static const char* const snippets[] = { "\r", "\n", "\r\n", " ", "\t", ":", "<", "<a", "\"",
        "HTTP/", "\r\n\r\n", "\r\nSet-Cookie: x=1; domain=", "\r\nContent-Type: text/plain",
        "\r\nContent-Length: 99999999999", "\r\nRefresh: -5; URL=", "\r\n  continued" };
    const auto at = [&](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size)(random);
    };
    const std::size_t pos = at(text.size());
    switch (random() % 7) {
    case 0:
        if (pos < text.size())
            text[pos] = static_cast<char>(random() & 0xFF);
        break;
    case 1:
    case 2:
        text.insert(pos, snippets[random() % std::size(snippets)]);
        break;
    case 3:
        text.erase(pos, at(16));
        break;
    case 4:
        text.insert(pos, text.substr(pos, at(64)));
        break;
    case 5: {
        const std::string line = "\r\nX-Fill: " + std::string(at(2000), 'f');
        for (std::size_t n = at(70000) / (line.size() + 1); n > 0; --n)
            text.insert(pos, line);
        break;
    }
    default:
        text.resize(pos);
    }
}

TEST(HttpResponseMutation, SeedsAndTheirEditsKeepTheReaderWithinItsBounds)
{
    const std::vector<std::string> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds)
        EXPECT_EQ(marvik::fuzz::CheckHttpResponse(seed), "") << seed;
    std::mt19937 random(53);
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[round % seeds.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            Mutate(text, random);
        ASSERT_EQ(marvik::fuzz::CheckHttpResponse(text), "") << text;
    }
}

} // namespace
