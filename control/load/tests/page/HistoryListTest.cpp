// The back/forward list: visits, moves, titles and removals as scripts, the limit of entries, and
// the frame records kept with an entry.
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHistoryOwner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace marvik;

namespace {

class FixedOwner : public CHistoryOwner {
public:
    bool KeepForwardHistory() const override { return keep; }
    bool keep = false;
};

// Runs a script of blank-separated steps and returns what the last one returned:
//   A       Visit("A")             <  >  ~   Move(-1), Move(+1), Move(0)
//   +A:T    AppendVisit("A", "T")  -A        RemoveUrl("A"), giving "1" or "0"
//   A=T     SetTitle("A", "T")     !         RemoveAll()
//   [keep]  the owner keeps the forward entries from now on
std::string RunScript(CHistoryList& list, FixedOwner& owner, const std::string& script)
{
    std::istringstream steps(script);
    std::string step;
    std::string result;
    while (steps >> step) {
        result.clear();
        const std::size_t equals = step.find('=');
        if (step == "<" || step == ">" || step == "~") {
            result = list.Move(step == "<" ? -1 : step == ">" ? 1 : 0);
        } else if (step == "!") {
            list.RemoveAll();
        } else if (step == "[keep]") {
            owner.keep = true;
        } else if (step[0] == '-') {
            result = list.RemoveUrl(step.substr(1)) ? "1" : "0";
        } else if (step[0] == '+') {
            const std::size_t colon = step.find(':');
            list.AppendVisit(step.substr(1, colon - 1), step.substr(colon + 1));
        } else if (equals != std::string::npos) {
            list.SetTitle(step.substr(0, equals), step.substr(equals + 1));
        } else {
            list.Visit(step);
        }
    }
    return result;
}

// The entries in order, the current one marked "*", a known title in brackets: "A(Home) *B".
std::string Dump(const CHistoryList& list)
{
    const std::vector<std::string> urls = list.GetUrls();
    const std::vector<std::string> titles = list.GetTitles();
    std::string dump;
    for (std::size_t i = 0; i < urls.size(); ++i) {
        if (i > 0)
            dump += ' ';
        if (static_cast<int>(i) == list.GetCurrent())
            dump += '*';
        dump += urls[i];
        if (titles[i] != urls[i])
            dump += "(" + titles[i] + ")";
    }
    return dump;
}

TEST(HistoryList, FollowsScripts)
{
    struct Case {
        std::string script;
        bool keep; // the owner's KeepForwardHistory at the start
        std::string entries;
        int previous;
        std::string result;
    };
    const Case cases[] = {
        // A new page after going back drops the forward entries, or is appended after them.
        { "A B C < < D", false, "A *D", 0, "" },
        { "A B C < < D", true, "A B C *D", 0, "" },
        { "A B C < < C", true, "A B *C", 0, "" },
        { "A B C < < [keep] D", false, "A B C *D", 0, "" },
        // A neighbour of the current entry, or the current one, is a step and adds nothing.
        { "A B A", false, "*A B", 1, "" },
        { "A B < B", false, "A *B", 0, "" },
        { "A A", false, "*A", 0, "" },
        { "A B C < < a", false, "A *a", 0, "" },
        // Moves stay inside the list.
        { "A <", false, "*A", 0, "A" },
        { "A B >", false, "A *B", 0, "B" },
        { "A B < ~", false, "*A B", 0, "A" },
        { "<", false, "", -1, "" },
        // Appending keeps the title only when the forward entries stay.
        { "A B C < < +X:Tx", true, "A B C *X(Tx)", 0, "" },
        { "A B C < < +X:Tx", false, "A *X", 0, "" },
        { "+X:Tx", false, "*X", -1, "" },
        // Titles go to every entry with the URL, compared with case; an empty title is ignored.
        { "A B C A a A=Home", false, "A(Home) B C A(Home) *a", 3, "" },
        { "A B A=Home A=", false, "A(Home) *B", 0, "" },
        // Removal tries the current, next, previous and last entries, in that order.
        { "A B C D < < -B", false, "*A C D", 1, "1" },
        { "A B C D < < -C", false, "A *B D", 1, "1" },
        { "A B C D < < -A", false, "*B C D", 1, "1" },
        { "A B C D < < -D", false, "A *B C", 2, "1" },
        { "A B C D C < -D", false, "A *B C", 2, "1" },
        { "A B C D E < < < -D", false, "A *B C D E", 3, "0" },
        { "A B < -b", false, "*A B", 0, "0" },
        { "A -A", false, "", -1, "1" },
        // The first entry removed while current: the next one becomes current, and a visit keeps
        // it.
        { "A B < -A C", false, "B *C", 0, "" },
        { "A B ! C", false, "*C", 0, "" },
        { "A B !", false, "", -1, "" },
    };
    for (const Case& c : cases) {
        FixedOwner owner;
        owner.keep = c.keep;
        CHistoryList list(owner);
        const std::string result = RunScript(list, owner, c.script);
        EXPECT_EQ(Dump(list), c.entries) << c.script;
        EXPECT_EQ(list.GetPrevious(), c.previous) << c.script;
        EXPECT_EQ(result, c.result) << c.script;
    }
}

TEST(HistoryList, AFullListDropsItsSecondEntry)
{
    struct Case {
        bool keep;
        int back; // steps back before the visit
        std::string visit;
        int count;
        std::string second;
        std::string last;
        int current;
        int previous;
    };
    const Case cases[] = {
        { false, 0, "X", 128, "U2", "X", 127, 126 },
        { true, 127, "X", 128, "U2", "X", 127, 0 },
        { false, 127, "X", 2, "X", "X", 1, 0 },
        { false, 0, "U127", 127, "U2", "U127", 126, 126 },
    };
    for (const Case& c : cases) {
        FixedOwner owner;
        owner.keep = c.keep;
        CHistoryList list(owner);
        for (int i = 0; i < CHistoryList::MaxEntries; ++i) {
            const std::string url = "U" + std::to_string(i);
            list.Visit(url);
            list.GetEntry(i)->frames.push_back({ 0, url + "-f0" });
        }
        for (int i = 0; i < c.back; ++i)
            list.Move(-1);
        list.Visit(c.visit);

        const std::vector<std::string> urls = list.GetUrls();
        ASSERT_EQ(list.GetCount(), c.count) << c.visit;
        EXPECT_EQ(urls.front(), "U0") << c.visit;
        EXPECT_EQ(urls[1], c.second) << c.visit;
        EXPECT_EQ(urls.back(), c.last) << c.visit;
        EXPECT_EQ(list.GetCurrent(), c.current) << c.visit;
        EXPECT_EQ(list.GetPrevious(), c.previous) << c.visit;
        // The records moved with their entries; the dropped entry's went with it.
        EXPECT_EQ(list.GetFrameUrl(0, 0), "U0-f0") << c.visit;
        EXPECT_EQ(list.GetFrameUrl(1, 0), c.second == "X" ? "" : c.second + "-f0") << c.visit;
    }
}

TEST(HistoryList, FindsTheFramesOfAnEntry)
{
    FixedOwner owner;
    CHistoryList list(owner);
    list.Visit("A");
    list.Visit("B");
    list.GetEntry(0)->frames = { { 1, "a1" }, { 3, "a3" } };
    struct Case {
        int entry;
        int frame;
        std::string url;
    };
    const Case cases[] = {
        { 0, 1, "a1" },
        { 0, 3, "a3" },
        { 0, 2, "" },
        { 1, 1, "" },
        { 2, 1, "" },
        { -1, 1, "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetFrameUrl(c.entry, c.frame), c.url) << c.entry << " " << c.frame;
    EXPECT_EQ(list.GetEntry(2), nullptr);

    list.RemoveAll();
    EXPECT_EQ(list.GetFrameUrl(0, 1), "");
}

} // namespace
