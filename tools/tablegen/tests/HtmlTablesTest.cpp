/*
 * Checks the tables generated from the real HTML description, both in process and through the
 * built program. The in-process tests share one cached result and read the binary tables word by
 * word, so they pin the byte layout as well as the counts. The program tests run the executable in
 * a temporary folder, comparing two runs byte for byte and then feeding it descriptions with one
 * deliberate error each.
 */
#include "tools/tablegen/TableGenerator.h"

#include "testsupport/TempDir.h"

#include "tools/tablegen/tests/LittleEndian.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace marvik::tablegen;

namespace {

// A file that cannot be opened reads as an empty string, so callers comparing two files must also
// check that the content is not empty.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const TableGenerator::Output& generated()
{
    // Built on first use and kept for the process, so the tests in this binary pay for one
    // generation only.
    static const TableGenerator::Output output = [] {
        std::ifstream in(HTML_DESCRIPTION);
        return TableGenerator::run(in);
    }();
    return output;
}

int runGenerator(const std::string& description, const std::filesystem::path& folder)
{
    // The quotes matter: the failure cases use their names, which contain spaces, as folder names.
    // The result is the raw status from std::system, so only zero against non-zero is meaningful.
    const std::string command = std::string("\"") + TABLEGEN_PROGRAM + "\" \"" + description
        + "\" \"" + folder.string() + "\" >/dev/null 2>&1";
    return std::system(command.c_str());
}

} // namespace

TEST(HtmlTables, ParseTableHasTheGrammarsShape)
{
    const auto& out = generated();
    ASSERT_TRUE(out.problems.empty()) << out.problems.front();
    const std::string& t = out.parseTable;
    EXPECT_EQ(wordAt(t, 0), 0x53535943u);
    EXPECT_EQ(wordAt(t, 4), 553u) << "553 productions and no embedded automata";
    EXPECT_EQ(wordAt(t, 8), 681u);
    // The offsets follow from the counts: the state index starts at 20 and takes 4 * 681 bytes,
    // which puts the productions at 2744; they take 8 * 553 bytes and end at 7168.
    EXPECT_EQ(wordAt(t, 12), 7168u);
    EXPECT_EQ(wordAt(t, 16), 2744u);

    std::set<std::int32_t> nonterminals;
    for (std::uint32_t p = 0; p < 553; ++p) {
        const std::uint32_t length = wordAt(t, 2744 + 8 * p);
        const auto lhs = static_cast<std::int32_t>(wordAt(t, 2744 + 8 * p + 4));
        // Production 0 is the added start production, whose two symbols are the start symbol and
        // the end of input.
        EXPECT_LE(length, p == 0 ? 2u : 3u);
        if (p > 0)
            nonterminals.insert(lhs);
    }
    EXPECT_EQ(wordAt(t, 2744 + 4), 0u) << "the start production's left side";
    // Together with the lowest and highest values below, this count shows that the numbers have no
    // gaps: 16567 - 16385 + 1 = 183.
    EXPECT_EQ(nonterminals.size(), 183u);
    EXPECT_EQ(*nonterminals.begin(), 16385);
    EXPECT_EQ(*nonterminals.rbegin(), 16567);

    for (std::uint32_t s = 0; s < 681; ++s) {
        const std::uint32_t row = wordAt(t, 20 + 4 * s);
        ASSERT_EQ(wordAt(t, row), 0u) << "state " << s << " has recovery flags";
        const std::uint32_t actions = wordAt(t, row + 8);
        for (std::uint32_t a = 0; a < actions; ++a) {
            // Actions are 8-byte {symbol, word} pairs from byte 16 of the row. The cast to signed
            // is needed because -1 is stored as 0xFFFFFFFF.
            const auto symbol = static_cast<std::int32_t>(wordAt(t, row + 16 + 8 * a));
            EXPECT_TRUE(symbol >= -1 && symbol <= 331) << symbol;
        }
    }
}

