// A page's table of its embedded objects: URLs resolved against the page, entries that hold their
// objects, failed ones too, the count of pending pictures behind the page's
// load status, a picture page's status, cancelling, and one object for two pages.
#include "control/load/tests/ObjectTesting.h"

#include <string>
#include <vector>

using namespace marvik;
using namespace std::chrono_literals;
using testsupport::HttpStep;

namespace {

class PageObjects : public test::ObjectTest {
protected:
    // A page of inline text at the server's page.htm, done and with its document complete, as
    // layout leaves a page whose text it has all seen.
    test::PagePtr DonePage(const std::string& html = "<p>pictures</p>")
    {
        test::PagePtr page = LoadInline(html, At("web.test", "/page.htm"));
        page->SetDocumentComplete(true);
        return page;
    }
};

} // namespace

TEST_F(PageObjects, ResolvingUrls)
{
    struct Case {
        std::string base;
        bool ignoreBaseInFile;
        std::string text;
        std::string resolved;
    };
    const Case cases[] = {
        { "http://web.test/dir/page.htm", false, "../img/a.gif?size=2#part",
            "http://web.test/img/a.gif?size=2#part" },
        { "http://web.test/dir/page.htm", true, "http://other.test/x/b.gif",
            "http://other.test/x/b.gif" },
        // A local page keeps only the path of what it names, and finds it beside itself.
        { "file:///pages/p.htm", true, "http://other.test/x/b.gif?q", "file:///pages/x/b.gif" },
        { "file:///pages/p.htm", false, "http://other.test/x/b.gif?q",
            "http://other.test/x/b.gif?q" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base + " " + c.text);
        owner.pageSettings.IgnoreBaseInFile = c.ignoreBaseInFile;
        test::PagePtr page = LoadInline("<p>x</p>", c.base);
        EXPECT_EQ(page->ResolveUrl(c.text), c.resolved);
    }
}

