#pragma once

#include "control/render/CPageView.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "platform/win/testing/FakeDc.h"

#include <initializer_list>
#include <string>
#include <vector>

// A laid-out page and a view that paints its items into a FakeDc, as the view's paint loop does:
// in list order, keeping the current anchor, each item with its own rectangle as box and clip.
namespace marvik::testing {

using Lines = std::vector<std::string>;

// The parts one after the other.
inline Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct PaintPage : ObjectPage {
    // Lays the HTML out in the fixed frame, with the field windows of the factory when one is
    // given; list holds the display list's dump.
    explicit PaintPage(const std::string& html, IFormFieldWindowFactory* windows = nullptr);

    // Paints the items given by index (every item when empty) and returns the log of those
    // calls.
    std::vector<std::string> Paint(const std::vector<int>& items = {}, bool printing = false);

    std::string list;
    CPageView view { host };
    platform::win::FakeDc dc;
};

} // namespace marvik::testing
