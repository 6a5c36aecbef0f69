// The title bar's buttons in the test container: which exist for TitleWindowStyle and ButtonMask,
// where they go, what they paint, what they post and run, when they are enabled, and the busy
// animation.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/chrome/ButtonFaces.h"
#include "control/shell/chrome/CTitleButton.h"
#include "control/shell/chrome/ControlFrame.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/shell/tests/window/TitleBarFixture.h"
#include "platform/win/Clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <chrono>
#include <map>
#include <set>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::HttpStep;

// The commands in the order of the button table, which is the order ExistingButtons() reports and
// not the order on the bar.
const std::vector<int> AllFifteen { 400, 402, 401, 403, 404, 407, 405, 406, 410, 411, 412, 408, 409,
    413, 414 };
// The buttons whose enabled state depends on the control's state.
constexpr std::uint32_t Reload = 0x0080, Next = 0x0040, Previous = 0x0020, Home = 0x0001,
                        Save = 0x0010, Copy = 0x4000, Find = 0x8000;
// The bits that must be set in each state tested here, together 0x3B0E. With the seven state bits
// above, 0xC0F1, they make 0xFBFF, fifteen bits for fifteen buttons; the one left out of the low
// sixteen, 0x0400, makes no button.
constexpr std::uint32_t Always
    = 0x0008 | 0x0002 | 0x0004 | 0x0800 | 0x1000 | 0x2000 | 0x0100 | 0x0200;

TEST_F(TitleBarTest, TheButtonsExistByTitleStyleAndMask)
{
    struct Row {
        int style;
        LONG mask;
        std::vector<int> buttons;
    };
    // Style 0 leaves no button even with the full mask, while style 2 shows them as style 1 does.
    // 0x0061 is 0x40 | 0x20 | 0x01, next, previous and home, listed in table order as 402, 401,
    // 403.
    const std::vector<Row> rows {
        { 1, 0x7FFFFFFF, AllFifteen },
        { 0, 0x7FFFFFFF, {} },
        { 1, 0x0061, { 402, 401, 403 } },
        { 1, 0x0400, {} },
        { 2, 0x0100 | 0x0080, { 400, 408 } },
    };
    // Taken from the first row, the one with style 1 and the full mask, and compared with in the
    // rows after it, so that row has to stay first.
    std::uint32_t enabledWithButtons = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.style) + " " + std::to_string(row.mask));
        ASSERT_EQ(
            container.put(u"TitleWindowStyle", Variant::i2(static_cast<SHORT>(row.style))), S_OK);
        ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(row.mask)), S_OK);
        // Buttons are deleted by posted events, so one that has been taken away can still be found
        // until these have run.
        RunPosted();
        EXPECT_EQ(ExistingButtons(), row.buttons);
        if (row.mask == 0x7FFFFFFF && row.style == 1)
            enabledWithButtons = EnabledMask();
        else
            EXPECT_EQ(EnabledMask(), enabledWithButtons) << "the mask follows the commands alone";
    }
    // The default home page, and the blank page's one character of text.
    EXPECT_EQ(enabledWithButtons, Always | Home | Find);

    ASSERT_EQ(container.put(u"TitleWindowStyle", Variant::i2(1)), S_OK);
    ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(0x7FFFFFFF)), S_OK);
    ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(0x7FFFFFFF & ~0x0080)), S_OK);
    RunPosted();
    EXPECT_EQ(Button(ReloadStopCommand), nullptr);
    ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(0x7FFFFFFF)), S_OK);
    // Asked for without RunPosted(): a button is made during the put itself, although its deletion
    // waits for the posted events.
    ASSERT_NE(Button(ReloadStopCommand), nullptr);
    EXPECT_EQ(ExistingButtons(), AllFifteen);
}