TEST(HtmlTables, LexerTableHas43ListsAllReachableFromContent)
{
    const std::string& t = generated().lexerTable;
    ASSERT_EQ(wordAt(t, 0), 43u);
    std::vector<std::size_t> tableAt;
    // Tables have different lengths, so each is located through the size in its second word.
    // Ending up with exactly 43 shows that the sizes chain correctly to the end of the data.
    for (std::size_t at = 36; at < t.size(); at += wordAt(t, at + 4))
        tableAt.push_back(at);
    ASSERT_EQ(tableAt.size(), 43u);

    // A graph walk from list 0: every accept record that enters another list adds that list to the
    // work, once, because reached is set before it is queued.
    std::vector<bool> reached(43);
    std::vector<std::uint32_t> work { 0 };
    reached[0] = true;
    while (!work.empty()) {
        const std::size_t table = tableAt[work.back()];
        work.pop_back();
        const std::uint32_t states = wordAt(t, table + 40);
        bool startOfInput = false;
        // Three steps lead to the row of state 0: the word at 48 gives the index offset, the first
        // index entry gives the row offset, and both count from the table's start.
        const std::uint32_t row0 = table + wordAt(t, table + wordAt(t, table + 48));
        // Entries are 12-byte triples after the count word; the start-of-input entry is recognized
        // by its low value.
        for (std::uint32_t i = 0; i < wordAt(t, row0); ++i)
            startOfInput |= wordAt(t, row0 + 4 + 12 * i) == 0xFFFFFFFFu;
        EXPECT_TRUE(startOfInput) << "list at " << table;
        for (std::uint32_t s = 0; s < states; ++s) {
            const std::size_t record = table + 88 + 28 * s;
            const std::uint32_t list = wordAt(t, record + 4);
            // The list word is followed only when bit 0x20 is set, and the bound keeps a bad
            // number from indexing past reached.
            if ((wordAt(t, record + 8) & 0x20) && list < 43 && !reached[list]) {
                reached[list] = true;
                work.push_back(list);
            }
        }
    }
    for (int i = 0; i < 43; ++i)
        EXPECT_TRUE(reached[i]) << "list " << i << " is never entered";
}

TEST(HtmlTables, HeaderNamesTokensAndProductions)
{
    const std::string& h = generated().header;
    // The trailing commas make the numbers exact: "TokP = 92," does not match a value such as 920.
    for (const char* line :
        { "TokP = 92,", "TokTagEnd = 135,", "TokAttrHref = 150,", "TokAttrMapName = 276,",
            "TokAttrTableBorder = 308,", "TokValueLowerA = 290,", "ProdTableBorderAlone = 233,",
            "ProdTableBorder = 234,", "ProdOlTypeLowerA = 484,", "ProdFontSizeNone = 377,",
            "ProdAreaAltText = 345,", "ProdUnknownEndTag = 11,", "HtmlProductionCount = 553;" })
        EXPECT_NE(h.find(line), std::string::npos) << line;
}

class HtmlTablesProgram : public testsupport::TempDirTest { };

TEST_F(HtmlTablesProgram, GivesTheSameBytesOnEveryRun)
{
    // Separate processes are used so that any order depending on memory addresses or per-process
    // state would show up as a difference.
    ASSERT_EQ(runGenerator(HTML_DESCRIPTION, dir() / "one"), 0);
    ASSERT_EQ(runGenerator(HTML_DESCRIPTION, dir() / "two"), 0);
    for (const char* name :
        { "HtmlLexerTable.bin", "HtmlParseTable.bin", "HtmlSymbols.h", "HtmlTables.cpp" }) {
        const std::string one = readFile(dir() / "one" / name);
        // Without this check, two missing files would compare as equal.
        EXPECT_FALSE(one.empty()) << name;
        EXPECT_TRUE(one == readFile(dir() / "two" / name)) << name;
    }
    EXPECT_TRUE(readFile(dir() / "one" / "HtmlParseTable.bin") == generated().parseTable);
}

TEST_F(HtmlTablesProgram, FailsOnABrokenDescription)
{
    const std::string good = readFile(HTML_DESCRIPTION);
    struct Case {
        const char* name;
        std::string from;
        std::string to;
    };
    // Each case changes one piece of the good description. The numbers sit just outside what is
    // valid: lists run from 0 to 42, so 44 does not exist, and 332 is one above the highest token
    // the parse table test allows.
    const Case cases[] = {
        { "unreadable line", "tag 13 11 - /A", "tag 13 eleven - /A" },
        { "production twice", "tag 13 11 - /A", "tag 12 11 - /A" },
        { "missing production", "tag 326 132 - WBR\n", "" },
        // /P given the token of P: after it, ">" may end an empty attribute list or the tag.
        { "conflict", "tag 219 93 - /P", "tag 219 92 - /P" },
        { "missing list", "values 20 keywords", "values 44 keywords" },
        { "token of a tag given to an attribute",
            "attribute 17 151 NAME=", "attribute 17 92 NAME=" },
        { "attribute token out of range", "attribute 17 151 NAME=", "attribute 17 332 NAME=" },
    };
    for (const Case& c : cases) {
        std::string broken = good;
        const auto at = broken.find(c.from);
        // If the description is edited so that the text to replace is gone, the test stops here
        // instead of running an unbroken description.
        ASSERT_NE(at, std::string::npos) << c.name;
        broken.replace(at, c.from.size(), c.to);
        const auto path = writeFile("broken.txt", broken);
        const auto folder = dir() / c.name;
        EXPECT_NE(runGenerator(path.string(), folder), 0) << c.name;
        // The program returns before creating the folder when there are problems, and each case
        // has a folder of its own, so a file found here could only come from this run.
        EXPECT_FALSE(std::filesystem::exists(folder / "HtmlParseTable.bin")) << c.name;
    }
}