// An entry holds the object the manager keeps for its URL from the start: the page draws the
// "loading" picture for it while it loads and the picture once it is in, and the entry's watch
// notices the load's end once. The entry keeps its object while the manager does, and is made
// afresh, while the page's objects need update, once the manager lets go of it (a reload).
TEST_F(PageObjects, EntriesHoldTheManagersObjects)
{
    const std::string gif = test::StripedGif(6, 5);
    // The picture comes once the test saw it loading; the picture's second request never ends.
    server.setScript(
        "/a.gif", { HttpStep::await(), HttpStep::send(test::Answer("image/gif", gif)) });
    server.setScripts(
        "/b.gif", { { HttpStep::send(test::Answer("image/gif", gif)) }, { HttpStep::hold() } });
    test::PagePtr page = DonePage();
    ASSERT_TRUE(page->DoObjectsNeedUpdate());
    CEmbeddedObject& loading = objects().GetLoadingPlaceholder();

    const std::string a = page->ResolveUrl("a.gif");
    CObjectEntry* entry = page->FindOrAddObject("a.gif");
    CEmbeddedObject* picture = objects().FindObject(a);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(entry->GetObject(), picture);
    EXPECT_EQ(page->GetEmbeddedObject("a.gif").get(), &loading);
    CImageWatch& watch = entry->GetWatch();
    EXPECT_FALSE(watch.LoadEnded());
    server.goOn();
    ASSERT_TRUE(PollUntil([&] { return picture->IsLoadOver(); }));
    EXPECT_EQ(page->FindOrAddObject("a.gif"), entry);
    EXPECT_EQ(page->GetEmbeddedObject("a.gif").get(), picture);
    EXPECT_TRUE(watch.LoadEnded());
    EXPECT_FALSE(watch.LoadEnded());
    // The entry sees the picture's size for the first time.
    int width = -1, height = -1;
    EXPECT_TRUE(watch.SizeChanged(width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_FALSE(watch.SizeChanged(width, height));
    EXPECT_EQ(width, 6);
    EXPECT_EQ(height, 5);
    EXPECT_TRUE(watch.ProgressChanged());
    EXPECT_TRUE(watch.IsShowable());

    const std::string b = page->ResolveUrl("b.gif");
    CEmbeddedObject* first = page->FindOrAddObject("b.gif")->GetObject();
    ASSERT_TRUE(PollUntil([&] { return first->IsLoadOver() && !first->GetJob(); }));
    objects().RemoveObject(b, true);
    page->SetObjectsNeedUpdate(false);
    EXPECT_EQ(page->FindOrAddObject("b.gif")->GetObject(), first);
    EXPECT_EQ(page->GetEmbeddedObject("b.gif").get(), first);
    page->SetObjectsNeedUpdate(true);
    CEmbeddedObject* again = page->FindOrAddObject("b.gif")->GetObject();
    EXPECT_NE(again, first);
    EXPECT_EQ(again, objects().FindObject(b));
    EXPECT_EQ(page->GetEmbeddedObject("b.gif").get(), &loading);
    EXPECT_EQ(page->GetObjectUrls(), (std::vector<std::string> { a, b }));
}

// A picture that failed stays with the page that names it: the manager's polls, which drop failed
// objects that nothing else holds, keep it, and the page asks for it again without a new request
// however often its objects are updated; it is dropped once the page lets go of it.
TEST_F(PageObjects, AFailedPictureStaysFailedWhileAPageHoldsIt)
{
    server.setScript(
        "/gone.gif", { HttpStep::await(), HttpStep::send("HTTP/1.0 404 Not Found\r\n\r\nNo.") });
    test::PagePtr page = DonePage("<img src=gone.gif>");
    const std::string url = page->ResolveUrl("gone.gif");
    CEmbeddedObject* object = page->FindOrAddObject("gone.gif")->GetObject();
    EXPECT_EQ(page->GetPendingObjects(), 1);
    server.goOn();
    ASSERT_TRUE(PollUntil([&] { return object->IsLoadOver() && !object->GetJob(); }));
    for (int round = 0; round < 5; ++round) {
        objects().PollJobs();
        EXPECT_EQ(page->FindOrAddObject("gone.gif")->GetObject(), object);
        EXPECT_EQ(objects().FindObject(url), object);
        EXPECT_EQ(page->RecountPendingObjects(), 0);
    }
    EXPECT_EQ(page->GetEmbeddedObject("gone.gif").get(), &objects().GetFailedPlaceholder());
    EXPECT_EQ(server.requests().size(), 1u);

    page->ReleaseContent();
    seam.Take();
    objects().PollJobs();
    EXPECT_EQ(objects().FindObject(url), nullptr);
}

// Pictures still loading keep a loaded page at LoadingImages: three of them, the third held back
// for want of a connection slot until the page becomes current.
TEST_F(PageObjects, PendingPicturesKeepThePageLoadingImages)
{
    owner.maxSockets = 2;
    const std::string gif = test::StripedGif(3, 3);
    // The first two answer only once the test lets them, so that they still load when the
    // entries are counted, however slowly this thread gets there.
    for (const char* path : { "/a.gif", "/b.gif" })
        server.setScript(
            path, { HttpStep::await(), HttpStep::send(test::Answer("image/gif", gif)) });
    Serve("/c.gif", "image/gif", gif);
    test::PagePtr page = DonePage("<img src=a.gif><img src=b.gif><img src=c.gif>");
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
    for (const char* text : { "a.gif", "b.gif", "c.gif" })
        page->FindOrAddObject(text);
    EXPECT_EQ(page->GetPendingObjects(), 3);
    EXPECT_EQ(page->GetLoadStatus(), LoadingImages);

    server.goOn();
    CEmbeddedObject* third = objects().FindObject(page->ResolveUrl("c.gif"));
    ASSERT_TRUE(PollUntil([&] {
        return objects().FindObject(page->ResolveUrl("a.gif"))->IsLoadOver()
            && objects().FindObject(page->ResolveUrl("b.gif"))->IsLoadOver();
    }));
    EXPECT_TRUE(third->IsWaiting());
    EXPECT_EQ(page->GetOldestWaitingObjectUrl(), page->ResolveUrl("c.gif"));
    EXPECT_EQ(page->RecountPendingObjects(), 1);
    EXPECT_EQ(page->GetLoadStatus(), LoadingImages);

    owner.currentPage = page.get();
    ASSERT_TRUE(PollUntil([&] { return third->IsLoadOver(); }));
    EXPECT_EQ(page->GetOldestWaitingObjectUrl(), "");
    EXPECT_EQ(page->RecountPendingObjects(), 0);
    EXPECT_EQ(page->GetLoadStatus(), PageIsLoaded);
}

// A page loaded from a picture's URL shows it through a wrapper page, and reports the status of
// the picture, once it has asked for it.
TEST_F(PageObjects, APicturePageReportsItsPicture)
{
    server.setScript("/photo.gif",
        { HttpStep::wait(200ms),
            HttpStep::send(test::Answer("image/gif", test::StripedGif(4, 4))) });
    server.setScript("/gone.gif",
        { HttpStep::send("HTTP/1.0 404 Not Found\r\n"
                         "Content-Type: text/html\r\n\r\n<b>gone</b>") });
    struct Case {
        std::string path;
        int status;
    };
    for (const Case& c :
        { Case { "/photo.gif", PageIsLoaded }, Case { "/gone.gif", PageLoadFailed } }) {
        SCOPED_TRACE(c.path);
        const std::string url = At("web.test", c.path);
        test::PagePtr page = LoadUrl(url);
        ASSERT_TRUE(page->IsMediaPage());
        EXPECT_EQ(page->GetLoadStatus(), ConnectingToHost);
        // As layout asks for the wrapper's picture.
        page->FindOrAddObject(url);
        CEmbeddedObject* picture = objects().FindObject(url);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(PollUntil([&] { return picture->IsLoadOver(); }));
        EXPECT_EQ(page->GetLoadStatus(), c.status);
    }
}

// Cancelling a loaded page whose pictures still load cancels them, loading or waiting, and the
// page reports PageLoadCanceled.
TEST_F(PageObjects, CancellingADonePageCancelsItsPictures)
{
    owner.maxSockets = 1;
    server.setScript("/held.gif", { HttpStep::hold() });
    test::PagePtr page = DonePage("<img src=held.gif><img src=queued.gif>");
    page->FindOrAddObject("held.gif");
    page->FindOrAddObject("queued.gif");
    CEmbeddedObject* held = objects().FindObject(page->ResolveUrl("held.gif"));
    CEmbeddedObject* queued = objects().FindObject(page->ResolveUrl("queued.gif"));
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(queued->IsWaiting());
    EXPECT_EQ(page->GetLoadStatus(), LoadingImages);

    page->Cancel();
    EXPECT_EQ(page->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(page->GetPendingObjects(), 0);
    EXPECT_EQ(held->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(queued->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(queued->GetState(), StateFailed);
    EXPECT_FALSE(queued->IsWaiting());
    ASSERT_TRUE(PollUntil([&] { return held->GetJob() == nullptr; }));
    EXPECT_EQ(Drawn(page->ResolveUrl("held.gif")), "failed");
    EXPECT_EQ(server.requests().size(), 1u);
}

// Two pages naming one picture share its object, fetched once.
TEST_F(PageObjects, OneObjectForTwoPages)
{
    Serve("/shared.gif", "image/gif", test::StripedGif(3, 3));
    test::PagePtr first = LoadInline("<img src=shared.gif>", At("web.test", "/one.htm"));
    test::PagePtr second = LoadInline("<img src=../shared.gif>", At("web.test", "/dir/two.htm"));
    first->FindOrAddObject("shared.gif");
    second->FindOrAddObject("../shared.gif");
    const std::string url = At("web.test", "/shared.gif");
    CEmbeddedObject* picture = objects().FindObject(url);
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(PollUntil([&] { return picture->IsLoadOver() && !picture->GetJob(); }));
    EXPECT_EQ(first->GetEmbeddedObject("shared.gif").get(), picture);
    EXPECT_EQ(second->GetEmbeddedObject("../shared.gif").get(), picture);
    EXPECT_EQ(server.requests().size(), 1u);

    // The pages let go of their entries; the cache keeps the picture alone.
    first->ReleaseContent();
    second->ReleaseContent();
    EXPECT_EQ(first->GetObjectUrls(), std::vector<std::string> {});
    seam.Take();
    EXPECT_EQ(picture->GetRefCount(), 1);
}

// What layout learns through the page: nothing of a picture of its own while it loads or after it
// failed, and the placeholder the page shows in its place; the picture's screen size once loaded.
TEST_F(PageObjects, LayoutSeesPicturesAndPlaceholdersThroughTheTable)
{
    // Both come once the test saw them loading.
    server.setScript("/a.gif",
        { HttpStep::await(), HttpStep::send(test::Answer("image/gif", test::StripedGif(6, 5))) });
    server.setScript("/gone.gif",
        { HttpStep::await(),
            HttpStep::send("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\ngone") });
    test::PagePtr page = DonePage();
    const auto sizeOf = [](const CEmbeddedObject& object) {
        return platform::win::Size { object.GetImage()->GetScreenWidth(),
            object.GetImage()->GetScreenHeight() };
    };
    const platform::win::Size placeholder = sizeOf(objects().GetLoadingPlaceholder());
    ASSERT_GT(placeholder.cx, 0);

    for (const std::string text : { "a.gif", "gone.gif" }) {
        const LayoutObject registered = page->RegisterObject(text);
        EXPECT_EQ(registered.pictureSize, (platform::win::Size {})) << text;
        EXPECT_FALSE(registered.placeholder) << text;
        const LayoutObject shown = page->LookUpObject(text);
        EXPECT_TRUE(shown.loadingPlaceholder) << text;
        EXPECT_TRUE(shown.placeholder) << text;
        EXPECT_EQ(shown.pictureSize, placeholder) << text;
        // Painting draws what the page shows.
        EXPECT_EQ(shown.object, static_cast<IPaintedObject*>(&objects().GetLoadingPlaceholder()))
            << text;
    }
    server.goOn();
    ASSERT_TRUE(PollUntil([&] {
        return objects().FindObject(page->ResolveUrl("a.gif"))->IsLoadOver()
            && objects().FindObject(page->ResolveUrl("gone.gif"))->IsLoadOver();
    }));

    const LayoutObject picture = page->RegisterObject("a.gif");
    EXPECT_EQ(picture.pictureSize, (platform::win::Size { 6, 5 }));
    EXPECT_FALSE(picture.placeholder);
    EXPECT_EQ(page->LookUpObject("a.gif").pictureSize, (platform::win::Size { 6, 5 }));
    EXPECT_EQ(page->LookUpObject("a.gif").object,
        static_cast<IPaintedObject*>(objects().FindObject(page->ResolveUrl("a.gif"))));

    EXPECT_EQ(page->RegisterObject("gone.gif").pictureSize, (platform::win::Size {}));
    const LayoutObject failed = page->LookUpObject("gone.gif");
    EXPECT_FALSE(failed.loadingPlaceholder);
    EXPECT_TRUE(failed.placeholder);
    EXPECT_EQ(failed.pictureSize, sizeOf(objects().GetFailedPlaceholder()));
    EXPECT_EQ(failed.object, static_cast<IPaintedObject*>(&objects().GetFailedPlaceholder()));

    EXPECT_TRUE(page->LookUpObject("").loadingPlaceholder);
}