// The expected places follow one rule. The row starts 3 from the bar's left, each button takes 22,
// each group that has a button adds 8, and the title starts 8 after that. With home, previous and
// next alone the row ends at 3 + 3 * 22 + 8 = 77 and the title starts at 85. With no button on the
// left it starts at 3 + 8 = 11.
TEST_F(TitleBarTest, TheRowLaysTheGroupsOutAndLeavesTheTitleTheRest)
{
    struct Row {
        const char* what;
        LONG mask;
        // Left edges from the bar's left; the movie button's from the bar's right.
        std::map<int, int> lefts;
        int titleLeft;
        // 77 when the movie button is there, its 69 and a gap of 8; 0 without it, the title then
        // reaching the bar's right edge.
        int titleRightFromEnd;
    };
    const std::vector<Row> rows {
        { "all", 0x7FFFFFFF,
            { { 405, 3 }, { 409, 25 }, { 413, 55 }, { 410, 77 }, { 404, 99 }, { 403, 129 },
                { 401, 151 }, { 402, 173 }, { 411, 203 }, { 412, 225 }, { 400, 247 }, { 414, 277 },
                { 407, 299 }, { 406, 321 }, { 408, -69 } },
            359, 77 },
        { "home, previous and next alone", 0x0461, { { 403, 3 }, { 401, 25 }, { 402, 47 } }, 85,
            0 },
        { "reload/stop gone from its group", 0x7FFFFFFF & ~0x0080,
            { { 411, 203 }, { 412, 225 }, { 414, 255 }, { 407, 277 }, { 406, 299 } }, 337, 77 },
        { "its whole group gone", 0x7FFFFFFF & ~(0x0080 | 0x1000 | 0x2000),
            { { 402, 173 }, { 414, 203 }, { 407, 225 }, { 406, 247 } }, 285, 77 },
        { "the movie alone", 0x0500, { { 408, -69 } }, 11, 77 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(container.put(u"ButtonMask", Variant::i4(row.mask)), S_OK);
        RunPosted();
        const ControlFrame frame = control->GetFrame();
        for (const auto& [command, left] : row.lefts) {
            const CTitleButton* button = Button(command);
            ASSERT_NE(button, nullptr) << command;
            const bool movie = command == MovieCommand;
            // The movie button is placed from the right: its left edge at -69 and its width of 66
            // leave 3 to the bar's edge, the same margin as on the other sides.
            EXPECT_EQ(button->x(), (movie ? frame.titleBar.right : frame.titleBar.left) + left)
                << command;
            EXPECT_EQ(button->y(), frame.titleBar.top + 3) << command;
            EXPECT_EQ(button->width(), movie ? 66 : 22) << command;
            EXPECT_EQ(button->height(), frame.titleBar.height() - 6) << command;
        }
        EXPECT_EQ(frame.titleText.left, frame.titleBar.left + row.titleLeft);
        EXPECT_EQ(frame.titleText.right, frame.titleBar.right - row.titleRightFromEnd);
    }
}

// Each button paints its face: the normal bitmap, the disabled one when it has one and is
// disabled, the pressed one while held down.
TEST_F(TitleBarTest, AButtonPaintsItsFaces)
{
    // Compares what the button paints with the bitmap of a face number. Both are brought to one
    // format first, since a difference of format alone makes two images unequal. A face number
    // without a bitmap counts as not shown.
    const auto shows = [](CTitleButton& button, int face) {
        const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage bitmap = LoadBitmapImage(face).convertToFormat(QImage::Format_RGB32);
        return !bitmap.isNull() && shown == bitmap;
    };
    CTitleButton* next = Button(NextPageCommand);
    CTitleButton* home = Button(HomePageCommand);
    CTitleButton* print = Button(PrintPageCommand);
    ASSERT_TRUE(next && home && print);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(shows(*next, 355));
    EXPECT_FALSE(shows(*next, 214)) << "the faces differ";
    EXPECT_TRUE(shows(*print, 345));
    // setDown() only changes the look: it sends no click, so nothing is printed.
    print->setDown(true);
    EXPECT_TRUE(shows(*print, 344));
    print->setDown(false);

    ASSERT_EQ(container.put(u"HomePage", Text("http://127.0.0.1:1/")), S_OK);
    container.tick();
    EXPECT_TRUE(home->isEnabled());
    EXPECT_TRUE(shows(*home, 216));
}

TEST_F(TitleBarTest, TheMouseOnAButtonShowsItsTextAndAClickRunsItsCommand)
{
    // Next is enabled (a disabled button sees no mouse) once a page lies ahead.
    show(serve("/first.htm", "text/html", PageText("First")));
    show(serve("/second.htm", "text/html", PageText("Second")));
    // Going back from the second page leaves it ahead in the history, which is what enables next.
    EXPECT_EQ(ask(u"PageBack", {}), "0");
    container.tick();
    CTitleButton* next = Button(NextPageCommand);
    ASSERT_TRUE(next && next->isEnabled());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), next->mapToGlobal(QPointF(5, 5)),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(next, &move);
    // The status text is posted, so it is read only after these events have run.
    RunPosted();
    EXPECT_EQ(control->GetStatusText(), "Next Page");

    CTitleButton* history = Button(HistoryListCommand);
    ASSERT_NE(history, nullptr);
    // With the focus elsewhere first, the checks at the end show that the click itself moved it,
    // and to the control window rather than to the button.
    FocusBeside();
    requested.clear();
    QTest::mouseClick(history, Qt::LeftButton);
    EXPECT_EQ(requested, std::vector<std::string> { "Quillon://Command/history 0" });
    EXPECT_TRUE(ControlHasFocus());
    EXPECT_FALSE(history->hasFocus());
}

