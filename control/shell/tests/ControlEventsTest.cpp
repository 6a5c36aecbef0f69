// The control's fourteen events as a container's sinks see them: dispids, arguments in order and
// form, the enable bits of EventEnableMask, answers by reference, several sinks, and a sink that
// lets the control go while an event runs.
#include "control/load/host/NavFlags.h"
#include "control/load/host/NavigateRequest.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/ILayoutHost.h"
#include "control/shell/CQuillonEvents.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/tests/SitedFixture.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/EventArgs.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <functional>

namespace marvik::testing {
namespace {

using namespace platform::com;

const std::string Url = "http://web.test/a.htm";

// One row of the event table. The expected call holds the dispid and the arguments as the
// recording sink writes them: type, then value, with "&" after the type of an argument passed by
// reference. "I2& 65" is thus a 16-bit value that a sink may change, and "I2 3" one it may not.
struct EventCase {
    const char* name;
    std::uint32_t bit;
    // Fires the event as its caller does, testing the bit first.
    std::function<void(CQuillonPro&)> fire;
    EventCall expected;
};

// The rows must stay in alphabetical order, because the test below expects row i to have bit 1 <<
// i. A new event therefore needs its row at the place its bit gives it.
std::vector<EventCase> eventCases()
{
    auto text = [](std::string value) { return "BSTR& '" + value + "'"; };
    return {
        { "BeforeNavigate", EnableBeforeNavigate,
            [](CQuillonPro& c) {
                // The fields are set by position, in the order the event passes them. The flags
                // 4096 | 1 arrive as 4097, and the false at the end is the cancel answer, seen as
                // "BOOL& 0".
                NavigateRequest r { Url, 4096 | 1, 7, "main", "a=1", "X-A: b", false };
                c.FireBeforeNavigate(r);
            },
            { 12,
                { text(Url), "I4 4097", "I4 7", text("main"), text("a=1"), text("X-A: b"),
                    "BOOL& 0" } } },
        { "DoGetImage", EnableDoGetImage,
            [](CQuillonPro& c) {
                // The event takes its text and cancel answer by reference, so the row needs
                // variables of its own rather than constants.
                std::string url = "http://web.test/p.gif";
                bool cancel = false;
                c.FireDoGetImage(url, cancel);
            },
            { 4, { text("http://web.test/p.gif"), "BOOL& 0" } } },
        { "FocusPageChange", EnableFocusPageChange,
            [](CQuillonPro& c) {
                std::string url = Url;
                c.FireFocusPageChange(url, 9);
            },
            { 11, { text(Url), "I4 9" } } },
        { "HyperlinkTransition", EnableHyperlinkTransition,
            [](CQuillonPro& c) {
                std::string url = Url;
                // Rows that go through events() ask for the bit themselves, as the control's
                // callers do. Rows that call a Fire method leave that test to the method, so for
                // them the masks below check the method itself.
                if (c.eventEnabled(EnableHyperlinkTransition))
                    c.events().HyperlinkTransition(url, true);
            },
            { 3, { text(Url), "I2 1" } } },
        { "KeyDown", EnableKeyDown,
            [](CQuillonPro& c) {
                // The key code goes out by reference and so needs a variable; the shift state
                // beside it goes by value.
                std::int16_t code = 65;
                if (c.eventEnabled(EnableKeyDown))
                    c.events().KeyDown(code, 3);
            },
            { -602, { "I2& 65", "I2 3" } } },
        { "KeyUp", EnableKeyUp,
            [](CQuillonPro& c) {
                std::int16_t code = 66;
                if (c.eventEnabled(EnableKeyUp))
                    c.events().KeyUp(code, 4);
            },
            { -604, { "I2& 66", "I2 4" } } },
        { "LayoutComputed", EnableLayoutComputed,
            [](CQuillonPro& c) {
                std::string url = Url;
                if (c.eventEnabled(EnableLayoutComputed))
                    c.events().LayoutComputed(url, 5, -1);
            },
            { 13, { text(Url), "I4 5", "I2 -1" } } },
        { "MouseDown", EnableMouseDown,
            [](CQuillonPro& c) {
                if (c.eventEnabled(EnableMouseDown))
                    c.events().MouseDown(1, 2, 30, 40);
            },
            { -605, { "I2 1", "I2 2", "I4 30", "I4 40" } } },
        { "MouseMove", EnableMouseMove,
            [](CQuillonPro& c) {
                // A negative x shows that the sign is kept, and 70000, being above 32767, would
                // not survive a 16-bit argument.
                if (c.eventEnabled(EnableMouseMove))
                    c.events().MouseMove(0, 0, -3, 70000);
            },
            { -606, { "I2 0", "I2 0", "I4 -3", "I4 70000" } } },
        { "MouseUp", EnableMouseUp,
            [](CQuillonPro& c) {
                if (c.eventEnabled(EnableMouseUp))
                    c.events().MouseUp(4, 1, 8, 9);
            },
            { -607, { "I2 4", "I2 1", "I4 8", "I4 9" } } },
        { "ObjectStatusChange", EnableObjectStatusChange,
            [](CQuillonPro& c) {
                std::string url = "http://web.test/p.gif";
                if (c.eventEnabled(EnableObjectStatusChange))
                    c.events().ObjectStatusChange(url, 5);
            },
            { 9, { text("http://web.test/p.gif"), "I2 5" } } },
        { "PageShowing", EnablePageShowing,
            [](CQuillonPro& c) {
                std::string url = Url;
                c.FirePageShowing(url, true);
            },
            { 7, { text(Url), "I2 1" } } },
        { "PageStatusChange", EnablePageStatusChange,
            [](CQuillonPro& c) {
                std::string url = Url;
                if (c.eventEnabled(EnablePageStatusChange))
                    c.events().PageStatusChange(url, 3);
            },
            { 8, { text(Url), "I2 3" } } },
        { "TextSelectionChange", EnableTextSelectionChange,
            [](CQuillonPro& c) { c.OnSelectionChanged(1, 3, 5, 12); },
            { 10, { "I2 2", "I4 5", "I4 12" } } },
    };
}

TEST(ControlEvents, EachEventGoesOutOnceWithItsArgumentsWhenItsBitIsSet)
{
    const std::vector<EventCase> cases = eventCases();
    ASSERT_EQ(cases.size(), 14u);
    // Collects the bits of all rows, so the check after the loop can tell that together they fill
    // the mask.
    std::uint32_t bits = 0;
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        bits |= c.bit;
        // The declared event interface names the same dispid and argument count.
        const DispatchMember* declared
            = QuillonEventsTable().findByName(std::u16string(c.name, c.name + strlen(c.name)));
        ASSERT_TRUE(declared);
        EXPECT_EQ(declared->dispid, c.expected.id);
        EXPECT_EQ(declared->params.size(), c.expected.args.size());

        // Each event gets a fresh host, so that nothing an earlier row did to the control can
        // affect it.
        SitedHost host;
        // Four masks: all bits, this bit alone, all but this one, and none. For KeyDown, whose bit
        // is 0x10, they are 0x3FFF, 0x10, 0x3FEF and 0. The second and third show that the event
        // depends on its own bit and on no other.
        const struct {
            std::uint32_t mask;
            bool fires;
        } masks[] = { { 0x3FFF, true }, { c.bit, true }, { 0x3FFF & ~c.bit, false }, { 0, false } };
        for (const auto& m : masks) {
            SCOPED_TRACE(m.mask);
            ASSERT_EQ(host.t.put("EventEnableMask", Variant::i4(static_cast<LONG>(m.mask))), S_OK);
            // Drops what the previous mask's firing recorded, so the comparison sees this firing
            // alone.
            host.calls.clear();
            c.fire(*host.t.control);
            // Comparing the whole list also catches an event sent twice and any other event sent
            // along with it.
            EXPECT_EQ(host.calls,
                m.fires ? std::vector<EventCall> { c.expected } : std::vector<EventCall> {});
        }
    }
    // The bits follow the alphabetical order of the names, one each.
    EXPECT_EQ(bits, 0x3FFFu);
    // BeforeNavigate, row 0, has bit 1, and TextSelectionChange, row 13, has 0x2000.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].bit, 1u << i) << cases[i].name;
}

TEST(ControlEvents, WithNoEventEnabledNavigationStillHappens)
{
    const std::string url = "http://web.test/shown.htm";
    // The same navigation runs with all events enabled and with none; only the recorded calls may
    // differ.
    for (const LONG mask : { 0x3FFF, 0 }) {
        SCOPED_TRACE(mask);
        SitedHost host;
        ASSERT_EQ(host.t.put("EventEnableMask", Variant::i4(mask)), S_OK);
        CNavigation& nav = host.t.control->navigation();
        // Navigate answers 0 when the navigation goes through; a cancelled one answers 1, as a
        // later test shows.
        ASSERT_EQ(nav.Navigate(url, NavCreateFromText, 0, "", "<title>T</title><p>t", ""), 0);
        ASSERT_TRUE(nav.currentPage());
        EXPECT_EQ(nav.GetShownUrl(), url);
        std::vector<DISPID> seen;
        for (const EventCall& call : host.calls)
            seen.push_back(call.id);
        // A navigation sends BeforeNavigate (12), PageShowing (7) and FocusPageChange (11), in
        // that order. Only the dispids are compared, since the table test covers the arguments.
        const std::vector<DISPID> expected
            = mask ? std::vector<DISPID> { 12, 7, 11 } : std::vector<DISPID> {};
        EXPECT_EQ(seen, expected);
    }
}

TEST(ControlEvents, OnlyTheKeyDownBitFiresKeyDownAndNoKeyUp)
{
    SitedHost host;
    // 0x0010 is the KeyDown bit; KeyUp has the next one, 0x0020.
    ASSERT_EQ(host.t.put("EventEnableMask", Variant::i4(0x0010)), S_OK);
    CQuillonPro& control = *host.t.control;
    std::int16_t code = 13;
    // Both keys go through the same question a caller asks, so the loop skips KeyUp because of its
    // bit and not because the test leaves it out.
    for (const std::uint32_t bit : { EnableKeyDown, EnableKeyUp }) {
        if (!control.eventEnabled(bit))
            continue;
        if (bit == EnableKeyDown)
            control.events().KeyDown(code, 0);
        else
            control.events().KeyUp(code, 0);
    }
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].id, -602);
}

