#pragma once

#include "control/render/CPageView.h"
#include "control/render/ISelection.h"
#include "control/render/tests/ObjectLayoutTesting.h"
#include "control/url/CUrl.h"
#include "platform/win/Mailbox.h"
#include "platform/win/PostSeam.h"
#include "platform/win/PrivateEvent.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A page view as its frame and control see it: a control window whose mailbox records what the
// view posts, a scripted selection, and a page that counts its uses.
namespace marvik::testing {

// A selection whose hit results and state the test sets; it records what the view asks of it.
class ScriptedSelection final : public ISelection {
public:
    void Refresh() override { calls.push_back("Refresh"); }
    void AfterLayout() override { calls.push_back("AfterLayout"); }
    void DragTo(int x, int y) override
    {
        calls.push_back("DragTo " + std::to_string(x) + "," + std::to_string(y));
        if (onDragTo)
            onDragTo(x, y);
    }
    void ButtonDown() override
    {
        calls.push_back("ButtonDown");
        if (state == None)
            state = Pressed;
    }
    void ButtonUp() override
    {
        calls.push_back("ButtonUp");
        state = state == Dragging ? Selected : None;
        border = NoBorder;
    }
    void MouseLeave() override { calls.push_back("MouseLeave"); }

    int GetState() const override { return state; }
    void Clear() override
    {
        calls.push_back("Clear");
        state = None;
    }
    const std::string& GetLinkUrl() const override { return linkUrl; }
    const CUrl& GetUrl() const override { return url; }
    const std::string& GetSecondText() const override { return secondText; }
    const std::string& GetTarget() const override { return target; }
    void SetTarget(const std::string& name) override { target = name; }
    int GetCommandId() const override { return commandId; }
    int GetBorderState() const override { return border; }
    int GetBorderOrientation() const override { return orientation; }
    platform::base::Rect GetBorderRect() const override { return borderRect; }
    platform::base::Rect GetPreviousBorderRect() const override { return previousBorderRect; }

    // A link under the pointer: its text, resolved URL and target.
    void PointAtLink(const std::string& text, const std::string& title = {})
    {
        linkUrl = text;
        url.Parse(text);
        secondText = title;
    }
    void PointAtNothing()
    {
        linkUrl.clear();
        url.Clear();
        secondText.clear();
    }

    int state = None;
    std::string linkUrl;
    CUrl url;
    std::string secondText;
    std::string target;
    int commandId = 0;
    int border = NoBorder;
    int orientation = BetweenColumns;
    platform::base::Rect borderRect;
    platform::base::Rect previousBorderRect;
    std::vector<std::string> calls;
    std::function<void(int, int)> onDragTo;
};

// The page as the view reaches it, counting the uses it is given; its form commands produce the
// URL of the test's choosing, and it animates when told to.
class CountingPage final : public RecordingLayoutPage {
public:
    using RecordingLayoutPage::RecordingLayoutPage;

    void AddUse() override
    {
        ++uses;
        RecordingLayoutPage::AddUse();
    }
    void ReleaseUse() override
    {
        --uses;
        RecordingLayoutPage::ReleaseUse();
    }
    int OnFormControlCommand(int controlId, int code, CUrl& url) override
    {
        commands.push_back(std::to_string(controlId) + " " + std::to_string(code));
        if (submitUrl.empty())
            return 0;
        url.Parse(submitUrl);
        return 1;
    }
    bool HasAnimations() override { return animated; }
    void StepAnimations() override { ++steps; }

    int uses = 0;
    std::string submitUrl;
    std::vector<std::string> commands;
    bool animated = false;
    int steps = 0;
};

// A frame whose control window has a mailbox, and the control's state the view asks about.
class ControlHost : public ObjectLayoutHost {
public:
    std::shared_ptr<platform::win::Mailbox> mailbox;
    bool closing = false;
    platform::com::OLE_HANDLE cursor = 0;
    bool loading = false;
    bool busy = false;
    int vStyle = ScrollAuto;
    int hStyle = ScrollAuto;

    std::shared_ptr<platform::win::Mailbox> GetControlMailbox() override { return mailbox; }
    bool IsControlClosing() override { return closing; }
    platform::com::OLE_HANDLE GetControlCursor() override { return cursor; }
    bool IsControlPageLoading() override { return loading; }
    bool IsControlBusy() override { return busy; }
    int GetVScrollStyle() override { return vStyle; }
    int GetHScrollStyle() override { return hStyle; }
};

// What the control window got: each message with its parameters and a copy of its record.
struct Posted {
    unsigned message = 0;
    platform::win::WPARAM wParam = 0;
    platform::win::LPARAM lParam = 0;
    // "request <down> <url> <target>", "hover <has> <url> <title>", "mouse <x>,<y> <shift>", or
    // empty without a record.
    std::string record;
};

// Records every event posted to the control object and lets the others go.
class ControlMailboxSeam final : public platform::win::PostSeam {
public:
    explicit ControlMailboxSeam(QObject& control);
    ~ControlMailboxSeam() override;
    void post(QObject* receiver, std::unique_ptr<platform::win::PrivateEvent> event) override;

    std::vector<Posted> posted;

private:
    QObject& m_control;
    platform::win::PostSeam* m_previous;
};

// A 400 x 300 view shown offscreen over a page made from the HTML (laid out with the fonts given),
// with a scripted selection and a recording control mailbox.
struct ViewFixture {
    explicit ViewFixture(
        const std::string& html = "<p>text", FontCachePtr fonts = NewLayoutFonts());
    ~ViewFixture();

    // Gives the page a list of that extent and lays the view out around it.
    void Content(int width, int height);
    // The messages posted since the last call, and forgets them.
    std::vector<Posted> TakePosted();

    QObject control;
    ControlMailboxSeam seam { control };
    LayoutPageOwner owner;
    PagePtr page;
    CountingPage recording;
    ControlHost host;
    CPageView view { host };
    ScriptedSelection* selection = nullptr;
};

// Runs the event loop until done holds, for at most 10 s; whether it holds.
bool RunEventsUntil(const std::function<bool()>& done);

} // namespace marvik::testing