// A click on a button runs its command like the keys and the members do, the focus ending on the
// control window each time.
TEST_F(TitleBarTest, AClickOnEachButtonRunsItsCommand)
{
    const std::string first = serve("/first.htm", "text/html", PageText("First"));
    const std::string second = serve("/second.htm", "text/html", PageText("Second"));
    show(first);
    show(second);
    ASSERT_EQ(container.put(u"HomePage", Text(first)), S_OK);
    container.tick();
    struct Row {
        int command;
        std::string request;
        std::string asked;
    };
    // The order matters: the dialog rows leave the second page in place, so that previous can go
    // back to the first. 272 is NavPageBack with NavPresentInCache, and 16 is NavPresentInCache
    // alone, as the first page is in the cache by then.
    const std::vector<Row> rows {
        { OpenFileCommand, "", "file " },
        { NavigateToUrlCommand, "", "dialog Open URL" },
        { OpenFavoriteCommand, "", "file Select URL from Favorites" },
        { SaveFavoriteCommand, "", "file Add To Favorites" },
        { FindTextCommand, "", "dialog Find" },
        { PreviousPageCommand, first + " 272", "" },
        { HomePageCommand, first + " 16", "" },
        { PageInfoCommand, "Quillon://Command/status 0", "" },
    };
    platform::win::ScriptedCommonDialogs dialogs;
    std::string offered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        if (row.asked.starts_with("dialog"))
            dialogs.onDialog(CloseDialog(&offered));
        // The list of shown dialogs grows over the rows, so only what is added after this point
        // belongs to this click.
        const std::size_t before = dialogs.shown().size();
        CTitleButton* button = Button(row.command);
        ASSERT_TRUE(button && button->isEnabled());
        FocusBeside();
        requested.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(requested,
            row.request.empty() ? std::vector<std::string> {}
                                : std::vector<std::string> { row.request });
        EXPECT_EQ(std::vector<std::string>(
                      dialogs.shown().begin() + static_cast<long>(before), dialogs.shown().end()),
            row.asked.empty() ? std::vector<std::string> {}
                              : std::vector<std::string> { row.asked });
        if (row.command == NavigateToUrlCommand)
            EXPECT_EQ(offered, second);
        EXPECT_TRUE(ControlHasFocus());
        ASSERT_TRUE(tickUntil([&] { return !control->navigation().pendingPage(); }));
    }
}

// Goes through the states in one run, each row's step starting from what the row before left
// behind: next is enabled in the fifth row only because the fourth loaded the second page.
TEST_F(TitleBarTest, TheEnabledStatesFollowTheCommands)
{
    const std::string first = serve("/first.htm", "text/html", PageText("First"));
    const std::string second = serve("/second.htm", "text/html", PageText("Second"));
    const std::string empty = serve("/empty.htm", "text/html", "<HTML><BODY></BODY></HTML>");
    struct Row {
        const char* what;
        std::function<void()> step;
        // The bits the row looks at; enabled holds those of them that must be set, and a bit
        // outside checked is not compared.
        std::uint32_t checked;
        std::uint32_t enabled;
    };
    const std::uint32_t all = Reload | Next | Previous | Home | Save | Copy | Find;
    const std::vector<Row> rows {
        { "the blank start page", [] {}, Reload | Next | Previous | Save | Copy, 0 },
        { "no home page", [&] { ASSERT_EQ(container.put(u"HomePage", Text("")), S_OK); }, Home, 0 },
        { "the first page at history position 1", [&] { show(first); }, all, Reload | Save | Find },
        { "the second page at position 2", [&] { show(second); }, all,
            Reload | Save | Find | Previous },
        { "back at the first, the second after it",
            [&] {
                EXPECT_EQ(ask(u"PageBack", {}), "0");
                ASSERT_TRUE(tickUntil([&] { return container.getText(u"PageURL") == first; }));
            },
            all, Reload | Save | Find | Next },
        { "a home page", [&] { ASSERT_EQ(container.put(u"HomePage", Text(second)), S_OK); }, Home,
            Home },
        { "a selection", [&] { call(u"SelectAllText", {}); }, Copy | Save, Copy | Save },
        { "an internal page",
            [&] {
                EXPECT_EQ(ask(u"ShowHistory", {}), "0");
                ASSERT_TRUE(tickUntil([&] {
                    return container.getText(u"PageURL") == "Quillon://Internal/History.htm";
                }));
            },
            Save | Copy | Reload, Reload },
        { "a page with no text", [&] { show(empty); }, Find | Save | Reload, Save | Reload },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.step();
        container.tick();
        EXPECT_EQ(EnabledMask() & row.checked, row.enabled);
        EXPECT_EQ(EnabledMask() & Always, Always);
        for (const TitleButtonInfo& info : TitleButtons()) {
            if (row.checked & info.mask)
                EXPECT_EQ(Button(info.command)->isEnabled(), (row.enabled & info.mask) != 0)
                    << info.command;
        }
    }
}

