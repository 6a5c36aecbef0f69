// ROWS and COLS lists as pages write them, and the sizes they give for a total extent.
#include "control/document/CFrameSizeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace marvik;

TEST(CFrameSizeList, SizesForATotalAsTheListSays)
{
    struct SizeCase {
        const char* text;
        int total;
        std::vector<int> sizes;
    };
    const SizeCase cases[] = {
        // Relative entries share what the fixed ones leave, by weight.
        { "100,*,2*", 700, { 100, 200, 400 } },
        { "25%,120,*", 1000, { 250, 120, 630 } },
        { "3*,*", 400, { 300, 100 } },
        // Without a relative entry the fixed ones are scaled to the total: a pixel may stay
        // uncovered, growing or shrinking; shrinking rounds toward the entries' sizes.
        { "50%,50%", 301, { 150, 150 } },
        { "200,300", 1000, { 400, 600 } },
        { "600,600", 800, { 400, 400 } },
        { "100,100,100", 200, { 67, 67, 67 } },
        // Fixed entries beyond the total leave nothing to the relative ones.
        { "100,*", 50, { 50, 0 } },
        // Blanks, tabs and line ends anywhere change nothing.
        { " 100 ,\t* ,\r\n2 * ", 700, { 100, 200, 400 } },
        { " 50 % ,50%\n", 301, { 150, 150 } },
        // A lone '*', a 0 and anything without a number are relative entries of weight 0, which
        // counts as 1; a weight alone takes the whole extent.
        { "*", 640, { 640 } },
        { "0", 640, { 640 } },
        { "3*", 640, { 640 } },
        { "*,0", 100, { 50, 50 } },
        { "x,50%", 200, { 100, 100 } },
        // No entries: one size, the whole extent.
        { ",", 640, { 640 } },
        { "", 640, { 640 } },
        // A negative number is a relative entry of weight 0, not a fixed size of its own.
        { "-5,5", 100, { 95, 5 } },
        // Fixed entries that all come to 0 split the total evenly, the first a pixel more.
        { "50%,50%", 0, { 0, 0 } },
        { "1%,1%,1%", 50, { 17, 17, 16 } },
        // A total below 0 counts as 0.
        { "25%,*", -10, { 0, 0 } },
        // Numbers in the billions, and beyond, read as the largest int: sums and products stay
        // exact.
        { "2000000000*,1*", 1000, { 999, 0 } },
        { "100,2000000000%", 1000, { 1, 1000 } },
        { "2000000000%,2000000000%,2000000000%", 1000, { 334, 334, 334 } },
        { "99999999999,1", 2147483647, { 2147483647, 1 } },
    };
    for (const SizeCase& row : cases) {
        CFrameSizeList list;
        list.Parse(row.text);
        EXPECT_EQ(list.ComputeSizes(row.total), row.sizes) << row.text << " in " << row.total;
    }
}

TEST(CFrameSizeList, ParsingReplacesTheEntriesAndRemoveAllEmptiesTheList)
{
    CFrameSizeList list;
    EXPECT_TRUE(list.IsEmpty());
    list.Parse("100,200");
    list.Parse("*");
    EXPECT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.ComputeSizes(500), (std::vector<int> { 500 }));
    list.Parse(", ,");
    EXPECT_TRUE(list.IsEmpty());
    list.Parse("1,2");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.ComputeSizes(500), (std::vector<int> { 500 }));
}
