/*
 * Drives TestDraw, which picks questions from a pool, both freely and under the PretestQuotas
 * table, and checks the keys, the marks and the pool entries left behind. Scripted random numbers
 * pin down exact picks, while seeded ones check the rules over many draws. The pool is filled
 * before draw(); afterwards a drawn entry carries its test position between bars, and the marks
 * show N for an alternate item and o for a classic one. For a pretest one bank is loaded into both
 * the pool and the table, and the table is passed to draw().
 */
#include "app/core/TestDraw.h"
#include "app/core/PretestQuotas.h"
#include "app/core/tests/QtPrinters.h"
#include "app/core/tests/SeededRandom.h"

#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace velmora;

namespace {

// Hands out the given numbers in order and fails the test when it runs out.
RandomSource scripted(std::deque<double> values)
{
    // The queue is shared so that copies of the returned callable continue one sequence instead of
    // each starting over.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        // ADD_FAILURE does not end the test, so a number still has to be returned for the draw to
        // go on. Numbers left over at the end are not reported.
        if (queue->empty()) {
            ADD_FAILURE() << "the draw asked for more random numbers than scripted";
            return 0.5;
        }
        const double r = queue->front();
        queue->pop_front();
        return r;
    };
}

// Both parts are padded to three digits, so key(1, 12) is "001012"; the tests rely on this when
// they cut out the chapter with left(3) and the number with right(3).
QString key(int chapter, int number)
{
    return QStringLiteral("%1%2").arg(chapter, 3, 10, QChar(u'0')).arg(number, 3, 10, QChar(u'0'));
}

// Classic items come first and alternates after them, so with 10 and 10 the alternates are entries
// 11 to 20. A key's number equals its pool index, which the poolEntry checks use.
void fillPool(TestDraw& draw, int classic, int alternate)
{
    draw.clearPool();
    for (int i = 1; i <= classic + alternate; ++i)
        draw.addToPool(key(1, i), i > classic);
}

// A bank of perCategory questions in each of the ten categories (every fourth an alternate item)
// and extra questions of a code outside the quotas.
struct PretestBank {
    // The two lists are kept apart because they load different objects, and a test can thin out
    // one without touching the other.
    std::vector<std::pair<QString, QString>> needs; // key, code
    std::vector<std::pair<QString, bool>> questions; // key, alternate
};

PretestBank pretestBank(int perCategory, int unlisted)
{
    // The order has to match the quota table, since chapter c + 1 is later compared with the quota
    // at index c.
    const QStringList codes
        = { "Man", "Saf", "Gro", "Pre", "Cop", "Psy", "Bas", "Pha", "Red", "Phy" };
    PretestBank bank;
    for (int c = 0; c < codes.size(); ++c) {
        for (int q = 1; q <= perCategory; ++q) {
            const QString k = key(c + 1, q);
            bank.needs.push_back({ k, codes[c] });
            bank.questions.push_back({ k, q % 4 == 0 });
        }
    }
    for (int q = 1; q <= unlisted; ++q) {
        bank.needs.push_back({ key(29, q), "Xyz" });
        bank.questions.push_back({ key(29, q), false });
    }
    return bank;
}

// The pool is emptied first but the quota table is not, so each caller passes a new PretestQuotas.
void load(TestDraw& draw, PretestQuotas& quotas, const PretestBank& bank)
{
    draw.clearPool();
    for (const auto& [k, alternate] : bank.questions)
        draw.addToPool(k, alternate);
    for (const auto& [k, code] : bank.needs)
        quotas.addNeedsRow(k, code);
}

} // namespace

TEST(TestDraw, WalksToTheKthUnusedEntryWithTiesRoundedToEven)
{
    TestDraw draw(scripted({ 0.05, 0.15, 0.5, 0.99 }));
    fillPool(draw, 10, 0);
    ASSERT_EQ(draw.draw(3, nullptr), TestDraw::Outcome::Built);
    // 0.05 × 10 rounds to 0 and is drawn again; 0.15 × 10 = 1.5 rounds to 2; 0.5 × 9 = 4.5 to 4
    // (the 4th unused entry skips entry 2); 0.99 × 8 to 8 (the last unused entry).
    EXPECT_EQ(draw.keys(), (TextArray { "", "001002", "001005", "001010" }));
    // The number between the bars is the position in the test, not the index in the pool.
    EXPECT_EQ(draw.poolEntry(2), "001002 |1|");
    EXPECT_EQ(draw.poolEntry(5), "001005 |2|");
    EXPECT_EQ(draw.poolEntry(10), "001010 |3|");
    EXPECT_EQ(draw.poolEntry(1), "001001");
    EXPECT_EQ(draw.marks(), "ooo");
}

