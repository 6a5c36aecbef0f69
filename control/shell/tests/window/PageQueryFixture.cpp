/*
 * Drives the control the way a late-bound container does and turns its answers into plain text
 * that tests can compare. A test scripts the server with serve, calls create, then show or
 * navigate, and asks by member name; ask passes through call to Answer, which goes through Items
 * for a collection. SetUp only prepares the creator, so the container and `control` are of use
 * after create. Loading advances through tickUntil, which ticks the container by hand.
 */
#include "control/shell/tests/window/PageQueryFixture.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"
#include "platform/com/LateBound.h"

namespace marvik::testing {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;

Variant Text(const std::string& value)
{
    // Bytes enter as code page 1252 and Answer converts strings back the same way, so content can
    // be compared byte for byte.
    return Variant::textCp1252(value);
}

Variant Number(long value)
{
    return Variant::i4(static_cast<LONG>(value));
}

void PageQueryTest::SetUp()
{
    TempDirTest::SetUp();
    setup.creator = InProcessControl(control);
}

void PageQueryTest::create()
{
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
}

Variant PageQueryTest::call(
    std::u16string_view member, std::vector<Variant> arguments, HRESULT expected) const
{
    Variant result;
    // A wrong HRESULT is recorded but does not stop the test, since a function that returns a
    // value cannot use ASSERT. The caller then gets whatever the result holds, empty if the call
    // left it alone.
    EXPECT_EQ(
        invokeMethodByName(container.dispatch(), member, std::move(arguments), &result), expected)
        << std::string(member.begin(), member.end());
    return result;
}

std::string PageQueryTest::ask(std::u16string_view member, std::vector<Variant> arguments)
{
    return Answer(call(member, std::move(arguments)));
}

std::string PageQueryTest::Answer(const Variant& value)
{
    switch (value.vt) {
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_BSTR:
        return cp1252FromBstr(value.bstrVal);
    // Items calls Answer for its elements, so a collection inside a collection would come out as
    // nested brackets.
    case VT_DISPATCH: {
        std::string list = "[";
        for (const std::string& item : Items(value.pdispVal))
            list += (list.size() > 1 ? "," : "") + item;
        return list + "]";
    }
    // An unexpected type becomes text such as "type 0" for an empty variant, so the failed
    // comparison shows what came back.
    default:
        return "type " + std::to_string(value.vt);
    }
}

std::vector<std::string> PageQueryTest::Items(IDispatch* collection)
{
    std::vector<std::string> items;
    Variant count;
    // One odd item instead of an empty vector keeps a failure apart from an empty collection: "[no
    // collection]" against "[]".
    if (!collection || invokeMethodByName(collection, u"Count", {}, &count) != S_OK)
        return { "no collection" };
    // Item counts from 1, so the last index is Count itself.
    for (LONG i = 1; i <= count.lVal; ++i) {
        Variant item;
        EXPECT_EQ(invokeMethodByName(collection, u"Item", { Variant::i4(i) }, &item), S_OK);
        items.push_back(Answer(item));
    }
    return items;
}

std::string PageQueryTest::Head(const std::string& type, long length)
{
    std::string head = "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\n";
    if (length >= 0)
        head += "Content-Length: " + std::to_string(length) + "\r\n";
    return head + "\r\n";
}

std::string PageQueryTest::serve(
    const std::string& path, const std::string& type, const std::string& body)
{
    // The length is taken from the body, so a body with zero bytes in it is still announced in
    // full.
    server.setScript(path,
        { HttpStep::send(Head(type, static_cast<long>(body.size())) + body), HttpStep::close() });
    return server.origin() + path;
}

std::string PageQueryTest::PageText(const std::string& title, const std::string& body)
{
    return "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD><BODY><P>Text of " + title + body
        + "</BODY></HTML>";
}

void PageQueryTest::navigate(const std::string& url)
{
    EXPECT_EQ(
        call(u"Navigate", { Text(url), Number(0), Number(0), Text(""), Text(""), Text("") }).lVal,
        0);
}

void PageQueryTest::show(const std::string& url)
{
    navigate(url);
    // Laid out too: a tick may lay out what had arrived just before the load ended.
    ASSERT_TRUE(tickUntil([&] {
        const CHtmlPage* page = current();
        return page && page->GetUrl().GetKey() == CUrl(url).GetKey()
            && container.getNumber(u"LoadStatus") == PageIsLoaded && page->IsLaidOutCompletely();
    })) << url;
}

bool PageQueryTest::tickUntil(const std::function<bool()>& predicate)
{
    // The tick comes before the predicate in each pass, so the predicate judges the state that
    // tick left.
    return ControlContainer::pumpUntil([&] {
        container.tick();
        return predicate();
    });
}

CHtmlPage* PageQueryTest::current() const
{
    return control->navigation().currentPage();
}

CHtmlPage* PageQueryTest::cached(const std::string& url) const
{
    // The cast gives null both when nothing is found and when what is found is not an HTML page.
    return dynamic_cast<CHtmlPage*>(control->pageManager().GetPageByUrl(url, false));
}

} // namespace marvik::testing
