#include "control/render/CPageView.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace marvik::testing {
namespace {

using platform::win::DeviceCap;
using platform::win::FakeDc;
using platform::win::MapMode;
using platform::win::Size;

// A view whose screen has the resolution of the test's choosing.
struct ScaleFixture {
    explicit ScaleFixture(int screenResolution)
    {
        host.makeDc = [screenResolution] {
            auto dc = std::make_unique<FakeDc>();
            dc->setDeviceCaps(DeviceCap::LogPixelsX, screenResolution);
            return dc;
        };
    }

    FixedLayoutHost host;
    CPageView view { host };
};

struct FreshCase {
    int screen;
    int device;
    int window;
    int viewport;
};

std::ostream& operator<<(std::ostream& out, const FreshCase& c)
{
    return out << "screen " << c.screen << " device " << c.device;
}

class ComputeDCScaleTest : public ::testing::TestWithParam<FreshCase> { };

TEST_P(ComputeDCScaleTest, DoublesBothResolutionsUntilOneReaches16384)
{
    const FreshCase& c = GetParam();
    ScaleFixture f(c.screen);
    FakeDc printer;
    printer.setDeviceCaps(DeviceCap::LogPixelsX, c.device);

    f.view.ComputeDCScale(printer, false);

    EXPECT_EQ(printer.mapMode(), MapMode::Anisotropic);
    EXPECT_EQ(printer.windowExt(), (Size { c.window, c.window }));
    EXPECT_EQ(printer.viewportExt(), (Size { c.viewport, c.viewport }));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ComputeDCScaleTest,
    ::testing::Values(
        // A 600 dpi printer: 96 and 600 doubled five times.
        FreshCase { 96, 600, 3072, 19200 }, FreshCase { 96, 96, 24576, 24576 },
        FreshCase { 120, 300, 7680, 19200 },
        // A resolution that is already at the limit is not doubled.
        FreshCase { 96, 16384, 96, 16384 },
        // A context that gives no resolution counts as 96, so the loop ends.
        FreshCase { 96, 0, 24576, 24576 }, FreshCase { 0, 600, 3072, 19200 },
        FreshCase { -5, 600, 3072, 19200 }));

TEST(ComputeDCScale, ReuseKeepsTheViewportAndTakesTheRememberedScreenValue)
{
    ScaleFixture f(96);
    FakeDc first;
    first.setDeviceCaps(DeviceCap::LogPixelsX, 600);
    f.view.ComputeDCScale(first, false);

    // A later page of the same job: its context was scaled by the caller already.
    FakeDc next;
    next.setMapMode(MapMode::Anisotropic);
    next.setWindowExt({ 7, 7 });
    next.setViewportExt({ 500, 400 });
    f.view.ComputeDCScale(next, true);

    EXPECT_EQ(next.windowExt(), (Size { 3072, 3072 }));
    EXPECT_EQ(next.viewportExt(), (Size { 500, 400 }));
}

TEST(ComputeDCScale, ReuseBeforeAnyFreshScaleKeepsTheContextsOwnExtents)
{
    ScaleFixture f(96);
    FakeDc dc;
    dc.setMapMode(MapMode::Anisotropic);
    dc.setWindowExt({ 7, 9 });
    dc.setViewportExt({ 500, 400 });

    f.view.ComputeDCScale(dc, true);

    EXPECT_EQ(dc.mapMode(), MapMode::Anisotropic);
    EXPECT_EQ(dc.windowExt(), (Size { 7, 9 }));
    EXPECT_EQ(dc.viewportExt(), (Size { 500, 400 }));
}

} // namespace
} // namespace marvik::testing
