#pragma once

#include "control/shell/CQuillonPro.h"
#include "testsupport/ControlContainer.h"

#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {

// The control as the tests host it: PageShowing, which has no container sink yet, runs a test's
// callable inside the control's own call, so a test can pump or tick from inside an event.
class WindowControl : public CQuillonPro {
public:
    std::function<void(const std::string& url)> onPageShowing;
    std::vector<std::string> shown;

    void FirePageShowing(std::string& url, bool statusPage) override;
    using CQuillonPro::OnPaint;
};

// The in-process entry of the test container for a new WindowControl; made points at it.
testsupport::ControlContainer::InProcess InProcessControl(WindowControl*& made);

// A saved value by name, as a container keeps it.
platform::com::SavedProperty Saved(std::u16string name, platform::com::Variant value);
platform::com::SavedProperty SavedText(std::u16string name, const std::string& text);

// "file:///" and the path.
std::string FileUrl(const std::string& path);

} // namespace marvik::testing
