// Shown pages as their pictures, sounds and videos arrive from the scripted server: the pass or
// repaint a picture makes, the background picture, settling with its status and refresh, the
// players, animated pictures stepped by hand on an injected clock, pages that are not laid out,
// and a change of the control's fonts.
#include "control/load/tests/LayoutTesting.h"

#include "control/document/CObjectElement.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/DisplayListDump.h"

namespace marvik::test {
namespace {

using platform::base::Rect;
using testsupport::HttpStep;

// The first display item of the first element of the kind, in view coordinates.
Rect ItemInView(CHtmlPage& page, int kind)
{
    const int element = page.GetDocument().FindElementByKind(kind, 1);
    const CDisplayList& list = *page.GetDisplayList();
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->element != element)
            continue;
        Rect rect = list.GetAt(i)->rect;
        // Display items are placed on the page, paints in the view: an item at 500 on a page
        // scrolled by 320 is painted at 180.
        rect.offset(-page.GetScrollPosition().x, -page.GetScrollPosition().y);
        return rect;
    }
    // An element without a display item gives an empty rectangle.
    return {};
}

template <class Element> Element* First(CHtmlPage& page, int kind)
{
    // The result is null if the element is of another class than the one asked for, so callers
    // check it before use.
    return dynamic_cast<Element*>(
        page.GetDocument().GetAt(page.GetDocument().FindElementByKind(kind, 1)));
}

class PageObjectsLayout : public LayoutTest {
protected:
    // Polls the manager until the object at the path has loaded, without a tick of the page.
    bool Arrived(const std::string& path)
    {
        const std::string url = At("web.test", path);
        return eventually([&] {
            // Only the manager is polled. The page's own reaction to the picture is left to the
            // test's next tick, where its passes and paints can be counted.
            owner.objects.PollJobs();
            const CEmbeddedObject* object = owner.objects.FindObject(url);
            // The load being over is not enough: the poll must also have let go of the job, for
            // until then the worker may still own the image.
            return object && object->IsLoadOver() && !object->GetJob();
        });
    }
    bool TickUntilSettled(CHtmlPage& page)
    {
        return eventually([&] {
            Tick(page);
            return page.AreObjectsSettled();
        });
    }
};

TEST_F(PageObjectsLayout, APictureSizedByItsAttributesIsOnlyRepaintedAnyOtherMakesAPass)
{
    struct Case {
        const char* name;
        std::string attributes;
        bool pass;
    };
    const Case cases[] = {
        { "without WIDTH and HEIGHT", "", true },
        { "with both", " width=40 height=30", false },
    };
    // The slow picture keeps the page waiting, so that no pass finishes it meanwhile.
    server.setScript("/slow.gif", { HttpStep::hold() });
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "/picture" + std::to_string(n) + ".gif";
        Serve(path, "image/gif", StripedGif(40, 30));
        // Dropping the leading slash makes the address relative to the page. The second picture
        // has both sizes and never arrives, so it adds no pass of its own.
        CHtmlPage* page = Show("<p>text first <img src=" + path.substr(1) + c.attributes
                + "> and after<p><img src=slow.gif width=8 height=8>",
            "/pictures" + std::to_string(n++) + ".htm");
        const int passes = Passes(*page);
        ASSERT_TRUE(Arrived(path)) << c.name;
        // Paints still pending from showing the page are done before the recorder is set up, so it
        // records only what the tick causes.
        View(*page).updateNow();
        PaintRecorder painted(&View(*page));

        Tick(*page);
        View(*page).updateNow();
        // With a pass the count only has to grow, since a scroll bar that comes or goes can add a
        // second one; without a pass it must not move.
        EXPECT_EQ(Passes(*page) > passes, c.pass) << c.name;
        EXPECT_EQ(ItemInView(*page, KindImage).width(), 40) << c.name;
        if (c.pass)
            continue;
        // One paint of exactly the picture's rectangle: the attributes had reserved its place, so
        // the text around it neither moves nor is drawn again.
        ASSERT_EQ(painted.paints.size(), 1u) << c.name;
        EXPECT_EQ(painted.paints[0], QRegion(platform::base::toQRect(ItemInView(*page, KindImage))))
            << c.name;
    }
}

