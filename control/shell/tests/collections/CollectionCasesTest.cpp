// Every member of the collections through IDispatch, as a late-bound host calls them.
#include "control/shell/QuillonIds.h"
#include "control/shell/collections/CQuillonHandleCollection.h"
#include "control/shell/collections/CQuillonPageListCollection.h"
#include "control/shell/tests/CollectionFixture.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <vector>

using namespace marvik;
using namespace marvik::testing;
using namespace platform::com;

namespace {

// Gets come as METHOD | PROPERTYGET, as late-bound callers ask.
constexpr WORD Get = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
// Item and Count each have one dispid for reading and writing, so the flags alone decide which of
// the two a row calls.
constexpr WORD Put = DISPATCH_PROPERTYPUT;
constexpr WORD Call = DISPATCH_METHOD;

constexpr DISPID Count = DISPID_COLLECTION_COUNT;
constexpr DISPID Add = DISPID_COLLECTION_ADD;
constexpr DISPID Find = DISPID_COLLECTION_FIND;
constexpr DISPID Remove = DISPID_COLLECTION_REMOVE;
constexpr DISPID RemoveAll = DISPID_COLLECTION_REMOVEALL;
constexpr DISPID Item = DISPID_COLLECTION_ITEM;

// One row is one call: a collection of the given kind is filled from items, the member is invoked
// with flags and args, and then the HRESULT, the rendered result and the remaining contents are
// compared. Failing rows fill in the last two as well.
struct CollectionCase {
    const char* name;
    Kind kind;
    const char* items;
    DISPID id;
    WORD flags;
    // In the order of the member's parameters, with the value of a put last: "item put replaces"
    // passes 2 and then x, which turns a|b|c into a|x|c.
    std::vector<Variant> args;
    HRESULT hr;
    // Text is rendered in single quotes and numbers bare, so the string '2' and the number 2 stay
    // apart. It is empty when the call gives back no value, as for puts, RemoveAll and failures.
    const char* result;
    // A list holding one empty string looks the same here as an empty list, so "add empty" shows
    // its success only through its result 1, the new count.
    const char* after;
};

Variant text(const char* value)
{
    return Variant::textCp1252(value);
}

// Built when the test runs: one row passes an object, which must not outlive the module's tests.
std::vector<CollectionCase> collectionCases(IDispatch* someObject)
{
    // The by-reference rows hold the addresses of these two variables and are used after this
    // function has returned; without static the pointers would dangle. Each type has to match the
    // one passed to ref: SHORT for VT_I2, LONG for VT_I4.
    static SHORT two = 2;
    static LONG one = 1;
    // The successful Remove rows for strings start from 2|a|b because it tells an index from a
    // value: the number 2 takes out the second item and leaves 2|b, while the text 2 takes out the
    // first and leaves a|b. Both return 2, the count left. Text that is absent is an error for
    // Remove, but Find succeeds with -1. The read-only rows for Remove and Item put pass valid
    // indexes, such as 1 of 2, so their E_NOTIMPL cannot be confused with the refusal of a bad
    // index.
    return {
        // Item indexes run from 1 to Count.
        { "item 0", Kind::Strings, "a|b|c", Item, Get, { Variant::i4(0) }, E_INVALIDARG, "",
            "a|b|c" },
        { "item count+1", Kind::Strings, "a|b|c", Item, Get, { Variant::i4(4) }, E_INVALIDARG, "",
            "a|b|c" },
        { "item -1", Kind::Strings, "a|b|c", Item, Get, { Variant::i4(-1) }, E_INVALIDARG, "",
            "a|b|c" },
        { "item 1", Kind::Strings, "a|b|c", Item, Get, { Variant::i4(1) }, S_OK, "'a'", "a|b|c" },
        { "item by reference", Kind::Strings, "a|b|c", Item, Get, { Variant::ref(VT_I4, &one) },
            S_OK, "'a'", "a|b|c" },
        { "item put replaces", Kind::Strings, "a|b|c", Item, Put, { Variant::i4(2), text("x") },
            S_OK, "", "a|x|c" },
        { "item put count+1", Kind::Strings, "a|b|c", Item, Put, { Variant::i4(4), text("x") },
            E_INVALIDARG, "", "a|b|c" },
        { "count", Kind::Strings, "a|b|c", Count, Get, {}, S_OK, "3", "a|b|c" },
        { "count put", Kind::Strings, "a|b|c", Count, Put, { Variant::i4(1) }, E_NOTIMPL, "",
            "a|b|c" },
        // Find compares bytes: case counts, the first of equal strings wins.
        { "find on empty", Kind::Strings, "", Find, Call, { text("a") }, S_OK, "-1", "" },
        { "find", Kind::Strings, "a|b|b", Find, Call, { text("b") }, S_OK, "2", "a|b|b" },
        { "find other case", Kind::Strings, "a|b|c", Find, Call, { text("B") }, S_OK, "-1",
            "a|b|c" },
        { "add", Kind::Strings, "a|b", Add, Call, { text("c") }, S_OK, "3", "a|b|c" },
        { "add empty", Kind::Strings, "", Add, Call, { text("") }, S_OK, "1", "" },
        // Remove by index when the argument is a number, by value when it is text.
        { "remove number", Kind::Strings, "2|a|b", Remove, Call, { Variant::i4(2) }, S_OK, "2",
            "2|b" },
        { "remove double", Kind::Strings, "2|a|b", Remove, Call, { Variant::r8(2.0) }, S_OK, "2",
            "2|b" },
        { "remove short by reference", Kind::Strings, "2|a|b", Remove, Call,
            { Variant::ref(VT_I2, &two) }, S_OK, "2", "2|b" },
        { "remove text", Kind::Strings, "2|a|b", Remove, Call, { text("2") }, S_OK, "2", "a|b" },
        { "remove absent text", Kind::Strings, "a|b|c", Remove, Call, { text("z") }, E_INVALIDARG,
            "", "a|b|c" },
        { "remove index 0", Kind::Strings, "a|b|c", Remove, Call, { Variant::i4(0) }, E_INVALIDARG,
            "", "a|b|c" },
        { "remove index count+1", Kind::Strings, "a|b|c", Remove, Call, { Variant::i4(4) },
            E_INVALIDARG, "", "a|b|c" },
        { "remove object", Kind::Strings, "a|b|c", Remove, Call, { Variant::dispatch(someObject) },
            DISP_E_TYPEMISMATCH, "", "a|b|c" },
        { "remove all", Kind::Strings, "a|b|c", RemoveAll, Call, {}, S_OK, "", "" },

        // The longword collection: the same rules, Remove by index only.
        { "longword item 0", Kind::Longwords, "10|20|30", Item, Get, { Variant::i4(0) },
            E_INVALIDARG, "", "10|20|30" },
        { "longword item count+1", Kind::Longwords, "10|20|30", Item, Get, { Variant::i4(4) },
            E_INVALIDARG, "", "10|20|30" },
        { "longword item 1", Kind::Longwords, "10|20|30", Item, Get, { Variant::i4(1) }, S_OK, "10",
            "10|20|30" },
        { "longword item put", Kind::Longwords, "10|20|30", Item, Put,
            { Variant::i4(3), Variant::i4(-5) }, S_OK, "", "10|20|-5" },
        { "longword count put", Kind::Longwords, "10|20", Count, Put, { Variant::i4(0) }, E_NOTIMPL,
            "", "10|20" },
        { "longword find on empty", Kind::Longwords, "", Find, Call, { Variant::i4(10) }, S_OK,
            "-1", "" },
        { "longword find", Kind::Longwords, "10|20|20", Find, Call, { Variant::i4(20) }, S_OK, "2",
            "10|20|20" },
        { "longword add", Kind::Longwords, "10", Add, Call, { Variant::i4(20) }, S_OK, "2",
            "10|20" },
        { "longword remove", Kind::Longwords, "10|20|30", Remove, Call, { Variant::i4(2) }, S_OK,
            "2", "10|30" },
        { "longword remove index 0", Kind::Longwords, "10|20", Remove, Call, { Variant::i4(0) },
            E_INVALIDARG, "", "10|20" },
        { "longword remove all", Kind::Longwords, "10|20", RemoveAll, Call, {}, S_OK, "", "" },

        // The read-only variants answer the reads and refuse every edit.
        { "page list count", Kind::PageList, "a|b", Count, Get, {}, S_OK, "2", "a|b" },
        { "page list find", Kind::PageList, "a|b", Find, Call, { text("b") }, S_OK, "2", "a|b" },
        { "page list item", Kind::PageList, "a|b", Item, Get, { Variant::i4(2) }, S_OK, "'b'",
            "a|b" },
        { "page list add", Kind::PageList, "a|b", Add, Call, { text("c") }, E_NOTIMPL, "", "a|b" },
        { "page list remove", Kind::PageList, "a|b", Remove, Call, { Variant::i4(1) }, E_NOTIMPL,
            "", "a|b" },
        { "page list remove all", Kind::PageList, "a|b", RemoveAll, Call, {}, E_NOTIMPL, "",
            "a|b" },
        { "page list item put", Kind::PageList, "a|b", Item, Put, { Variant::i4(1), text("x") },
            E_NOTIMPL, "", "a|b" },
        { "page list count put", Kind::PageList, "a|b", Count, Put, { Variant::i4(0) }, E_NOTIMPL,
            "", "a|b" },
        { "handles count", Kind::Handles, "7|9", Count, Get, {}, S_OK, "2", "7|9" },
        { "handles find", Kind::Handles, "7|9", Find, Call, { Variant::i4(9) }, S_OK, "2", "7|9" },
        { "handles item", Kind::Handles, "7|9", Item, Get, { Variant::i4(1) }, S_OK, "7", "7|9" },
        { "handles add", Kind::Handles, "7|9", Add, Call, { Variant::i4(1) }, E_NOTIMPL, "",
            "7|9" },
        { "handles remove", Kind::Handles, "7|9", Remove, Call, { Variant::i4(1) }, E_NOTIMPL, "",
            "7|9" },
        { "handles remove all", Kind::Handles, "7|9", RemoveAll, Call, {}, E_NOTIMPL, "", "7|9" },
        { "handles item put", Kind::Handles, "7|9", Item, Put, { Variant::i4(1), Variant::i4(3) },
            E_NOTIMPL, "", "7|9" },
        { "handles count put", Kind::Handles, "7|9", Count, Put, { Variant::i4(0) }, E_NOTIMPL, "",
            "7|9" },
    };
}

} // namespace

