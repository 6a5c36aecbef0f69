// A page is parsed on a worker, as a load job does, while this thread reads the elements it
// appends, as the window thread lays them out. Built also under ThreadSanitizer: the grammar
// actions write the fields of elements readers can already see (list counters and markers, FONT
// attributes, rule sizes, clear bits, page breaks, anchors, maps and their areas, META, sounds,
// ISINDEX prompts, forms, a FRAME outside a FRAMESET) only under the store's lock; elements still
// being built (tables, images, SELECT, TEXTAREA) stay out of readers' sight until complete.
#include "control/document/CAnchorElement.h"
#include "control/document/CFontElement.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/testing/DocumentDump.h"
#include "control/parser/CHtmlLexInput.h"
#include "control/parser/CHtmlLexer.h"
#include "control/parser/CHtmlParseReader.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlTableDriver.h"
#include "control/parser/tests/MemoryByteReader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace marvik;
using namespace marvik::testing;

namespace {

constexpr int Groups = 400;

std::string page()
{
    std::string html = "<title>Threads</title>";
    for (int i = 0; i < Groups; ++i) {
        html += "<h2 align=center>Part " + std::to_string(i) + "</h2>"
            + "<ol type=a start=3><li value=7>one<li>two</ol>"
            + "<hr size=2 width=\"50%\" align=left><br clear=left>"
            + "<font color=red face=Arial size=+1>big <b>bold</b></font>"
            + "<qvprinter pagebreak><center>x<sub>2</sub></center>\r\n" + "<a href=\"p"
            + std::to_string(i) + ".htm\" name=n target=t title=x>link</a>" + "<map name=m"
            + std::to_string(i) + "><area shape=poly coords=\"0,0 9,0 9,9\" "
            + "href=a.htm alt=A></map><img src=i.gif usemap=#m width=50% border=1>"
            + "<meta http-equiv=Refresh content=5><bgsound src=s.wav loop=3><isindex prompt=Q>"
            + "<table border=1 width=80%><tr align=right><td colspan=2 bgcolor=red>c</table>"
            + "<form action=/q method=post><input type=checkbox name=c value=v checked>"
            + "<select name=s><option value=1 selected>one<option>two</select>"
            + "<textarea name=t rows=2>text</textarea></form><frame src=f.htm name=f>"
            + "<body bgcolor=#" + std::to_string(100000 + i) + "><base target=t>\r\n";
    }
    return html;
}

long long textSize(const std::string& text)
{
    return static_cast<long long>(text.size());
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
    if (auto* anchor = dynamic_cast<const CAnchorElement*>(&element))
        sum += anchor->hasHref + textSize(anchor->href) + textSize(anchor->name)
            + textSize(anchor->target) + textSize(anchor->title);
    if (auto* map = dynamic_cast<const CMapElement*>(&element)) {
        for (const MapArea& area : map->areas)
            sum += area.shape + static_cast<long long>(area.coords.size()) + textSize(area.href);
    }
    if (auto* meta = dynamic_cast<const CMetaElement*>(&element))
        sum += textSize(meta->httpEquiv) + textSize(meta->content);
    if (auto* object = dynamic_cast<const CObjectElement*>(&element))
        sum += object->loopCount + textSize(object->sourceUrl);
    if (auto* image = dynamic_cast<const CImageElement*>(&element))
        sum += textSize(image->src) + textSize(image->useMap) + image->widthPercent + image->border;
    if (auto* index = dynamic_cast<const CIsIndexElement*>(&element))
        sum += textSize(index->prompt);
    if (auto* form = dynamic_cast<const CFormElement*>(&element))
        sum += textSize(form->action) + form->method + form->lastIndex;
    if (auto* input = dynamic_cast<const CInputElement*>(&element))
        sum += input->typeCode + textSize(input->name) + textSize(input->value) + input->checked;
    if (auto* select = dynamic_cast<const CSelectElement*>(&element))
        sum += select->GetOptionCount() + static_cast<long long>(select->optionLabels.size());
    if (auto* area = dynamic_cast<const CTextAreaElement*>(&element))
        sum += area->rows + textSize(area->defaultText);
    if (auto* table = dynamic_cast<const CTableElement*>(&element))
        sum += table->border + table->widthPercent + table->rowCount + table->columnCount;
    if (auto* cell = dynamic_cast<const CTableCellElement*>(&element))
        sum += cell->cellRect.right + cell->backgroundColour;
    if (auto* frame = dynamic_cast<const CFrameElement*>(&element))
        sum += textSize(frame->src) + textSize(frame->name) + frame->scrolling;
    return sum;
}

// Hands out its first part, then waits in a read, as a source whose next bytes have not come,
// until the test lets it go on with the rest.
class GatedReader : public platform::base::IByteReader {
public:
    GatedReader(std::string_view first, std::string_view rest)
        : first(first)
        , rest(rest)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        if (!first.empty())
            return first.Read(buffer, count);
        std::unique_lock lock(mutex);
        waiting = true;
        changed.notify_all();
        if (!changed.wait_for(lock, std::chrono::seconds(60), [&] { return open; }))
            return 0;
        return rest.Read(buffer, count);
    }

    // The parse has read the first part and waits for more; false after a minute without it.
    bool AwaitWaiting()
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), [&] { return waiting; });
    }

    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    struct Part {
        std::string_view bytes;
        bool empty() const { return bytes.empty(); }
        std::size_t Read(void* buffer, std::size_t count)
        {
            const std::size_t n = std::min(count, bytes.size());
            std::memcpy(buffer, bytes.data(), n);
            bytes.remove_prefix(n);
            return n;
        }
    };
    Part first;
    Part rest;
    std::mutex mutex;
    std::condition_variable changed;
    bool waiting = false;
    bool open = false;
};