TEST_F(PageObjectsLayout, ABodyBackgroundIsUsedOnlyOnceDecodedBeyond99Percent)
{
    BmpFile file;
    file.width = 8;
    file.height = 100;
    file.bits = 24;
    // A row is 8 pixels x 3 bytes = 24 bytes, already a multiple of 4 and so without padding. With
    // 100 rows each one is 1 percent, and cutting off 24 bytes leaves 99 percent, which is not
    // beyond the limit.
    file.pixels.assign(24 * 100, 0x5A);
    const std::string whole = AsText(WriteBmp(file));
    struct Case {
        const char* name;
        std::string bytes;
        bool used;
    };
    const Case cases[] = {
        { "whole", whole, true },
        { "short of its last row: 99 percent", whole.substr(0, whole.size() - 24), false },
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "/bg" + std::to_string(n) + ".bmp";
        Serve(path, "", c.bytes);
        CHtmlPage* page = Show("<body background=" + path.substr(1) + "><p>text",
            "/background" + std::to_string(n++) + ".htm");
        ASSERT_TRUE(TickUntilObjectsLoaded(*page)) << c.name;
        // The loads are over at this point; one more tick gives the page the chance to take up the
        // picture or leave it.
        Tick(*page);
        EXPECT_EQ(page->GetBackgroundObject() != nullptr, c.used) << c.name;
        // What the view tiles under the page.
        EXPECT_EQ(page->GetBackgroundPicture(path).object != nullptr, c.used) << c.name;
    }
}

TEST_F(PageObjectsLayout, APageSettlesOnceThenPosts0AndRefreshesFiveSecondsLater)
{
    Serve("/a.gif", "image/gif", StripedGif(10, 10));
    CHtmlPage* page
        = Show("<meta http-equiv=refresh content=\"5; url=next.htm\"><p>text<img src=a.gif>");
    std::vector<std::string> posted = Posted();
    // The messages are searched and not compared as a whole, because progress messages can stand
    // among them.
    EXPECT_NE(std::find(posted.begin(), posted.end(), "status 4"), posted.end());
    EXPECT_FALSE(page->AreObjectsSettled());

    ASSERT_TRUE(TickUntilSettled(*page));
    posted = Posted();
    ASSERT_FALSE(posted.empty());
    EXPECT_NE(std::find(posted.begin(), posted.end(), "status 0"), posted.end());
    // Settled once: nothing is posted again.
    Tick(*page);
    // Two more ticks of a settled page must not report the end of the load a second time.
    Tick(*page);
    posted = Posted();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "status 0"), 0);

    // Only navigations flagged as a refresh count, so that others the owner recorded do not
    // disturb the result.
    auto refreshes = [this] {
        return std::count_if(owner.navigations.begin(), owner.navigations.end(),
            [](const FrameOwner::Navigation& n) { return (n.flags & NavMetaRefresh) != 0; });
    };
    // The injected clock moves only by hand, so the delay runs from settling without any real time
    // in it: 4999 ms are short of the 5 seconds, and 2 more make 5001.
    clock->advance(4999);
    page->CheckMetaRefresh();
    EXPECT_EQ(refreshes(), 0);
    clock->advance(2);
    page->CheckMetaRefresh();
    ASSERT_EQ(refreshes(), 1);
    // The page hands the address on as the document wrote it, not resolved against its own.
    EXPECT_EQ(owner.navigations.back().url, "next.htm");
}

