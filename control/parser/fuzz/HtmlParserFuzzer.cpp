// Any bytes through the HTML lexer and parser with the generated tables: a parse ends in an accept
// or a syntax error, never reads outside its input, and the lexer always moves on.
#include "control/parser/tests/HtmlTableDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    if (marvik::testing::htmlTokenCount(html) > size)
        std::abort();
    marvik::testing::htmlReductions(html);
    return 0;
}
