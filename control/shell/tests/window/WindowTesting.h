#pragma once

#include "control/render/CPrintJob.h"
#include "control/shell/CQuillonPro.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "testsupport/ControlContainer.h"

#include <QPoint>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marvik {
class CPageView;
}

namespace marvik::testing {

// The control as the tests host it: PageShowing, which has no container sink yet, runs a test's
// callable inside the control's own call, so a test can pump or tick from inside an event.
class WindowControl : public CQuillonPro {
public:
    std::function<void(const std::string& url)> onPageShowing;
    std::vector<std::string> shown;

    void FirePageShowing(std::string& url, bool statusPage) override;
    // Runs before the container's sink hears of the navigation; it may cancel it.
    std::function<void(NavigateRequest& request)> onBeforeNavigate;
    void FireBeforeNavigate(NavigateRequest& request) override;
    using CQuillonPro::OnPaint;

    // The printer of the control's print jobs; unset, the real one.
    CPrintJob::DeviceMaker printDevice;
    std::unique_ptr<CPrintJob> CreatePrintJob(QWidget* owner) override;
};

// The in-process entry of the test container for a new WindowControl; made points at it.
testsupport::ControlContainer::InProcess InProcessControl(WindowControl*& made);

// A saved value by name, as a container keeps it.
platform::com::SavedProperty Saved(std::u16string name, platform::com::Variant value);
platform::com::SavedProperty SavedText(std::u16string name, const std::string& text);

// A script for one of the control's dialogs: notes its text field (the URL combo box or the find
// text) in text, when given, and presses its Cancel, or Done when it has none.
platform::win::ScriptedCommonDialogs::DialogScript CloseDialog(std::string* text = nullptr);

// "file:///" and the path.
std::string FileUrl(const std::string& path);

// Where in the view the pointer is over the link to the URL (a part of it), found by moving the
// view's own pointer over its page; ticks while the page is still to be laid out.
std::optional<QPoint> FindLink(
    testsupport::ControlContainer& container, CPageView& view, const std::string& url);

} // namespace marvik::testing
