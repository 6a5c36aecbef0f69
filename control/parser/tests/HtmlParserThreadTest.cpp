// A page is parsed on a worker, as a load job does, while this thread reads the elements it
// appends, as the window thread lays them out. Built also under ThreadSanitizer: the grammar
// actions write the fields of elements readers can already see (list counters and markers, FONT
// attributes, rule sizes, clear bits, page breaks) only under the store's lock.
#include "control/document/CFontElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/testing/DocumentDump.h"
#include "control/parser/tests/HtmlDocumentDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace marvik;
using namespace marvik::testing;

namespace {

constexpr int Groups = 1500;

std::string page()
{
    std::string html = "<title>Threads</title>";
    for (int i = 0; i < Groups; ++i) {
        html += "<h2 align=center>Part " + std::to_string(i) + "</h2>"
            + "<ol type=a start=3><li value=7>one<li>two</ol>"
            + "<hr size=2 width=\"50%\" align=left><br clear=left>"
            + "<font color=red face=Arial size=+1>big <b>bold</b></font>"
            + "<qvprinter pagebreak><center>x<sub>2</sub></center>\r\n";
    }
    return html;
}

// Every field a reader uses, so that the sanitizer sees each read.
long long readFields(const CHtmlElement& element)
{
    long long sum = element.fontClass + element.kind + element.style + element.indentLevel
        + element.listMarker + element.mainOffset + element.sideOffset + element.colour
        + element.breakCode;
    if (auto* font = dynamic_cast<const CFontElement*>(&element))
        sum += font->size + static_cast<long long>(font->face.size());
    if (auto* rule = dynamic_cast<const CRuleElement*>(&element))
        sum += rule->size + rule->widthPixels + rule->widthPercent;
    return sum;
}

} // namespace

TEST(HtmlParserThreads, TheDocumentIsReadWhileItIsParsed)
{
    const std::string html = page();
    ParsedPage parsed;
    std::atomic<bool> done { false };
    std::thread worker([&] {
        htmlParseInto(parsed, html);
        done = true;
    });

    int failures = 0;
    int lastSeen = -1;
    long long checksum = 0;
    for (bool finished = false; !finished;) {
        finished = done;
        std::lock_guard<std::recursive_mutex> guard(parsed.store.GetLock());
        const int last = parsed.store.GetLastIndex();
        if (last < lastSeen)
            ++failures; // the document never shrinks
        int offset = 0;
        for (int i = std::max(0, lastSeen - 4); i <= last; ++i) {
            const CHtmlElement& element = *parsed.store.GetAt(i);
            checksum += readFields(element);
            if (element.mainOffset < offset)
                ++failures; // text offsets never decrease
            offset = element.mainOffset;
        }
        lastSeen = last;
    }
    worker.join();

    EXPECT_EQ(failures, 0);
    EXPECT_NE(checksum, 0);
    EXPECT_EQ(parsed.result, 0) << parsed.error;
    // Reading along changed nothing: the document is the one a parse alone gives.
    ParsedPage alone;
    htmlParseInto(alone, html);
    EXPECT_EQ(DumpDocument(parsed.store, [&](int f) { return parsed.fonts.Describe(f); }),
        DumpDocument(alone.store, [&](int f) { return alone.fonts.Describe(f); }));
    EXPECT_GT(alone.store.GetCount(), Groups * 20);
}
