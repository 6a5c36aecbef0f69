/*
 * Checks reading a leading decimal number from text: white space and a sign are accepted, and
 * reading ends at the first other character.
 */
#include "platform/base/NumberText.h"

#include <gtest/gtest.h>

using platform::base::readCNumber;

TEST(NumberText, ReadsAsTheCLibraryWithSaturation)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // One past either end, 2147483648 or -2147483649, gives that end instead of wrapping round.
    const Case cases[] = {
        {"42", 42},
        {" \t\n\v\f\r-17xyz", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"- 5", 0},
        {"12.9", 12},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"\xA0" "5", 0}, // a no-break space is not C white space
    };
    for (const Case& c : cases)
        EXPECT_EQ(readCNumber(c.text), c.value) << c.text;
}
