// Under ThreadSanitizer: a page parsed on its job's worker keeps the fonts it took while the
// window thread swaps the control's fonts and asks the page for its own; once done, a change of
// fonts re-parses it with the control's current ones.
#include "control/load/tests/LayoutTesting.h"

namespace marvik::test {
namespace {

using testsupport::HttpStep;

using PageFontsThreads = LayoutTest;

TEST_F(PageFontsThreads, AParseKeepsItsFontsWhileTheControlSwapsItsOwn)
{
    std::string body;
    for (int i = 0; i < 150; ++i)
        body += "<p><b>bold " + std::to_string(i) + "</b> <i>and italic</i>";
    server.setScript("/fonts.htm",
        { HttpStep::send(Answer("text/html", "<h1>start</h1>")),
            HttpStep::drip(body, 64, std::chrono::milliseconds(2)) });
    const std::string url = At("web.test", "/fonts.htm");
    owner.waiting.insert(url);
    CHtmlPage* page = owner.Make(url);
    // The page takes the control's fonts of now; its parse uses them.
    const IFontCache* parsedWith = page->GetFontCache().get();
    ASSERT_EQ(parsedWith, owner.fonts.get());
    auto* job = new CPageLoadJob(CUrl(url), *page, &owner);
    page->SetJob(job);
    job->Start();

    int swaps = 0;
    do {
        owner.fonts = testing::NewLayoutFonts();
        ++swaps;
        // Still loading: left alone.
        EXPECT_EQ(page->GetFontCache().get(), parsedWith);
        if (page->GetState() != StateDone)
            EXPECT_FALSE(page->RefreshFontCache());
    } while (job->GetExitCode() == CWorkerThread::StillActive);
    EXPECT_GT(swaps, 0);
    EXPECT_EQ(page->GetFontCache().get(), parsedWith);
    const int elements = page->GetDocument().GetLastIndex();
    EXPECT_GT(elements, 300);

    // Done: the control's current fonts, and the same document again.
    EXPECT_TRUE(page->RefreshFontCache());
    EXPECT_EQ(page->GetFontCache().get(), owner.fonts.get());
    EXPECT_EQ(page->GetDocument().GetLastIndex(), elements);
}

} // namespace
} // namespace marvik::test