TEST_F(PageObjectsLayout, FramePagesStartTheirOwnRefresh)
{
    const std::string frameUrl = At("web.test", "/frame.htm");
    // The frame's document has to be in place before the frameset is shown, since showing it leads
    // to the frame's load. Its refresh names no address, so the page asks for itself again.
    owner.html[frameUrl] = "<meta http-equiv=refresh content=\"3\"><p>in the frame";
    CHtmlPage* frameset = Show("<frameset cols=\"*\"><frame src=frame.htm></frameset>");
    owner.objects.PollJobs();
    CHtmlPage* frame = owner.ByUrl(frameUrl);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->IsFramePage());
    // Both pages are ticked, as each has to settle on its own account, and the frame's delay
    // counts only from there.
    ASSERT_TRUE(eventually([&] {
        Tick(*frameset);
        Tick(*frame);
        return frame->AreObjectsSettled() && frameset->AreObjectsSettled();
    }));
    clock->advance(3001);
    // Only the frameset is asked, yet the navigation is the frame's: the check is passed on to the
    // frame pages. 3001 ms are just past the frame's 3 seconds.
    frameset->CheckMetaRefresh();
    ASSERT_FALSE(owner.navigations.empty());
    EXPECT_EQ(owner.navigations.back().url, frameUrl);
    // The flag keeps the new page inside the frame instead of replacing the whole frameset.
    EXPECT_NE(owner.navigations.back().flags & NavInFrameContext, 0u);
}

TEST_F(PageObjectsLayout, ADoneSoundGetsOnePlayerWithTheNextControlNumberAndPlays)
{
    Serve("/tune.wav", "audio/wav", "RIFF\x24\x00\x00\x00WAVEfmt sound bytes");
    Serve("/clip.avi", "video/avi", "RIFF\x24\x00\x00\x00AVI LIST video bytes");
    struct Case {
        const char* name;
        bool players;
    };
    const Case cases[]
        = { { "the media module's factory", true }, { "a host without a factory", false } };
    int n = 0;
    for (const Case& c : cases) {
        // A null factory stands for a host that cannot play media; the page must get by without
        // one.
        owner.players = c.players ? &owner.factory : nullptr;
        // The log is shared by the cases, so it is emptied for the counts below to belong to this
        // page alone.
        owner.backend->log.clear();
        CHtmlPage* page = Show("<bgsound src=tune.wav loop=3><p>text"
                               "<img dynsrc=clip.avi start=mouseover loop=2 width=20 height=20>",
            "/media" + std::to_string(n++) + ".htm");
        ASSERT_TRUE(TickUntilSettled(*page)) << c.name;
        Tick(*page);
        auto* sound = First<CObjectElement>(*page, KindSound);
        // The video comes from an IMG element with DYNSRC, so it is found under the picture kind.
        auto* video = First<CObjectElement>(*page, KindImage);
        ASSERT_TRUE(sound && video) << c.name;
        // Nothing fails without players: the page settles and reports 0.
        EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded) << c.name;
        EXPECT_EQ(sound->GetPlayer() != nullptr, c.players) << c.name;
        EXPECT_EQ(video->GetPlayer() != nullptr, c.players) << c.name;
        if (!c.players)
            continue;
        const std::vector<std::string>& log = owner.backend->log;
        // Counts the log lines that begin with the first text and contain the second; rfind from
        // position 0 can match only at the start of the line.
        auto count = [&log](const std::string& start, const std::string& contains) {
            return std::count_if(log.begin(), log.end(), [&](const std::string& line) {
                return line.rfind(start, 0) == 0 && line.find(contains) != std::string::npos;
            });
        };
        EXPECT_EQ(count("open ", "waveaudio"), 1) << ::testing::PrintToString(log);
        // The sound plays; the video waits for the mouse.
        EXPECT_EQ(count("play ", "notify"), 1) << ::testing::PrintToString(log);
        // Two players drew two numbers from the store's counter.
        EXPECT_EQ(page->GetDocument().TakeControlNumber(), 1002);
    }
}

