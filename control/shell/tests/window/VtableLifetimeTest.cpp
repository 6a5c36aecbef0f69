// A container that lets the control go inside one of its events, while the member that fired the
// event was called through the virtual table: the control lives to the end of that call, and the
// container's teardown runs once the event has returned. Under AddressSanitizer a member that
// went on using a freed control would stop the test.
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"
#include "platform/com/SinkDispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using namespace platform::com;

struct LifetimeRow {
    const char* member;
    // The event whose sink lets the control go.
    DISPID event;
    // What the call needs before it: pages shown, a selection made.
    std::function<void(class VtableLifetimeTest&)> prepare;
    // The member, called through the virtual table.
    std::function<void(IQuillonPro&, VtableLifetimeTest&)> call;
};

class VtableLifetimeTest : public PageQueryTest, public ::testing::WithParamInterface<LifetimeRow> {
public:
    // What the rows use.
    using PageQueryTest::control;
    using PageQueryTest::current;
    using PageQueryTest::show;
    using PageQueryTest::tickUntil;
    using TempDirTest::dir;
    CHtmlPage* cachedPage(const std::string& url) const { return cached(url); }

    void SetUp() override
    {
        PageQueryTest::SetUp();
        first = FileUrl(writeFile("first.htm", PageText("First", " alpha bravo")).string());
        second = FileUrl(writeFile("second.htm", PageText("Second", " charlie")).string());
        setup.connectEvents = [this](SinkDispatch& sink) {
            sink.on(GetParam().event, [this](EventArgs&) {
                if (!armed)
                    return;
                ++releases;
                // The container's teardown waits until the event has returned.
                container.destroy();
            });
        };
        create();
    }

    // Shows a frameset of two frame pages with the focus on the left one, some of whose text is
    // selected; right is the other one's handle.
    void ShowFramesWithASelection()
    {
        writeFile("left.htm", PageText("Left"));
        writeFile("right.htm", PageText("Right"));
        show(FileUrl(writeFile("frames.htm",
            "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\"><FRAME SRC=\"right.htm\">"
            "</FRAMESET>")
                         .string()));
        std::vector<CPageFrame*> frames;
        ASSERT_TRUE(tickUntil([&] {
            frames = current()->GetFramePages();
            return frames.size() == 2 && frames[0]->GetPage() && frames[1]->GetPage()
                && frames[0]->GetPage()->GetState() == StateDone
                && frames[1]->GetPage()->GetState() == StateDone;
        }));
        LONG selected = 0;
        control->put_FocusPageObjectHandle(frames[0]->GetPage()->GetHandle());
        control->SelectText(0, 4, &selected);
        ASSERT_EQ(selected, 4);
        right = frames[1]->GetPage()->GetHandle();
    }

    std::string first;
    std::string second;
    LONG right = 0;
    bool armed = false;
    int releases = 0;
};

Bstr Cp(const std::string& text)
{
    return Bstr::fromCp1252(text);
}

TEST_P(VtableLifetimeTest, TheControlOutlivesACallWhoseEventLetsItGo)
{
    const LifetimeRow& row = GetParam();
    show(first);
    if (row.prepare)
        row.prepare(*this);
    // The container's references are the only ones: the test calls through a plain pointer.
    IQuillonPro& raw = *control;
    armed = true;
    row.call(raw, *this);
    EXPECT_EQ(releases, 1) << "the event that lets the control go";
    EXPECT_FALSE(container.live());
}

// A result the rows ignore: the call's end is what counts.
LONG ignored = 0;

void ShowSecond(VtableLifetimeTest& t)
{
    t.show(t.second);
}

const LifetimeRow Rows[] = {
    { "Navigate", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.Navigate(Cp(t.second).get(), 0, 0, nullptr, nullptr, nullptr, &ignored);
        } },
    { "LoadPage", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest& t) { c.LoadPage(Cp(t.second).get(), 0); } },
    { "LoadHeader", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.LoadHeader(Cp(t.second).get(), 0, &ignored);
        } },
    { "PostText", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.PostText(Cp(t.second).get(), Cp("a=1").get(), 0, &ignored);
        } },
    { "PageURL", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest& t) { c.put_PageURL(Cp(t.second).get()); } },
    { "PageBack", DISPID_EV_BEFORENAVIGATE, ShowSecond,
        [](IQuillonPro& c, VtableLifetimeTest&) { c.PageBack(&ignored); } },
    { "PageForth", DISPID_EV_BEFORENAVIGATE,
        [](VtableLifetimeTest& t) {
            t.show(t.second);
            t.control->PageBack(&ignored);
            ASSERT_TRUE(t.tickUntil(
                [&] { return t.current()->GetUrl().GetKey() == CUrl(t.first).GetKey(); }));
        },
        [](IQuillonPro& c, VtableLifetimeTest&) { c.PageForth(&ignored); } },
    { "Reload", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest&) { c.Reload(&ignored); } },
    { "PageObjectHandle", DISPID_EV_BEFORENAVIGATE, ShowSecond,
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.put_PageObjectHandle(t.cachedPage(t.first)->GetHandle());
        } },
    { "DismissPage", DISPID_EV_BEFORENAVIGATE, ShowSecond,
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.DismissPage(Cp(t.second).get(), &ignored);
        } },
    { "ShowDir", DISPID_EV_BEFORENAVIGATE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest&) { c.ShowDir(&ignored); } },
    { "SaveToDisk", DISPID_EV_BEFORENAVIGATE,
        [](VtableLifetimeTest& t) { t.control->put_DownloadDir(Cp(t.dir().string()).get()); },
        [](IQuillonPro& c, VtableLifetimeTest&) { c.SaveToDisk(nullptr, &ignored); } },
    // The selection of the page that loses the focus is cleared on the way.
    { "FocusPageObjectHandle", DISPID_EV_TEXTSELECTIONCHANGE,
        [](VtableLifetimeTest& t) { t.ShowFramesWithASelection(); },
        [](IQuillonPro& c, VtableLifetimeTest& t) { c.put_FocusPageObjectHandle(t.right); } },
    { "NavigateToInlineText", DISPID_EV_TEXTSELECTIONCHANGE,
        [](VtableLifetimeTest& t) { t.control->SelectText(0, 4, &ignored); },
        [](IQuillonPro& c, VtableLifetimeTest& t) {
            c.Navigate(Cp(t.second).get(), NavCreateFromText, 0, nullptr, Cp("<P>Inline").get(),
                nullptr, &ignored);
        } },
    { "SelectText", DISPID_EV_TEXTSELECTIONCHANGE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest&) { c.SelectText(0, 4, &ignored); } },
    { "SelectAllText", DISPID_EV_TEXTSELECTIONCHANGE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest&) { c.SelectAllText(&ignored); } },
    { "ClearTextSelection", DISPID_EV_TEXTSELECTIONCHANGE,
        [](VtableLifetimeTest& t) { t.control->SelectText(0, 4, &ignored); },
        [](IQuillonPro& c, VtableLifetimeTest&) { c.ClearTextSelection(&ignored); } },
    { "FindString", DISPID_EV_TEXTSELECTIONCHANGE, nullptr,
        [](IQuillonPro& c, VtableLifetimeTest&) {
            c.FindString(0, Cp("bravo").get(), 0, 0, &ignored);
        } },
};

INSTANTIATE_TEST_SUITE_P(Members, VtableLifetimeTest, ::testing::ValuesIn(Rows),
    [](const ::testing::TestParamInfo<LifetimeRow>& info) {
        return std::string(info.param.member);
    });

} // namespace
} // namespace marvik::testing