TEST(TestDraw, FirstBlockWithoutAlternateGetsOneAtARandomPosition)
{
    // Positions 1 to 5 draw the first unused entry (classic items 1..5); the check at 5 then
    // draws the 2nd of the ten unused alternate items and places it at position 0.55 × 5 → 3.
    TestDraw draw(scripted({ 0.06, 0.06, 0.06, 0.06, 0.06, 0.2, 0.55 }));
    // The pool starts with 20 unused entries and shrinks by one per pick, so 0.06 gives values
    // from 1.2 down to 0.96 and rounds to 1 all five times.
    fillPool(draw, 10, 10);
    ASSERT_EQ(draw.draw(5, nullptr), TestDraw::Outcome::Built);
    EXPECT_EQ(draw.keys(), (TextArray { "", "001001", "001002", "001012", "001004", "001005" }));
    EXPECT_EQ(draw.marks(), "ooNoo");
    EXPECT_EQ(draw.poolEntry(3), "001003") << "the replaced item is unused again";
    EXPECT_EQ(draw.poolEntry(12), "001012 A |3|");
    EXPECT_EQ(draw.poolEntry(11), "001011 A");
}

TEST(TestDraw, AlternateDrawnAsCandidateCountsAsAlternate)
{
    // 0.99 × 10 rounds to 10, the alternate. 0.12 times 9, 8, 7 and 6 unused entries rounds to 1
    // each time. No sixth number is scripted, so a check that tried to place another alternate in
    // this block would fail the test.
    TestDraw draw(scripted({ 0.99, 0.12, 0.12, 0.12, 0.12 }));
    fillPool(draw, 9, 1);
    ASSERT_EQ(draw.draw(5, nullptr), TestDraw::Outcome::Built);
    EXPECT_EQ(draw.marks(), "Noooo");
    EXPECT_EQ(draw.poolEntry(10), "001010 A |1|");
}

TEST(TestDraw, TestsHoldDistinctKeysAndAnAlternateInEveryBlock)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        TestDraw draw(seededRandom(seed));
        fillPool(draw, 300, 40);
        const int n = 95;
        ASSERT_EQ(draw.draw(n, nullptr), TestDraw::Outcome::Built);

        std::set<QString> keys(draw.keys().begin() + 1, draw.keys().end());
        EXPECT_EQ(keys.size(), std::size_t(n));
        int used = 0;
        for (int j = 1; j <= draw.poolSize(); ++j) {
            const QString& entry = draw.poolEntry(j);
            // An entry without a closing bar has not been drawn, or was drawn and then replaced.
            if (!entry.endsWith(u'|'))
                continue;
            ++used;
            // Section 1 of "001012 A |3|" is the 3 between the bars.
            const int position = entry.section(u'|', 1, 1).toInt();
            EXPECT_EQ(draw.keys()[position], PoolEntryKey(entry));
            EXPECT_EQ(draw.marks()[position - 1], entry.contains(" A ") ? u'N' : u'o')
                << entry.toStdString();
        }
        // A replaced item that kept its position would push this count above n.
        EXPECT_EQ(used, n);

        // Checks fall on 5, 15, 25... or, after the first check placed an item, on 5, 20, 30...
        auto blocksHoldAlternates = [&](int second) {
            // The first block, 1 to 5, is checked separately. With second = 15 the blocks are 6 to
            // 15, 16 to 25 and on to 86 to 95. With second = 20 they are 6 to 20, 21 to 30 and on
            // to 81 to 90, and the unfinished rest from 91 is not judged.
            for (int end = second, begin = 6; end <= n; begin = end + 1, end += 10) {
                if (!draw.marks().mid(begin - 1, end - begin + 1).contains(u'N'))
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(draw.marks().left(5).contains(u'N'));
        // The draw does not tell which of the two schedules it followed, so either one may fit.
        EXPECT_TRUE(blocksHoldAlternates(15) || blocksHoldAlternates(20))
            << draw.marks().toStdString();
    }
}

TEST(TestDraw, AlternatesOnlyWhileTheyLast)
{
    TestDraw draw(seededRandom(7));
    fillPool(draw, 60, 1);
    // Later checks find no unused alternate left, and the draw must still complete with classic
    // items.
    ASSERT_EQ(draw.draw(40, nullptr), TestDraw::Outcome::Built);
    EXPECT_EQ(draw.marks().count(u'N'), 1);
}