TEST_F(PageObjectsLayout, AnimatedPicturesStepOnlyWhenAnimationControlIs1)
{
    GifFrame first { 0, 0, 16, 16, 1 };
    GifFrame second { 0, 0, 16, 16, 2 };
    Serve("/still.gif", "image/gif", StripedGif(16, 16));
    for (const int control : { 1, 0, 2, 3 }) {
        const std::string name = "AnimationControl " + std::to_string(control);
        // The setting has to be made before the page is shown, because the picture's load reads
        // it.
        owner.settings.AnimationControl = control;
        // A picture of its own for each setting, which its load reads.
        const std::string path = "/anim" + std::to_string(control) + ".gif";
        Serve(path, "image/gif", AnimatedGif(16, 16, { first, second }, 0));
        CHtmlPage* page
            = Show("<p>a still <img src=still.gif> and a moving <img src=" + path.substr(1) + ">",
                "/anim" + std::to_string(control) + ".htm");
        CPageView& view = View(*page);
        // Shown, but not settled yet: no timer.
        EXPECT_FALSE(view.IsTimerRunning(CPageView::AnimationTimer)) << name;
        ASSERT_TRUE(TickUntilSettled(*page)) << name;
        // Only 1 animates by timer. With 0 and 2 the further frames are read but never stepped
        // through.
        EXPECT_EQ(view.IsTimerRunning(CPageView::AnimationTimer), control == 1) << name;
        const EmbeddedObjectPtr anim = owner.objects.GetObject(At("web.test", path));
        ASSERT_TRUE(anim->GetImage()) << name;
        // Never: the first frame alone is read.
        EXPECT_EQ(anim->GetImage()->GetFrameCount() > 1, control != 3) << name;

        view.updateNow();
        PaintRecorder painted(&view);
        // The timer's handler is called directly after the clock has moved on, so the step does
        // not depend on real time. With setting 1 the index goes from 0 to 1; with the others the
        // call must change and paint nothing.
        clock->advance(101);
        view.OnTimer(CPageView::AnimationTimer);
        EXPECT_EQ(anim->GetImage()->GetCurrentFrameIndex(), control == 1 ? 1 : 0) << name;
        if (control != 1) {
            EXPECT_TRUE(painted.paints.empty()) << name;
            continue;
        }
        // Only the moving picture's item is drawn again.
        const CDisplayList& list = *page->GetDisplayList();
        ASSERT_EQ(list.GetAnimatedItems().size(), 1u);
        // The animated items are indices into the display list. The still picture is not among
        // them, which is why exactly one is expected.
        Rect item = list.GetAt(list.GetAnimatedItems()[0])->rect;
        item.offset(-page->GetScrollPosition().x, -page->GetScrollPosition().y);
        ASSERT_EQ(painted.paints.size(), 1u);
        EXPECT_EQ(painted.paints[0], QRegion(platform::base::toQRect(item)));

        // Cached: the timer stops and the view hides; shown again, both come back.
        page->SetDisplayRole(CHtmlPage::RoleCached);
        EXPECT_FALSE(view.IsTimerRunning(CPageView::AnimationTimer));
        EXPECT_FALSE(view.isVisible());
        page->SetDisplayRole(CHtmlPage::RoleShown);
        EXPECT_TRUE(view.IsTimerRunning(CPageView::AnimationTimer));
        // The control's setting changes: stopped, then started again.
        owner.settings.AnimationControl = 2;
        // Changing the setting alone does nothing to a page already shown; it takes effect when it
        // is applied.
        page->GetLayout().ApplyAnimationSetting();
        EXPECT_FALSE(view.IsTimerRunning(CPageView::AnimationTimer));
        owner.settings.AnimationControl = 1;
        page->GetLayout().ApplyAnimationSetting();
        EXPECT_TRUE(view.IsTimerRunning(CPageView::AnimationTimer));
        // Caching the page stops its timer, so it does not run on beside the pages of the
        // remaining settings.
        page->SetDisplayRole(CHtmlPage::RoleCached);
    }
}