// Runs the whole table in one test. The checks are EXPECT rather than ASSERT, so a failing row
// does not keep the later ones from running.
TEST(CollectionCases, MembersThroughIDispatch)
{
    // Gives "remove object" an argument that is neither a number nor text; an empty string
    // collection will do, as it is already an IDispatch. Declared outside the loop, it is alive
    // for as long as the rows that refer to it.
    ComPtr<IDispatch> someObject = makeCollection(Kind::Strings, "");
    for (const CollectionCase& c : collectionCases(someObject.get())) {
        SCOPED_TRACE(c.name);
        // A new collection for each row keeps one row's edits out of the next, so rows can be
        // added or moved freely.
        ComPtr<IDispatch> collection = makeCollection(c.kind, c.items);
        Variant result;
        EXPECT_EQ(c.hr, invokeDispatch(collection.get(), c.id, c.flags, c.args, &result));
        EXPECT_EQ(c.result, render(result));
        // Checked after failed calls too: reading item 0 of a|b|c must give E_INVALIDARG and still
        // leave a|b|c.
        EXPECT_EQ(c.after, itemsOf(collection.get()));
    }
}

// The type library shows each row's help string; the read-only variants keep the same rows.
TEST(CollectionCases, HelpStrings)
{
    // One entry per row of the dispatch table, in table order. The Count text comes twice because
    // its get and its put are separate rows with the same help, while the two Item rows differ.
    const std::vector<std::string> strings = { "Number of strings in the collection.",
        "Number of strings in the collection.", "Add a string to the collection.",
        "Return the index for the string or -1 if not found.",
        "Remove a string from the collection by index or value.",
        "Remove all strings from the collection.", "Get the string by index.",
        "Set the string by index.", "Return an IEnumerator pointer." };
    // Apart from the noun, only the Remove text differs: longwords are removed by index alone,
    // since a number given as a value could not be told from an index.
    const std::vector<std::string> longwords = { "Number of longwords in the collection.",
        "Number of longwords in the collection.", "Add a longword to the collection.",
        "Return the index for the longword or -1 if not found.",
        "Remove a longword from the collection by index.",
        "Remove all longwords from the collection.", "Get the longword by index.",
        "Set the longword by index.", "Return an IEnumerator pointer." };
    // Pointers let each editable class and its read-only variant share one expected list without
    // copying it.
    const std::pair<const DispatchTable*, const std::vector<std::string>*> tables[] = {
        { &CQuillonStringCollection::table(), &strings },
        { &CQuillonPageListCollection::table(), &strings },
        { &CQuillonDWordCollection::table(), &longwords },
        { &CQuillonHandleCollection::table(), &longwords },
    };
    for (const auto& [table, helps] : tables) {
        SCOPED_TRACE(table->name());
        std::vector<std::string> found;
        for (const DispatchMember& member : table->members())
            found.push_back(member.help);
        // Comparing whole lists catches a missing, extra or reordered row as well as a changed
        // text.
        EXPECT_EQ(*helps, found);
    }
}