// Parses html on a worker while this thread reads again and again, once more after the parse
// ended.
template <typename Read>
void readWhileParsing(ParsedPage& parsed, const std::string& html, Read read)
{
    std::atomic<bool> done { false };
    std::thread worker([&] {
        htmlParseInto(parsed, html);
        done = true;
    });
    for (bool finished = false; !finished;) {
        finished = done;
        // The worker's turn for the lock: a reader that takes it back at once would starve it.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        read();
    }
    worker.join();
}

} // namespace

// The parse holds the store's lock across runs of building actions; it never holds it while it
// waits for input, nor once the parse has ended.
TEST(HtmlParserThreads, TheStoreIsFreeWhileTheParseWaitsForInput)
{
    std::string first = "<p>alpha beta</p><table><tr><td>cell</td></tr></table>";
    for (int i = 0; i < 200; ++i)
        first += "<b>w" + std::to_string(i) + "</b> <a href=x>y</a>";
    first += "<p>omega</p>";
    const std::string rest = "<p>after the wait</p>";
    ParsedPage parsed;
    parsed.store.NewElement(FontNormal, KindText, BreakNone);
    GatedReader gated(first, rest);
    std::mutex stepMutex;
    std::condition_variable stepChanged;
    bool parsedAll = false;
    bool mayEnd = false;
    std::thread worker([&] {
        CHtmlParseReader reader(gated);
        CHtmlLexInput input(&reader);
        CHtmlLexer lexer(&input, htmlLexerTable());
        CHtmlParser parser(&lexer, htmlParseTable(), &parsed.loader, parsed.fontCache,
            &parsed.store, &parsed.builder);
        reader.SetParser(&parser);
        parsed.result = parser.Parse();
        std::unique_lock lock(stepMutex);
        parsedAll = true;
        stepChanged.notify_all();
        // The parser stays alive: its end must not keep the lock.
        stepChanged.wait_for(lock, std::chrono::seconds(60), [&] { return mayEnd; });
    });

    ASSERT_TRUE(gated.AwaitWaiting());
    {
        std::unique_lock hold(parsed.store.GetLock(), std::try_to_lock);
        EXPECT_TRUE(hold.owns_lock()) << "the lock is held across a wait for input";
        if (hold.owns_lock()) {
            const std::string text = parsed.store.GetTextRange(0, parsed.store.GetTextLength());
            EXPECT_NE(text.find("alpha beta"), std::string::npos) << text;
            EXPECT_NE(text.find("w199"), std::string::npos) << text;
            EXPECT_EQ(text.find("after"), std::string::npos) << text;
        }
    }
    gated.Open();
    {
        std::unique_lock lock(stepMutex);
        EXPECT_TRUE(
            stepChanged.wait_for(lock, std::chrono::seconds(60), [&] { return parsedAll; }));
    }
    {
        std::unique_lock hold(parsed.store.GetLock(), std::try_to_lock);
        EXPECT_TRUE(hold.owns_lock()) << "the lock is held after the parse";
    }
    {
        std::lock_guard lock(stepMutex);
        mayEnd = true;
        stepChanged.notify_all();
    }
    worker.join();

    EXPECT_EQ(parsed.result, 0);
    // The wait changed nothing: the document is the one a parse of the whole page gives.
    ParsedPage alone;
    htmlParseInto(alone, first + rest);
    EXPECT_EQ(DumpDocument(parsed.store, [&](int f) { return parsed.fonts.Describe(f); }),
        DumpDocument(alone.store, [&](int f) { return alone.fonts.Describe(f); }));
}

TEST(HtmlParserThreads, TheDocumentIsReadWhileItIsParsed)
{
    const std::string html = page();
    ParsedPage parsed;
    int failures = 0;
    int lastSeen = -1;
    long long checksum = 0;
    readWhileParsing(parsed, html, [&] {
        std::lock_guard<std::recursive_mutex> guard(parsed.store.GetLock());
        const int last = parsed.store.GetLastIndex();
        if (last < lastSeen)
            ++failures; // the document never shrinks
        int offset = 0;
        // Again the last elements seen: a tag still writes fields of the elements it appended.
        for (int i = std::max(0, lastSeen - 16); i <= last; ++i) {
            const CHtmlElement& element = *parsed.store.GetAt(i);
            checksum += readFields(element);
            if (element.mainOffset < offset)
                ++failures; // text offsets never decrease
            offset = element.mainOffset;
        }
        lastSeen = last;
        checksum += parsed.store.GetDocumentColour(CDocumentStore::ColourBackground)
            + textSize(parsed.store.GetBaseTarget());
    });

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

// Between the parse's holds of the store a reader's operations take the lock themselves, and
// never go in while the parse holds it: the parse's operations that skip the lock they already
// hold skip it for the parsing thread alone.
TEST(HtmlParserThreads, TheReadersOwnOperationsWaitForTheParsesHold)
{
    const std::string html = page();
    ParsedPage parsed;
    std::vector<std::string> seen;
    long long checksum = 0;
    readWhileParsing(parsed, html, [&] {
        const int length = parsed.store.GetTextLength();
        seen.push_back(parsed.store.GetTextRange(0, length));
        const int last = parsed.store.GetLastIndex();
        checksum += parsed.store.GetCount() + parsed.store.GetTextEnd(last)
            + textSize(parsed.store.GetElementText(last));
    });

    EXPECT_EQ(parsed.result, 0) << parsed.error;
    EXPECT_NE(checksum, 0);
    // Text is only ever appended: each text read along is the start of the whole.
    const std::string whole = parsed.store.GetTextRange(0, parsed.store.GetTextLength());
    for (const std::string& text : seen)
        EXPECT_TRUE(whole.starts_with(text)) << text.size() << " of " << whole.size();
}
