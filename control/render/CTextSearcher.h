#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

// Finds one byte string in others in linear time (Knuth, Morris and Pratt), forwards or from the
// end backwards, skipping to the next byte that may begin a match with memchr. The caller folds
// the case of both sides when it wants to.
class CTextSearcher {
public:
    explicit CTextSearcher(std::string_view pattern);

    // Where the first (last) occurrence in text begins; npos for none or an empty pattern.
    std::size_t FindFirst(std::string_view text) const;
    std::size_t FindLast(std::string_view text) const;

    static constexpr std::size_t npos = std::string_view::npos;

private:
    static std::vector<int> Borders(std::string_view pattern);

    std::string m_pattern;
    std::string m_reversed;
    std::vector<int> m_borders;
    std::vector<int> m_reversedBorders;
};

} // namespace marvik
