// Statement texts and like patterns through the hand-written Jet dialect code: the rewrite and the
// matcher must fail only with DaoError, and neither may read outside its input.
#include "platform/dao/DaoError.h"
#include "platform/dao/JetDialect.h"
#include "platform/dao/JetLike.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    try {
        platform::dao::JetDialect::toSqlite(input);
    } catch (const platform::dao::DaoError&) {
    }
    const size_t split = input.find('\n');
    if (split == std::string_view::npos)
        return 0;
    try {
        platform::dao::JetLike::matches(input.substr(split + 1), input.substr(0, split));
    } catch (const platform::dao::DaoError&) {
    }
    return 0;
}
