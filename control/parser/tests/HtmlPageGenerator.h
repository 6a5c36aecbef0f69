#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace marvik::testing {

// Plausible pages of the kind the control shows (headings, paragraphs with inline styles, links,
// lists, tables, forms, images, comments, character references), for the mutation test, the
// fuzzer's seeds and the benchmark. The same seed gives the same pages.
class HtmlPageGenerator {
public:
    explicit HtmlPageGenerator(std::uint32_t seed)
        : random_(seed)
    {
    }

    // A whole page of about the given size in bytes.
    std::string page(std::size_t approximateSize);

private:
    std::size_t pick(std::size_t count);
    std::string words(std::size_t count);
    std::string paragraph();
    std::string table();
    std::string form();
    std::string list();
    std::string block();

    std::mt19937 random_;
};

} // namespace marvik::testing