TEST(ControlEvents, BeforeNavigateAnswersReachTheCaller)
{
    SitedHost host;
    // The numbers are argument positions as in the event table: 0 is the URL, 3 the target, 4 the
    // post text and 5 the headers. Position 6, the cancel answer, is left alone, so the request
    // must come back not cancelled.
    host.sink->on(DISPID_EV_BEFORENAVIGATE, [](EventArgs& args) {
        args.setText(0, u"http://other.test/b.htm");
        args.setText(3, u"frame2");
        args.setText(4, u"b=2");
        args.setText(5, u"X-B: c");
    });
    NavigateRequest request { Url, 0, 0, "", "", "", false };
    host.t.control->FireBeforeNavigate(request);
    EXPECT_EQ(request.url, "http://other.test/b.htm");
    EXPECT_EQ(request.targetName, "frame2");
    EXPECT_EQ(request.postText, "b=2");
    EXPECT_EQ(request.extraHeaders, "X-B: c");
    EXPECT_FALSE(request.cancel);

    // A cancelling sink keeps the navigation from happening at all.
    host.sink->on(DISPID_EV_BEFORENAVIGATE, [](EventArgs& args) { args.setBoolean(6, true); });
    // The first firing rewrote the request, so it is set up anew before the second.
    request = { Url, 0, 0, "", "", "", false };
    host.t.control->FireBeforeNavigate(request);
    EXPECT_TRUE(request.cancel);
    CNavigation& nav = host.t.control->navigation();
    // The sink is still connected, so this real navigation is cancelled as well: it answers 1 and
    // leaves no page.
    EXPECT_EQ(nav.Navigate(Url, NavCreateFromText, 0, "", "<p>t", ""), 1);
    EXPECT_FALSE(nav.currentPage());
}

