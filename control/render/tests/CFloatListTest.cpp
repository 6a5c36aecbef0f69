// The floats of one side: how they stack, how far they reach, where a clear moves y; and that the
// scans that leave out the floats a pass has passed answer as a scan over every float does.
#include "control/render/CFloatList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace marvik;

namespace {

// Every float, scanned every time: the answers CFloatList must keep while it skips floats.
class EveryFloat {
public:
    void AddFloat(int width, int top, int bottom)
    {
        const int extent = width + GetMaxExtent(top, bottom);
        floats.push_back({ extent, top, bottom });
    }
    int GetMaxExtent(int top, int bottom) const
    {
        int extent = 0;
        for (const Float& f : floats) {
            if (top < f.bottom && bottom >= f.top)
                extent = std::max(extent, f.extent);
        }
        return extent;
    }
    int GetClearY(int y) const
    {
        const int extent = GetMaxExtent(y, y);
        for (const Float& f : floats) {
            if (f.top <= y && y < f.bottom && f.extent == extent)
                y = f.bottom;
        }
        return y;
    }

private:
    struct Float {
        int extent, top, bottom;
    };
    std::vector<Float> floats;
};

} // namespace

// A 100 wide from 0 to 50, B 50 wide from 20 to 80 (beside A: extent 150), C 30 wide from 80 to
// 100 (B ends where C starts: not beside it), D and E 40 wide one below the other from 200.
TEST(CFloatList, FloatsStackReachAndClear)
{
    CFloatList floats;
    floats.AddFloat(100, 0, 50);
    floats.AddFloat(50, 20, 80);
    floats.AddFloat(30, 80, 100);
    floats.AddFloat(40, 200, 250);
    floats.AddFloat(40, 250, 300);
    EXPECT_EQ(floats.GetMaxExtent(30, 40), 150) << "B stacked beside A";
    EXPECT_EQ(floats.GetMaxExtent(85, 95), 30) << "C placed beside nothing";
    EXPECT_EQ(floats.GetMaxExtent(255, 260), 40) << "nor E";

    struct Span {
        int top, bottom, extent;
    };
    const Span spans[] = {
        { 0, 0, 100 }, // touches A's top
        { 50, 60, 150 }, // starts at A's bottom: B only
        { 60, 80, 150 }, // ends at C's top: C counts, B is wider
        { 80, 90, 30 }, // starts at B's bottom
        { 100, 100, 0 }, // at C's bottom: misses
        { 120, 190, 0 }, // between
        { 150, 260, 40 }, // D and E, neither beside the other: E starts at D's bottom
    };
    for (const Span& span : spans)
        EXPECT_EQ(floats.GetMaxExtent(span.top, span.bottom), span.extent)
            << span.top << ".." << span.bottom;

    const int clears[][2] = {
        { 10, 50 }, // only A, the widest at 10, is cleared
        { 30, 80 }, // B, the widest at 30
        { 85, 100 }, { 210, 300 }, // D, then E below it, in the order added
        { 120, 120 }, // no float
    };
    for (const auto& clear : clears)
        EXPECT_EQ(floats.GetClearY(clear[0]), clear[1]) << clear[0];

    // Added the other way round, E is passed before y reaches it.
    CFloatList reversed;
    reversed.AddFloat(40, 250, 300);
    reversed.AddFloat(40, 200, 250);
    EXPECT_EQ(reversed.GetClearY(210), 250);

    floats.RemoveAll();
    EXPECT_EQ(floats.GetCount(), 0);
    EXPECT_EQ(floats.GetMaxExtent(0, 1000), 0);
}

// Random floats and questions, y moving down as a pass's does: the list that skips the floats
// above y answers every question as the scan over every float.
TEST(CFloatList, SkippedFloatsChangeNoAnswer)
{
    std::mt19937 random(62);
    for (int round = 0; round < 20; ++round) {
        CFloatList floats;
        EveryFloat every;
        int y = 0;
        for (int step = 0; step < 400; ++step) {
            y += static_cast<int>(random() % 12);
            floats.SkipFloatsAbove(y);
            const int top = y + static_cast<int>(random() % 40);
            const int bottom = top + static_cast<int>(random() % 90);
            switch (random() % 3) {
            case 0: {
                const int width = 1 + static_cast<int>(random() % 60);
                floats.AddFloat(width, top, bottom);
                every.AddFloat(width, top, bottom);
                break;
            }
            case 1:
                ASSERT_EQ(floats.GetMaxExtent(top, bottom), every.GetMaxExtent(top, bottom))
                    << "round " << round << " step " << step;
                break;
            default:
                ASSERT_EQ(floats.GetClearY(top), every.GetClearY(top))
                    << "round " << round << " step " << step;
                break;
            }
        }
    }
}
