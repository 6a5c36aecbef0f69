// The enumerator over a collection's snapshot, and the collections' lifetime and text rules.
#include "control/shell/QuillonIds.h"
#include "control/shell/collections/CQuillonEnumVariant.h"
#include "control/shell/collections/CQuillonPageListCollection.h"
#include "control/shell/tests/CollectionFixture.h"
#include "platform/com/LateBound.h"
#include "platform/com/server/ModuleLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace marvik;
using namespace marvik::testing;
using namespace platform::com;

namespace {

enum class Op {
    Next, // Next(n) with a fetched count
    NextUncounted, // Next(n) with a null fetched pointer
    Skip,
    Reset,
    Clone, // the following steps work on a clone of the current enumerator
    Original, // ... on the enumerator the collection made
    DropOriginal, // releases the collection and its enumerator; the clone goes on
    AddItem, // adds "d" to the collection
};

struct Step {
    Op op;
    ULONG n = 0;
    HRESULT hr = S_OK;
    const char* items = "";
};

struct EnumCase {
    const char* name;
    Kind kind;
    const char* items;
    std::vector<Step> steps;
};

const std::vector<EnumCase>& enumCases()
{
    static const std::vector<EnumCase> cases = {
        // Next hands out what is left and says S_FALSE when that is fewer than asked.
        { "next past the end", Kind::Strings, "a|b|c",
            { { Op::Next, 5, S_FALSE, "a|b|c" }, { Op::Next, 1, S_FALSE, "" } } },
        { "next in steps", Kind::Strings, "a|b|c",
            { { Op::Next, 2, S_OK, "a|b" }, { Op::Next, 1, S_OK, "c" },
                { Op::Next, 1, S_FALSE, "" } } },
        { "without a fetched count", Kind::Strings, "a|b|c",
            { { Op::NextUncounted, 2, S_OK, "a|b" }, { Op::NextUncounted, 2, S_FALSE, "c" } } },
        { "empty", Kind::Strings, "",
            { { Op::Next, 0, S_OK, "" }, { Op::Next, 1, S_FALSE, "" }, { Op::Skip, 0, S_OK },
                { Op::Skip, 1, S_FALSE } } },
        // Skip and Reset move the position.
        { "skip", Kind::Strings, "a|b|c",
            { { Op::Skip, 2, S_OK }, { Op::Next, 5, S_FALSE, "c" } } },
        { "skip past the end", Kind::Strings, "a|b|c",
            { { Op::Skip, 1, S_OK }, { Op::Skip, 5, S_FALSE }, { Op::Next, 1, S_FALSE, "" } } },
        { "reset", Kind::Strings, "a|b|c",
            { { Op::Next, 3, S_OK, "a|b|c" }, { Op::Reset }, { Op::Next, 1, S_OK, "a" } } },
        // A clone starts where its source stands and moves on its own.
        { "clone continues", Kind::Strings, "a|b|c",
            { { Op::Next, 1, S_OK, "a" }, { Op::Clone }, { Op::Next, 1, S_OK, "b" },
                { Op::Original }, { Op::Next, 1, S_OK, "b" } } },
        { "resetting a clone leaves its source", Kind::Strings, "a|b|c",
            { { Op::Next, 2, S_OK, "a|b" }, { Op::Clone }, { Op::Reset },
                { Op::Next, 1, S_OK, "a" }, { Op::Original }, { Op::Next, 5, S_FALSE, "c" } } },
        { "clone outlives its source and the collection", Kind::Strings, "a|b|c",
            { { Op::Next, 1, S_OK, "a" }, { Op::Clone }, { Op::DropOriginal },
                { Op::Next, 5, S_FALSE, "b|c" }, { Op::Reset }, { Op::Next, 1, S_OK, "a" } } },
        { "clone of a clone", Kind::Strings, "a|b|c",
            { { Op::Clone }, { Op::Next, 1, S_OK, "a" }, { Op::Clone }, { Op::DropOriginal },
                { Op::Next, 5, S_FALSE, "b|c" } } },
        // The snapshot is taken by _NewEnum.
        { "items added later", Kind::Strings, "a|b|c",
            { { Op::AddItem }, { Op::Next, 5, S_FALSE, "a|b|c" } } },
        // Every kind hands out its items, longwords as VT_I4.
        { "longwords", Kind::Longwords, "10|20|-30", { { Op::Next, 5, S_FALSE, "10|20|-30" } } },
        { "page list", Kind::PageList, "a|b", { { Op::Next, 2, S_OK, "a|b" } } },
        { "handles", Kind::Handles, "7", { { Op::Next, 2, S_FALSE, "7" } } },
    };
    return cases;
}

// Calls Next for n items into an array with room for one more, marked so that what Next wrote
// shows; checks the fetched count and the items' type.
std::string next(IEnumVARIANT* enumerator, Kind kind, ULONG n, bool counted, HRESULT& hr)
{
    std::vector<Variant> items(n + 1);
    for (Variant& item : items)
        item.vt = VT_ERROR;
    ULONG fetched = 99;
    hr = enumerator->Next(n, items.data(), counted ? &fetched : nullptr);
    std::string text;
    ULONG written = 0;
    for (; items[written].vt != VT_ERROR; ++written) {
        EXPECT_EQ(holdsStrings(kind) ? VT_BSTR : VT_I4, items[written].vt);
        text += (written ? "|" : "") + itemText(items[written]);
    }
    if (counted) {
        EXPECT_EQ(written, fetched);
    }
    return text;
}

} // namespace