TEST(ControlEvents, DoGetImageAnswersReachTheObjectLoader)
{
    SitedHost host;
    // The sink vetoes one address and redirects any other, so a single handler covers both
    // answers.
    host.sink->on(DISPID_EV_DOGETIMAGE, [](EventArgs& args) {
        if (args.textCp1252(0) == "http://web.test/veto.gif")
            args.setBoolean(1, true);
        else
            args.setText(0, u"http://web.test/other.gif");
    });
    std::string url = "http://web.test/p.gif";
    // True means the image may be loaded, from the address now in url, which the sink has
    // replaced.
    EXPECT_TRUE(host.t.control->NotifyDoGetImage(url));
    EXPECT_EQ(url, "http://web.test/other.gif");
    url = "http://web.test/veto.gif";
    // A veto comes back as false, which tells the loader to leave the image out.
    EXPECT_FALSE(host.t.control->NotifyDoGetImage(url));
}

TEST(ControlEvents, KeyCodeSetByASinkReachesTheCaller)
{
    SitedHost host;
    host.sink->on(DISPID_EV_KEYDOWN, [](EventArgs& args) { args.setI2(0, 0); });
    // The code starts at 114, so the 0 checked below can only have come from the sink.
    std::int16_t code = 114;
    host.t.control->events().KeyDown(code, 2);
    EXPECT_EQ(code, 0);
}