TEST_F(PageObjectsLayout, WithLayoutControl0APageRequestsItsObjectsAndFinishesWithoutAPass)
{
    owner.settings.LayoutControl = 0;
    // The picture comes once the page was seen waiting for it.
    server.setScript(
        "/a.gif", { HttpStep::await(), HttpStep::send(Answer("image/gif", StripedGif(10, 10))) });
    CHtmlPage* page = Show("<p>text<img src=a.gif>");
    EXPECT_EQ(Passes(*page), 0);
    // Objects are normally asked for as the page is laid out; here the request must have gone out
    // although no pass ran.
    ASSERT_NE(owner.objects.FindObject(At("web.test", "/a.gif")), nullptr);
    // A page that will never have a pass counts as completely laid out, or it would wait for one
    // forever and never finish.
    EXPECT_TRUE(page->IsLaidOutCompletely());
    EXPECT_EQ(page->GetLoadStatus(), LoadingImages);
    // The server held the picture back until now, so that the waiting status could be seen without
    // a race.
    server.goOn();
    ASSERT_TRUE(Arrived("/a.gif"));
    Posted();

    // The control's object-status handler tells the page.
    page->NoteObjectStatus();
    // No tick has run since the picture arrived, so the notice alone finished the page and posted
    // the status.
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    EXPECT_EQ(Posted(), std::vector<std::string> { "status 0" });
    Tick(*page);
    EXPECT_EQ(Passes(*page), 0);
}

TEST_F(PageObjectsLayout, NewFontsReparseADonePageAndLayItOutAgain)
{
    CHtmlPage* page = Show("<h1>Heading</h1><p>some <b>bold</b> and <i>italic</i> text");
    const std::string before
        = testing::DumpDisplayList(*page->GetDisplayList(), page->GetDocument());
    // Holding the old fonts keeps them alive, so new ones cannot turn up at the same address and
    // the comparison of pointers below means something.
    const std::shared_ptr<IFontCache> old = page->GetFontCache();
    const int passes = Passes(*page);

    // A page still loading keeps its fonts.
    const std::string waitingUrl = At("web.test", "/waiting.htm");
    owner.waiting.insert(waitingUrl);
    CHtmlPage* loading = owner.Make(waitingUrl);
    const std::shared_ptr<IFontCache> loadingFonts = loading->GetFontCache();

    owner.fonts = testing::NewLayoutFonts();
    EXPECT_FALSE(loading->RefreshFontCache());
    EXPECT_EQ(loading->GetFontCache(), loadingFonts);
    // The tick alone has to notice the new fonts, parse the document again and lay it out.
    Tick(*page);
    EXPECT_NE(page->GetFontCache().get(), old.get());
    EXPECT_EQ(page->GetFontCache().get(), owner.GetFontCache().get());
    EXPECT_GT(Passes(*page), passes);
    // The new fonts are made the same way as the old, so an equal display list shows that the
    // second parse lost and doubled nothing.
    EXPECT_EQ(testing::DumpDisplayList(*page->GetDisplayList(), page->GetDocument()), before);
    // The page already has the control's current fonts, so there is nothing to do and it is not
    // parsed again.
    EXPECT_FALSE(page->RefreshFontCache());
}

TEST_F(PageObjectsLayout, AFramesetPassesNewFontsOnToItsFramePages)
{
    const std::string frameUrl = At("web.test", "/left.htm");
    owner.html[frameUrl] = "<p>left frame";
    CHtmlPage* frameset = Show("<frameset cols=\"*\"><frame src=left.htm></frameset>");
    CHtmlPage* frame = owner.ByUrl(frameUrl);
    ASSERT_NE(frame, nullptr);
    const IFontCache* old = frame->GetFontCache().get();

    owner.fonts = testing::NewLayoutFonts();
    // Only the frameset is asked to refresh; the frame page gets the same fonts through it, so
    // that one control does not show pages with different ones.
    EXPECT_TRUE(frameset->RefreshFontCache());
    EXPECT_EQ(frameset->GetFontCache().get(), owner.GetFontCache().get());
    EXPECT_NE(frame->GetFontCache().get(), old);
    EXPECT_EQ(frame->GetFontCache().get(), owner.GetFontCache().get());
}

} // namespace
} // namespace marvik::test
