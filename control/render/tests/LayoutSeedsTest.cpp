// The layout fuzzers' seeds through their checks in the ordinary build (under AddressSanitizer
// and UndefinedBehaviorSanitizer): text, lists, rules, pictures, floats, fields and tables, among
// them the pages the fuzzers once found faults with; and the same pages paginated and printed, and
// hit-tested, searched and selected. A failed check aborts the test.
#include "control/render/fuzz/FlowLayoutInput.h"
#include "control/render/fuzz/ObjectLayoutInput.h"
#include "control/render/fuzz/PrintInput.h"
#include "control/render/fuzz/SelectionInput.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

template <typename LayOut> int LayOutSeeds(const char* folder, LayOut layOut)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PICTURE_DECODE_CORPUS) / folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes { std::istreambuf_iterator<char>(in),
            std::istreambuf_iterator<char>() };
        SCOPED_TRACE(entry.path().filename().string());
        layOut(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ++seeds;
    }
    return seeds;
}

TEST(LayoutSeeds, EverySeedLaysOutWithinItsChecks)
{
    EXPECT_GT(LayOutSeeds("flow-layout", marvik::fuzz::LayOutFlowInput), 0);
    EXPECT_GT(LayOutSeeds("object-layout", marvik::fuzz::LayOutObjectInput), 0);
    EXPECT_GT(LayOutSeeds("print", marvik::fuzz::PrintInput), 0);
    EXPECT_GT(LayOutSeeds("selection", marvik::fuzz::SelectInput), 0);
}

} // namespace