// Two sinks hear every event in the order they connected, the second seeing the first's rewrite;
// the caller gets the last one.
TEST(ControlEvents, ASecondSinkSeesTheFirstOnesRewrite)
{
    SitedHost host;
    std::vector<EventCall> second;
    const ComPtr<SinkDispatch> other = recordingSink(second);
    // The order of connecting matters: host.sink is already connected, so this sink is called
    // after it.
    host.connect(other.get());
    host.sink->on(DISPID_EV_BEFORENAVIGATE, [&](EventArgs& args) {
        // The handler records the URL before it rewrites it, so calls holds the text as the first
        // sink received it.
        host.calls.push_back({ DISPID_EV_BEFORENAVIGATE, { args.textCp1252(0) } });
        args.setText(0, u"http://first.test/");
    });
    NavigateRequest request { Url, 0, 0, "", "", "", false };
    host.t.control->FireBeforeNavigate(request);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].args[0], Url);
    ASSERT_EQ(second.size(), 1u);
    // The second sink must get the rewritten text, still by reference, so that it could change it
    // again.
    EXPECT_EQ(second[0].args[0], "BSTR& 'http://first.test/'");
    EXPECT_EQ(request.url, "http://first.test/");
}

// The selection controller's states reach the container as SelectionStates, through a page's
// frame as the selection reports it.
TEST(ControlEvents, TextSelectionChangeFromTheSelectionHook)
{
    SitedHost host;
    CNavigation& nav = host.t.control->navigation();
    ASSERT_EQ(nav.Navigate(Url, NavCreateFromText, 0, "", "<p>some text", ""), 0);
    // The page and its frame are needed below, so the test stops here if either is null.
    ASSERT_TRUE(nav.currentPage() && nav.currentPage()->GetFrame());
    ILayoutHost& frame = *nav.currentPage()->GetFrame();
    // The controller's four states become three: 0 stays 0, 1 and 2 both become 1, and 3 becomes
    // 2. The event table relies on this too, where state 3 goes out as "I2 2".
    const struct {
        int state;
        const char* sent;
    } cases[] = { { 0, "I2 0" }, { 1, "I2 1" }, { 2, "I2 1" }, { 3, "I2 2" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        host.calls.clear();
        // The positions 4 and 11 must pass through unchanged; only the state is translated.
        frame.OnSelectionChanged(nav.currentPage()->GetHandle(), c.state, 4, 11);
        EXPECT_EQ(host.calls,
            (std::vector<EventCall> {
                { DISPID_EV_TEXTSELECTIONCHANGE, { c.sent, "I4 4", "I4 11" } } }));
    }
}

// The control with a flag that says it was freed.
class WatchedControl : public RecordingControl {
public:
    // The flag belongs to the test and is held by reference, because it has to be read after the
    // control is freed. It must therefore outlive the control.
    explicit WatchedControl(bool& gone)
        : m_gone(gone)
    {
    }
    ~WatchedControl() override { m_gone = true; }

private:
    bool& m_gone;
};

// A container that unloads its form inside an event drops its last reference to the control: the
// firing reaches the later sinks, the caller's text is read back, and the control goes only
// afterwards. PageShowing fired by the page host's hook; BeforeNavigate fired by a PageURL put
// through IDispatch, after which the navigation goes on (AddressSanitizer watches the control).
TEST(ControlEvents, ASinkReleasingTheControlInsideAnEvent)
{
    for (const bool throughDispatch : { false, true }) {
        SCOPED_TRACE(throughDispatch ? "BeforeNavigate of a PageURL put" : "PageShowing hook");
        const DISPID releasing = throughDispatch ? DISPID_EV_BEFORENAVIGATE : DISPID_EV_PAGESHOWING;
        bool gone = false;
        ComPtr<WatchedControl> control = makeObject<WatchedControl>(gone);
        WatchedControl* raw = control.get();
        // This reference is taken before the first one is dropped, so the control stays alive and
        // dispatch becomes its only outside owner. The raw pointer holds no reference.
        ComPtr<IDispatch> dispatch(static_cast<IDispatch*>(raw));
        control.reset();
        // PageURL navigates once a page with a view is shown.
        if (throughDispatch)
            ASSERT_EQ(raw->navigation().Navigate(Url, NavCreateFromText, 0, "", "<p>t", ""), 0);

        std::vector<EventCall> calls;
        // Starts as true so that the check below fails if the handler never runs.
        bool goneInside = true;
        const ComPtr<SinkDispatch> unloading = makeObject<SinkDispatch>(IID_IQuillonProEvents);
        // Dropping dispatch here gives up the last outside reference; the flag is read at once to
        // see whether the control was freed while its event was still running.
        unloading->on(releasing, [&](EventArgs&) {
            dispatch.reset();
            goneInside = gone;
        });
        const ComPtr<SinkDispatch> later = recordingSink(calls);
        DWORD cookie = 0;
        // The releasing sink is connected first, so the recording one is called when the outside
        // reference is already gone.
        ASSERT_EQ(
            adviseSink(dispatch.get(), IID_IQuillonProEvents, unloading.get(), &cookie), S_OK);
        ASSERT_EQ(adviseSink(dispatch.get(), IID_IQuillonProEvents, later.get(), &cookie), S_OK);

        if (throughDispatch) {
            // The handler resets dispatch during the put, so the call goes through a copy of the
            // pointer. Only what the control holds for itself keeps it alive until the put
            // returns.
            IDispatch* target = dispatch.get();
            DISPID pageUrl = 0;
            ASSERT_EQ(dispidOfName(target, u"PageURL", &pageUrl), S_OK);
            EXPECT_EQ(
                putProperty(target, pageUrl, Variant::textCp1252("http://web.test/b.htm")), S_OK);
        } else {
            std::string url = Url;
            // The call goes through the raw pointer, so the firing itself has to keep the control
            // alive until the text is back in url.
            raw->FirePageShowing(url, false);
            EXPECT_EQ(url, Url);
        }
        // The control must still be there just after the release inside the event, and be freed
        // once the outer call has returned.
        EXPECT_FALSE(goneInside);
        EXPECT_TRUE(gone);
        ASSERT_FALSE(calls.empty());
        // Only the first call is checked, since a navigation that goes on may send further events.
        EXPECT_EQ(calls[0].id, releasing);
    }
}

TEST(ControlOle, ClassInfoConnectionPointsAndStatus)
{
    ControlUnderTest t;
    const ComPtr<IProvideClassInfo2> info = t.dispatch.as<IProvideClassInfo2>();
    ASSERT_TRUE(info);
    GUID guid {};
    EXPECT_EQ(info->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &guid), S_OK);
    EXPECT_EQ(guid, IID_IQuillonProEvents);
    // 2 is not a kind that GetGUID knows, so it must be refused.
    EXPECT_EQ(info->GetGUID(2, &guid), E_INVALIDARG);
    ITypeInfo* typeInfo = nullptr;
    // The control offers the default event interface's id but no type information.
    EXPECT_EQ(info->GetClassInfo(&typeInfo), E_NOTIMPL);
    EXPECT_TRUE(t.dispatch.as<IProvideClassInfo>());

    const ComPtr<IConnectionPointContainer> points = t.dispatch.as<IConnectionPointContainer>();
    ASSERT_TRUE(points);
    // Both the event interface and property change notices have a connection point, and each point
    // must name the interface it was found by.
    for (const IID& iid : { IID_IQuillonProEvents, IPropertyNotifySink::iid }) {
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(points->FindConnectionPoint(iid, point.put()), S_OK);
        IID answered {};
        EXPECT_EQ(point->GetConnectionInterface(&answered), S_OK);
        EXPECT_EQ(answered, iid);
    }
    ComPtr<IConnectionPoint> none;
    EXPECT_EQ(points->FindConnectionPoint(IDispatch::iid, none.put()), CONNECT_E_NOCONNECTION);

    const ComPtr<IOleObject> ole = t.dispatch.as<IOleObject>();
    DWORD status = 0;
    EXPECT_EQ(ole->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_EQ(status, 131473u);
    SIZEL extent {};
    EXPECT_EQ(ole->GetExtent(DVASPECT_CONTENT, &extent), S_OK);
    EXPECT_EQ(extent.cx, 5080);
    EXPECT_EQ(extent.cy, 5080);
    // Two different numbers show that width and height are not mixed up on the way to extentX and
    // extentY.
    SIZEL wider { 8000, 3000 };
    EXPECT_EQ(ole->SetExtent(DVASPECT_CONTENT, &wider), S_OK);
    EXPECT_EQ(t.control->extentX(), 8000);
    EXPECT_EQ(t.control->extentY(), 3000);
    // S_OK from IsDirty means there are changes to save; the new extent counts as one.
    EXPECT_EQ(t.control->IsDirty(), S_OK);
    EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);

    const ComPtr<IOleControl> control = t.dispatch.as<IOleControl>();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->OnAmbientPropertyChange(DISPID_AMBIENT_FONT), S_OK);
    EXPECT_EQ(control->FreezeEvents(1), S_OK);
    // S_FALSE says that calls through IDispatch leave no error object to ask for.
    EXPECT_EQ(
        t.dispatch.as<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IDispatch::iid), S_FALSE);

    // A null site only lets the site go; the fonts stay.
    const ComPtr<AmbientClientSite> site = makeObject<AmbientClientSite>();
    EXPECT_EQ(ole->SetClientSite(site.get()), S_OK);
    ComPtr<IOleClientSite> got;
    EXPECT_EQ(ole->GetClientSite(got.put()), S_OK);
    EXPECT_EQ(got.get(), site.get());
    // Taken while the site is set and compared after it is let go; the same pointer shows that the
    // font was not made anew.
    IFont* font = t.control->FontObject(-1);
    EXPECT_EQ(ole->SetClientSite(nullptr), S_OK);
    EXPECT_EQ(ole->GetClientSite(got.put()), S_OK);
    EXPECT_FALSE(got);
    EXPECT_EQ(t.control->FontObject(-1), font);
}

// The connection points outlive the control when a container keeps them, and then answer that
// their container is gone.
TEST(ControlOle, ConnectionPointsKeptAfterTheControlForgetIt)
{
    // Declared outside the block so that this reference is still held when the control under test
    // goes at the block's end.
    ComPtr<IConnectionPoint> events;
    {
        ControlUnderTest t;
        ASSERT_EQ(t.dispatch.as<IConnectionPointContainer>()->FindConnectionPoint(
                      IID_IQuillonProEvents, events.put()),
            S_OK);
    }
    ComPtr<IConnectionPointContainer> container;
    // The point must answer with an error and not hand out a pointer to the control that is gone.
    EXPECT_EQ(events->GetConnectionPointContainer(container.put()), E_UNEXPECTED);
}

} // namespace
} // namespace marvik::testing