// The time of day as the test sets it; the tick count runs on.
class SetTime : public platform::win::Clock {
public:
    // Installs itself for as long as it lives and puts the former clock back afterwards, so nested
    // ones have to end in reverse order.
    SetTime() { previous = platform::win::setClock(this); }
    ~SetTime() override { platform::win::setClock(previous); }
    // Taken from the real clock so that waits measured in ticks still end while timeOfDay() stands
    // still.
    std::uint64_t tickCount() const override
    {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch())
                                              .count());
    }
    int timeOfDay() const override { return time; }

    int time = 0;
    platform::win::Clock* previous = nullptr;
};

TEST_F(TitleBarTest, ALoadAnimatesReloadStopByTheHalfSecondAndTheMovieAtRandom)
{
    show(serve("/first.htm", "text/html", PageText("First")));
    // The server holds this answer back, so the load stays pending until the test stops it.
    server.setScript("/held.htm", { HttpStep::hold() });
    SetTime clock;
    // A fixed seed makes the movie's choices the same in each run.
    control->GetBusyAnimation().Seed(12345);
    navigate(server.origin() + "/held.htm");
    ASSERT_NE(control->navigation().pendingPage(), nullptr);
    CTitleButton* reload = Button(ReloadStopCommand);
    CTitleButton* movie = Button(MovieCommand);
    ASSERT_TRUE(reload && movie);

    struct Row {
        int time;
        int normal;
    };
    // The face goes with the time's remainder by 1000: 100 is in the first half second and gives
    // 208, 600 and 999 are in the second and give 223, and 40'001'000 has remainder 0 and gives
    // 208 again. The pressed face is the same in both halves.
    for (const Row& row : { Row { 40'000'100, 208 }, Row { 40'000'600, 223 },
             Row { 40'000'999, 223 }, Row { 40'001'000, 208 } }) {
        clock.time = row.time;
        container.tick();
        EXPECT_EQ(reload->NormalFace(), row.normal) << row.time;
        EXPECT_EQ(reload->PressedFace(), 209);
    }

    std::vector<int> choices;
    // The time of day stands still here, so it is the ticks that change the movie.
    for (int i = 0; i < 20; ++i) {
        container.tick();
        const int choice = control->GetBusyAnimation().LastMovieChoice();
        choices.push_back(choice);
        EXPECT_EQ(movie->NormalFace(), MovieFaces[choice]);
        EXPECT_EQ(movie->PressedFace(), 309);
    }
    // A choice must differ from the one just before it, or the movie would stand still for a tick.
    for (std::size_t i = 1; i < choices.size(); ++i)
        EXPECT_NE(choices[i], choices[i - 1]) << i;
    EXPECT_GT(std::set<int>(choices.begin(), choices.end()).size(), 2U);

    control->OnCommand(ReloadStopCommand);
    // The stop may take some ticks: the pending page has to go and the top page has to reach at
    // least StateDone before the resting faces can be expected.
    ASSERT_TRUE(tickUntil([&] {
        const CHtmlPage* load = control->pageManager().GetTopPage();
        return !control->navigation().pendingPage() && load && load->GetState() >= StateDone;
    }));
    container.tick();
    EXPECT_EQ(reload->NormalFace(), 210);
    EXPECT_EQ(reload->PressedFace(), 211);
    EXPECT_EQ(movie->NormalFace(), 312);
    EXPECT_EQ(movie->PressedFace(), 309);
}

} // namespace
} // namespace marvik::testing
