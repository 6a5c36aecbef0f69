/*
 * Builds collections from "a|b|c" texts and reads them back into the same form, so that a test can
 * compare plain strings. makeCollection splits the text and fills the class chosen by kind through
 * direct calls, while itemsOf and enumeratorOf go through IDispatch. Values become text in render
 * and itemText.
 */
#include "control/shell/tests/CollectionFixture.h"

#include "control/shell/QuillonIds.h"
#include "control/shell/collections/CQuillonHandleCollection.h"
#include "control/shell/collections/CQuillonPageListCollection.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <vector>

namespace marvik::testing {

using namespace platform::com;

namespace {

// For "a|b" the bar is at 1, giving "a"; the search goes on from 2, finds no bar and takes the
// rest, "b". An empty text gives no parts, but "a|" gives "a" and an empty string.
std::vector<std::string> split(std::string_view items)
{
    std::vector<std::string> parts;
    if (items.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = items.find('|', start);
        parts.emplace_back(items.substr(start, bar - start));
        if (bar == std::string_view::npos)
            return parts;
        start = bar + 1;
    }
}

template <class C> ComPtr<IDispatch> filledWithStrings(std::string_view items)
{
    ComPtr<C> collection = makeObject<C>();
    for (const std::string& item : split(items)) {
        LONG count = 0;
        EXPECT_EQ(S_OK, collection->Add(Bstr::fromCp1252(item).get(), &count));
    }
    return ComPtr<IDispatch>(collection);
}

// Items must be decimal numbers that fit a long, since std::stol throws on others.
template <class C> ComPtr<IDispatch> filledWithLongwords(std::string_view items)
{
    ComPtr<C> collection = makeObject<C>();
    for (const std::string& item : split(items)) {
        LONG count = 0;
        EXPECT_EQ(S_OK, collection->Add(std::stol(item), &count));
    }
    return ComPtr<IDispatch>(collection);
}

} // namespace

bool holdsStrings(Kind kind)
{
    return kind == Kind::Strings || kind == Kind::PageList;
}

ComPtr<IDispatch> makeCollection(Kind kind, std::string_view items)
{
    switch (kind) {
    case Kind::Strings:
        return filledWithStrings<CQuillonStringCollection>(items);
    case Kind::PageList:
        return filledWithStrings<CQuillonPageListCollection>(items);
    case Kind::Longwords:
        return filledWithLongwords<CQuillonDWordCollection>(items);
    case Kind::Handles:
        return filledWithLongwords<CQuillonHandleCollection>(items);
    }
    // Reached only by a value outside the enumerators; the caller gets null.
    return {};
}

std::string render(const VARIANT& value)
{
    // The quotes keep the string '5' apart from the number 5, and an empty string from no value.
    // Types not listed show their tag, so VT_BOOL, which is 11, reads "vt11".
    switch (value.vt) {
    case VT_EMPTY:
        return "";
    case VT_BSTR:
        return "'" + cp1252FromBstr(value.bstrVal) + "'";
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return "object";
    default:
        return "vt" + std::to_string(value.vt);
    }
}

std::string itemText(const VARIANT& item)
{
    // Strings go without quotes here so that itemsOf gives back the text makeCollection was given.
    return item.vt == VT_BSTR ? cp1252FromBstr(item.bstrVal) : render(item);
}

ComPtr<IEnumVARIANT> enumeratorOf(IDispatch* collection)
{
    Variant enumerator;
    ComPtr<IEnumVARIANT> result;
    EXPECT_EQ(S_OK, invokeMethod(collection, DISPID_NEWENUM, {}, &enumerator));
    // Only VT_UNKNOWN is accepted; otherwise the test is marked failed and the caller gets null.
    if (enumerator.vt == VT_UNKNOWN && enumerator.punkVal)
        EXPECT_EQ(S_OK, enumerator.punkVal->QueryInterface(IEnumVARIANT::iid, result.putVoid()));
    else
        ADD_FAILURE() << "_NewEnum gave no object";
    return result;
}

std::string itemsOf(IDispatch* collection)
{
    Variant count;
    if (FAILED(invokeMethod(collection, DISPID_COLLECTION_COUNT, {}, &count)) || count.vt != VT_I4)
        return "<no count>";
    std::string items;
    // Items are numbered from 1. A failed call leaves a marker in the text, so a comparison fails
    // and shows where reading stopped.
    for (LONG i = 1; i <= count.lVal; ++i) {
        Variant item;
        if (FAILED(invokeMethod(collection, DISPID_COLLECTION_ITEM, { Variant::i4(i) }, &item)))
            return items + "<no item " + std::to_string(i) + ">";
        if (i > 1)
            items += "|";
        items += itemText(item);
    }
    return items;
}

} // namespace marvik::testing
