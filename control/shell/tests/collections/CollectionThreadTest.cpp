// Two threads edit one collection while a third takes snapshots of it, as the control's threads and
// the host may. Built also under ThreadSanitizer.
#include "control/shell/QuillonIds.h"
#include "control/shell/tests/CollectionFixture.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

using namespace marvik;
using namespace marvik::testing;
using namespace platform::com;

namespace {

constexpr int Writers = 2;
constexpr int Rounds = 2000;
constexpr int Longword = 1000000; // a longword item is writer * Longword + round

enum class Removal {
    OwnPrevious, // each writer removes its own previous item by value
    First, // each writer removes the first item of the list by index
};

struct ThreadCase {
    const char* name;
    Kind kind;
    Removal removal;
};

Variant itemOf(Kind kind, int writer, int round)
{
    if (holdsStrings(kind))
        return Variant::textCp1252(std::to_string(writer) + ":" + std::to_string(round));
    return Variant::i4(writer * Longword + round);
}

std::pair<int, int> writerAndRound(const VARIANT& item)
{
    if (item.vt == VT_I4)
        return { item.lVal / Longword, item.lVal % Longword };
    const std::string text = cp1252FromBstr(item.bstrVal);
    const std::size_t colon = text.find(':');
    return { std::stoi(text.substr(0, colon)), std::stoi(text.substr(colon + 1)) };
}

// Each writer adds its rounds in order and removes one item after each add, so at any moment the
// list holds, per writer, a run of consecutive rounds in increasing order.
void write(IDispatch* collection, const ThreadCase& c, int writer, std::atomic<int>& failures)
{
    for (int round = 0; round < Rounds; ++round) {
        if (FAILED(
                invokeMethod(collection, DISPID_COLLECTION_ADD, { itemOf(c.kind, writer, round) })))
            ++failures;
        if (c.removal == Removal::OwnPrevious && round == 0)
            continue;
        Variant removed
            = c.removal == Removal::First ? Variant::i4(1) : itemOf(c.kind, writer, round - 1);
        if (FAILED(invokeMethod(collection, DISPID_COLLECTION_REMOVE, { removed })))
            ++failures;
    }
}

// The snapshot's items per writer, in list order; empty when the snapshot is torn.
std::string checkSnapshot(IDispatch* collection)
{
    ComPtr<IEnumVARIANT> enumerator = enumeratorOf(collection);
    if (!enumerator)
        return "no enumerator";
    std::map<int, int> lastRound;
    for (;;) {
        Variant item;
        if (enumerator->Next(1, &item, nullptr) != S_OK)
            return "";
        const auto [writer, round] = writerAndRound(item);
        if (writer < 0 || writer >= Writers)
            return "unknown item " + itemText(item);
        auto last = lastRound.find(writer);
        if (last != lastRound.end() && round != last->second + 1)
            return "writer " + std::to_string(writer) + ": round " + std::to_string(round)
                + " after " + std::to_string(last->second);
        lastRound[writer] = round;
    }
}

} // namespace

TEST(CollectionThreads, EditsAndSnapshotsAtOnce)
{
    const ThreadCase cases[] = {
        { "strings, own items by value", Kind::Strings, Removal::OwnPrevious },
        { "strings, first item by index", Kind::Strings, Removal::First },
        { "longwords, first item by index", Kind::Longwords, Removal::First },
    };
    for (const ThreadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IDispatch> collection = makeCollection(c.kind, "");
        std::atomic<int> failures { 0 };
        std::atomic<int> running { Writers };
        std::vector<std::thread> writers;
        for (int w = 0; w < Writers; ++w) {
            writers.emplace_back([&, w] {
                write(collection.get(), c, w, failures);
                --running;
            });
        }
        // At least one snapshot, even when a loaded machine lets the writers finish first.
        int snapshots = 0;
        std::string fault;
        do {
            fault = checkSnapshot(collection.get());
            ++snapshots;
        } while (running > 0 && fault.empty());
        for (std::thread& t : writers)
            t.join();
        EXPECT_EQ("", fault);
        EXPECT_EQ(0, failures.load());
        EXPECT_GT(snapshots, 0);
        // By index every item is gone; by value each writer keeps its last one.
        Variant count;
        ASSERT_EQ(S_OK, invokeMethod(collection.get(), DISPID_COLLECTION_COUNT, {}, &count));
        EXPECT_EQ(c.removal == Removal::First ? 0 : Writers, count.lVal);
        for (int w = 0; c.removal == Removal::OwnPrevious && w < Writers; ++w) {
            Variant index;
            EXPECT_EQ(S_OK,
                invokeMethod(collection.get(), DISPID_COLLECTION_FIND,
                    { itemOf(c.kind, w, Rounds - 1) }, &index));
            EXPECT_GT(index.lVal, 0);
        }
    }
}
