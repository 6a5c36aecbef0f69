// The frame the control draws around its page, worked out from its client area and properties.
#include "control/shell/chrome/ControlFrame.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform::base {
void PrintTo(const Rect& r, std::ostream* out)
{
    *out << r.left << "," << r.top << "," << r.right << "," << r.bottom;
}
} // namespace platform::base

namespace marvik {
namespace {

using platform::base::Rect;

struct FrameCase {
    const char* name;
    FrameStyle style; // outer, inner, width, title, url
    Rect titleBar;
    Rect urlBar;
    Rect display;
    int buttonRowBottom;
};

constexpr Rect None {};

// A client area of 400 x 300 pixels.
const FrameCase FrameCases[] = {
    { "indent ring of 2", { 1, 0, 2, 0, 0 }, None, None, { 2, 2, 398, 298 }, 0 },
    { "outdent ring of 2", { 2, 0, 2, 0, 0 }, None, None, { 2, 2, 398, 298 }, 0 },
    { "inner outdent after surface and gap", { 1, 2, 2, 0, 0 }, None, None, { 8, 8, 392, 292 }, 0 },
    { "inner indent after surface", { 1, 1, 2, 0, 0 }, None, None, { 6, 6, 394, 294 }, 0 },
    { "both bars at the bottom, URL lowest", { 1, 0, 2, 2, 2 }, { 2, 245, 398, 273 },
        { 2, 278, 398, 298 }, { 2, 2, 398, 240 }, 270 },
    { "title over URL bar at the top", { 1, 0, 2, 1, 1 }, { 2, 2, 398, 30 }, { 2, 35, 398, 55 },
        { 2, 60, 398, 298 }, 27 },
    { "title at the top, URL at the bottom", { 1, 0, 2, 1, 2 }, { 2, 2, 398, 30 },
        { 2, 278, 398, 298 }, { 2, 35, 398, 273 }, 27 },
    { "width 0: no groove", { 1, 0, 0, 1, 0 }, { 0, 0, 400, 28 }, None, { 0, 28, 400, 300 }, 25 },
    { "width 1: groove of 3", { 1, 0, 1, 1, 0 }, { 1, 1, 399, 29 }, None, { 1, 32, 399, 299 }, 26 },
    { "width 3: groove of 8", { 1, 0, 3, 1, 0 }, { 3, 3, 397, 31 }, None, { 3, 39, 397, 297 }, 28 },
    { "negative width counts as 0", { 1, 2, -5, 1, 0 }, { 0, 0, 400, 28 }, None,
        { 0, 28, 400, 300 }, 25 },
    { "outer style 5 draws no ring", { 5, 0, 2, 0, 0 }, None, None, { 0, 0, 400, 300 }, 0 },
    { "inner style 5: the surface only", { 0, 5, 2, 0, 0 }, None, None, { 2, 2, 398, 298 }, 0 },
    // The four forms of the exam program: no bars, 2-pixel width, flat on the question form.
    { "question form", { 0, 0, 2, 0, 0 }, None, None, { 0, 0, 400, 300 }, 0 },
    { "study aids, glossary, glossary term", { 1, 0, 2, 0, 0 }, None, None, { 2, 2, 398, 298 }, 0 },
};

class ComputeFrame : public ::testing::TestWithParam<FrameCase> { };

TEST_P(ComputeFrame, CarvesRingsAndBarsInOrder)
{
    const FrameCase& c = GetParam();
    const ControlFrame frame = computeFrame({ 0, 0, 400, 300 }, c.style);
    EXPECT_EQ(frame.titleBar, c.titleBar);
    EXPECT_EQ(frame.urlBar, c.urlBar);
    EXPECT_EQ(frame.display, c.display);
    EXPECT_EQ(frame.buttonRowBottom, c.buttonRowBottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComputeFrame, ::testing::ValuesIn(FrameCases),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A width no screen can hold: worked out at once, nothing outside the client area, an empty
// display rectangle of no negative size, and no more rings than the area can show.
TEST(ComputeFrameBounds, AHugeWidthGivesAnEmptyDisplayAtOnce)
{
    const Rect client { 0, 0, 400, 300 };
    for (const int inner : { 0, 1, 2 }) {
        const ControlFrame frame = computeFrame(client, { 1, inner, 0x7FFFFFFF, 1, 2 });
        EXPECT_TRUE(frame.display.isEmpty());
        EXPECT_GE(frame.display.width(), 0);
        EXPECT_GE(frame.display.height(), 0);
        EXPECT_EQ(frame.outerRings, 150);
        for (const Rect& r : { frame.titleBar, frame.urlBar, frame.titleGroove, frame.urlGroove,
                 frame.display, frame.innerRing, frame.surface }) {
            EXPECT_TRUE(r.left >= client.left && r.left <= r.right && r.right <= client.right);
            EXPECT_TRUE(r.top >= client.top && r.top <= r.bottom && r.bottom <= client.bottom);
        }
    }
}

// The groove's first band is light when the inner bevel is an indent, or when there is no inner
// bevel and the outer one is an indent; otherwise dark.
TEST(ComputeFrameBounds, GrooveShadeFollowsTheBevels)
{
    struct Row {
        int outer;
        int inner;
        bool lightFirst;
    };
    for (const Row row : { Row { 1, 0, true }, Row { 2, 1, true }, Row { 0, 1, true },
             Row { 2, 0, false }, Row { 0, 0, false }, Row { 1, 2, false } }) {
        const ControlFrame frame
            = computeFrame({ 0, 0, 100, 100 }, { row.outer, row.inner, 2, 1, 0 });
        EXPECT_EQ(frame.grooveLightFirst, row.lightFirst) << row.outer << " " << row.inner;
        EXPECT_EQ(frame.grooveShade, 2);
        EXPECT_EQ(frame.grooveSurface, 1);
    }
}

} // namespace
} // namespace marvik