TEST(CollectionEnumerator, Steps)
{
    for (const EnumCase& c : enumCases()) {
        SCOPED_TRACE(c.name);
        ComPtr<IDispatch> collection = makeCollection(c.kind, c.items);
        ComPtr<IEnumVARIANT> original = enumeratorOf(collection.get());
        ASSERT_TRUE(original);
        ComPtr<IEnumVARIANT> clone;
        IEnumVARIANT* current = original.get();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            HRESULT hr = S_OK;
            std::string items;
            switch (step.op) {
            case Op::Next:
            case Op::NextUncounted:
                items = next(current, c.kind, step.n, step.op == Op::Next, hr);
                break;
            case Op::Skip:
                hr = current->Skip(step.n);
                break;
            case Op::Reset:
                hr = current->Reset();
                break;
            case Op::Clone: {
                ComPtr<IEnumVARIANT> made;
                hr = current->Clone(made.put());
                ASSERT_TRUE(made);
                clone = made;
                current = clone.get();
                break;
            }
            case Op::Original:
                current = original.get();
                break;
            case Op::DropOriginal:
                original.reset();
                collection.reset();
                break;
            case Op::AddItem:
                hr = invokeMethod(
                    collection.get(), DISPID_COLLECTION_ADD, { Variant::textCp1252("d") });
                break;
            }
            EXPECT_EQ(step.hr, hr);
            EXPECT_EQ(step.items, items);
        }
    }
}

// Velmora empties the control's page cache this way: it enumerates the cached pages' URLs one at a
// time and dismisses each page. Here the list the enumerator came from also loses an entry at every
// step; every page is still visited once, in order.
TEST(CollectionEnumerator, DismissingEachCachedPageWhileEnumerating)
{
    const std::vector<std::string> cached
        = { "file:///c:/a.htm", "file:///c:/b.htm", "http://host/c", "file:///c:/d.htm" };
    std::vector<std::string> cache = cached;
    ComPtr<CQuillonPageListCollection> list = makeObject<CQuillonPageListCollection>();
    LONG count = 0;
    for (const std::string& url : cached)
        ASSERT_EQ(S_OK, list->Add(Bstr::fromCp1252(url).get(), &count));

    std::vector<std::string> dismissed;
    auto dismissPage = [&](const std::string& url) {
        dismissed.push_back(url);
        cache.erase(std::remove(cache.begin(), cache.end(), url), cache.end());
    };

    ComPtr<IEnumVARIANT> pages = enumeratorOf(ComPtr<IDispatch>(list).get());
    ASSERT_TRUE(pages);
    for (;;) {
        Variant url;
        ULONG fetched = 0;
        if (pages->Next(1, &url, &fetched) != S_OK)
            break;
        ASSERT_EQ(1u, fetched);
        ASSERT_EQ(VT_BSTR, url.vt);
        dismissPage(cp1252FromBstr(url.bstrVal));
        ASSERT_EQ(S_OK, list->get_Count(&count));
        ASSERT_EQ(S_OK, list->Remove(Variant::i4(count), &count));
    }
    EXPECT_EQ(cached, dismissed);
    EXPECT_TRUE(cache.empty());
}

// Every byte from 0x80 to 0xFF comes back unchanged, and crosses the interface as the Unicode
// character it stands for in Windows-1252.
TEST(CollectionText, Windows1252BytesSurviveAddItemAndEnumeration)
{
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    ComPtr<IDispatch> collection = makeCollection(Kind::Strings, "");
    ASSERT_EQ(S_OK,
        invokeMethod(collection.get(), DISPID_COLLECTION_ADD, { Variant::textCp1252(bytes) }));

    Variant item;
    ASSERT_EQ(
        S_OK, invokeMethod(collection.get(), DISPID_COLLECTION_ITEM, { Variant::i4(1) }, &item));
    ASSERT_EQ(VT_BSTR, item.vt);
    EXPECT_EQ(bytes, cp1252FromBstr(item.bstrVal));
    EXPECT_EQ(u'\u20AC', bstrView(item.bstrVal).at(0));
    EXPECT_EQ(u'\u00FF', bstrView(item.bstrVal).back());

    Variant found;
    ASSERT_EQ(S_OK,
        invokeMethod(
            collection.get(), DISPID_COLLECTION_FIND, { Variant::textCp1252(bytes) }, &found));
    EXPECT_EQ("1", render(found));

    ComPtr<IEnumVARIANT> enumerator = enumeratorOf(collection.get());
    ASSERT_TRUE(enumerator);
    Variant enumerated;
    ASSERT_EQ(S_OK, enumerator->Next(1, &enumerated, nullptr));
    ASSERT_EQ(VT_BSTR, enumerated.vt);
    EXPECT_EQ(bytes, cp1252FromBstr(enumerated.bstrVal));
}

// The module stays loaded while any collection or enumerator lives.
TEST(CollectionModuleLock, HeldWhileACollectionOrAnEnumeratorLives)
{
    for (Kind kind : { Kind::Strings, Kind::Longwords, Kind::PageList, Kind::Handles }) {
        const LONG before = ModuleLock::count();
        ComPtr<IDispatch> collection = makeCollection(kind, "1|2");
        EXPECT_GT(ModuleLock::count(), before);
        ComPtr<IEnumVARIANT> enumerator = enumeratorOf(collection.get());
        ASSERT_TRUE(enumerator);
        collection.reset();
        EXPECT_GT(ModuleLock::count(), before);
        ComPtr<IEnumVARIANT> clone;
        ASSERT_EQ(S_OK, enumerator->Clone(clone.put()));
        enumerator.reset();
        EXPECT_GT(ModuleLock::count(), before);
        clone.reset();
        EXPECT_EQ(before, ModuleLock::count());
    }
}