TEST(TestDraw, PretestKeepsTheQuotasExactly)
{
    const int quotas[] = { 12, 8, 4, 3, 4, 4, 6, 12, 12, 10 };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TestDraw draw(seededRandom(seed));
        PretestQuotas table;
        // The 30 questions outside the quotas are in the pool too, so the draw has to pass over
        // them.
        load(draw, table, pretestBank(20, 30));
        ASSERT_EQ(draw.draw(75, &table), TestDraw::Outcome::Built);

        std::map<int, int> perChapter; // the bank numbers categories by chapter
        for (int i = 1; i <= 75; ++i)
            ++perChapter[draw.keys()[i].left(3).toInt()];
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(perChapter[c + 1], quotas[c]) << "category " << c;
        // count() is used because operator[] would insert the chapter it looks for.
        EXPECT_EQ(perChapter.count(29), 0u) << "a question outside the quotas was drawn";
        std::set<QString> keys(draw.keys().begin() + 1, draw.keys().end());
        EXPECT_EQ(keys.size(), 75u);
        EXPECT_TRUE(draw.marks().left(5).contains(u'N')) << draw.marks().toStdString();
    }
}

TEST(TestDraw, QuotaTableSplitsItsTexts)
{
    PretestQuotas table;
    EXPECT_EQ(table.code(0), "Man");
    EXPECT_EQ(table.code(9), "Phy");
    int total = 0;
    for (int c = 0; c < PretestQuotas::kCategories; ++c)
        total += table.quota(c);
    EXPECT_EQ(total, 75);
    table.addNeedsRow("001001", "Saf");
    // A code that is not in the table gives its key no category, so categoryOf() answers -1.
    table.addNeedsRow("001002", "Nope");
    EXPECT_EQ(table.keysLeft(1), 1);
    EXPECT_EQ(table.categoryOf("001001"), 1);
    EXPECT_EQ(table.categoryOf("001002"), -1);
    // Taking a key lowers the quota of Saf from 8 to 7 and its remaining keys from 1 to 0, and the
    // key no longer belongs to a category.
    table.take(1, "001001");
    EXPECT_EQ(table.quota(1), 7);
    EXPECT_EQ(table.keysLeft(1), 0);
    EXPECT_EQ(table.categoryOf("001001"), -1);
}

TEST(TestDraw, BrokenLimitsReturnAtOnce)
{
    // The category case has 11 questions per category, one below the largest quota of 12.
    // perCategory matters for pretests alone, and classic for the other cases.
    struct Case {
        const char* name;
        int classic;
        int numQuestions;
        bool pretest;
        int perCategory;
        TestDraw::Outcome expected;
    } cases[] = {
        { "more than the selection", 10, 11, false, 0, TestDraw::Outcome::TooFewQuestions },
        { "no question asked", 10, 0, false, 0, TestDraw::Outcome::NoQuestionsAsked },
        { "pretest over 75", 0, 76, true, 20, TestDraw::Outcome::PretestTooLong },
        { "category below quota", 0, 75, true, 11, TestDraw::Outcome::CategoryTooSmall },
        { "empty selection", 0, 1, false, 0, TestDraw::Outcome::TooFewQuestions },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty script fails on the first number asked for, which proves that the limits are
        // checked before anything is drawn.
        TestDraw draw(scripted({}));
        PretestQuotas table;
        if (c.pretest)
            load(draw, table, pretestBank(c.perCategory, 0));
        else
            fillPool(draw, c.classic, 0);
        EXPECT_EQ(draw.draw(c.numQuestions, c.pretest ? &table : nullptr), c.expected);
    }
}

TEST(TestDraw, ShortCategoryIsNamed)
{
    TestDraw draw(scripted({}));
    PretestQuotas table;
    PretestBank bank = pretestBank(20, 0);
    // Leave only two questions of the category Pre (quota 3).
    std::erase_if(bank.needs,
        [](const auto& row) { return row.second == "Pre" && row.first.right(3).toInt() > 2; });
    // The pool still holds all 20 questions of Pre, so the shortage shows in the needs rows and
    // not in the pool.
    load(draw, table, bank);
    ASSERT_EQ(draw.draw(75, &table), TestDraw::Outcome::CategoryTooSmall);
    // shortCategory() is an index into the quota table, 3 for Pre.
    EXPECT_EQ(table.code(draw.shortCategory()), "Pre");
    EXPECT_EQ(draw.shortCategoryHolds(), 2);
}
