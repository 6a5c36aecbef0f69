// The sample question database as the program reads it: through the data layer, with the
// statement texts the program sends.

#include "data/tests/SampleFolder.h"

#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using platform::dao::Database;
using sample::column;
using sample::count;

// A value of the expr1 column in v1needs and the number of questions wanted for it.
struct Quota {
    const char* code;
    int quota;
};
// The quotas add up to 75 questions.
constexpr Quota pretestQuotas[] = { { "Man", 12 }, { "Saf", 8 }, { "Gro", 4 }, { "Pre", 3 },
    { "Cop", 4 }, { "Psy", 4 }, { "Bas", 6 }, { "Pha", 12 }, { "Red", 12 }, { "Phy", 10 } };

class QuestionBank : public ::testing::Test {
protected:
    // A fixture object is built for each test, so no test sees a recordset or connection left by
    // another.
    Database db = sample::openQuestions();
};

TEST_F(QuestionBank, EveryTableHasRows)
{
    for (const char* table : { "v1questions", "v1answers", "v1chapters", "v1process", "v1needs",
             "v1ecg", "NeedsCategory", "Contents", "StudyAids", "glossary" })
        EXPECT_GT(count(db, std::string("select * from ") + table), 0) << table;
}

TEST_F(QuestionBank, PretestQuotasCanBeMetTwiceOverWithAnAlternateItemInEachCategory)
{
    for (const auto& [code, quota] : pretestQuotas) {
        // The first bracket closes the comparison, the second closes the WHERE condition that the
        // statements below open.
        const std::string condition = "(expr1 = '" + std::string(code) + "' ))";
        // For "Man" with a quota of 12 this asks for at least 24 rows.
        EXPECT_GE(count(db,
                      "select v1needs.key,v1questions.CorrectText from v1needs,v1questions WHERE "
                      "(v1needs.key = v1questions.key AND "
                          + condition),
            2 * quota)
            << code;
        // A null CorrectText marks an alternate item, so this counts the alternate items of the
        // category alone.
        EXPECT_GE(count(db,
                      "select v1needs.key,v1questions.CorrectText from v1needs,v1questions WHERE "
                      "(IsNull(CorrectText) AND v1needs.key = v1questions.key AND "
                          + condition),
            1)
            << code;
    }
}

// Compares the row count of three selections, by chapter, process step and client need, with the
// number of questions. A question with a second row in a joined table raises the count, and one
// with no row lowers it.
TEST_F(QuestionBank, SelectionsOfEveryContentTypeDrawEachQuestionOnce)
{
    const long questions = count(db, "select key,CorrectText from v1questions");
    std::string topics = "select key,CorrectText from v1questions WHERE ((";
    // Chapter 7 becomes the pattern '007*', which matches the first three characters of the key.
    for (int chapter = 1; chapter <= 29; ++chapter)
        topics += "key like '" + QString::asprintf("%03d", chapter).toStdString() + "*' OR ";
    // Cuts the last "OR " of three characters and closes the two brackets opened at the start. The
    // needs statement below is finished in the same way.
    topics = topics.substr(0, topics.size() - 3) + "))";
    const std::string steps = "select v1process.key,v1questions.CorrectText from v1process,"
                              "v1questions WHERE (v1process.key = v1questions.key AND (expr1 = "
                              "'Ass' OR expr1 = 'Ana' OR expr1 = 'Pla' OR expr1 = 'Imp' OR "
                              "expr1 = 'Eva' ))";
    std::string needs = "select v1needs.key,v1questions.CorrectText from v1needs,v1questions "
                        "WHERE (v1needs.key = v1questions.key AND (";
    for (const auto& q : pretestQuotas)
        needs += "expr1 = '" + std::string(q.code) + "' OR ";
    needs = needs.substr(0, needs.size() - 3) + "))";

    // With 29 chapters this means more than 290 questions.
    EXPECT_GT(questions, 29 * 10);
    EXPECT_EQ(count(db, topics), questions);
    EXPECT_EQ(count(db, steps), questions);
    EXPECT_EQ(count(db, needs), questions);
    for (const char* step : { "Ass", "Ana", "Pla", "Imp", "Eva" })
        EXPECT_GE(
            count(db, std::string("select key from v1process where expr1 = '") + step + "'"), 10)
            << step;
}

// Reads the questions once, sorts them into classic and alternate items by the prefix of
// AnswerChar, and tallies the alternate ones by chapter and by kind for the checks after the loop.
TEST_F(QuestionBank, EachChapterHasOneAlternateItemAndAlternateItemsHaveNullCorrectText)
{
    std::map<std::string, int> alternatesPerChapter;
    std::map<std::string, int> kinds;
    for (auto rs = db.OpenRecordset("select key, CorrectText, AnswerChar from v1questions");
         !rs.Eof(); rs.MoveNext()) {
        const std::string key = rs.Fields("key").text();
        const std::string answer = rs.Fields("AnswerChar").text();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool alternate = answer.rfind("N1:", 0) == 0 || answer.rfind("N2:", 0) == 0
            || answer.rfind("N3:", 0) == 0;
        EXPECT_EQ(rs.Fields("CorrectText").isNull(), alternate) << key;
        // An empty text is not null and would pass for a classic item, so it is ruled out
        // separately.
        EXPECT_FALSE(!rs.Fields("CorrectText").isNull() && rs.Fields("CorrectText").text().empty())
            << key;
        if (!alternate) {
            EXPECT_TRUE(answer == "1" || answer == "2" || answer == "3" || answer == "4") << key;
            continue;
        }
        // The key starts with the three-digit chapter number: "027011" counts for "027".
        ++alternatesPerChapter[key.substr(0, 3)];
        ++kinds[answer.substr(0, 2)];
    }
    // A chapter gets an entry only when an alternate item turns up, so the size finds chapters
    // without one and the loop below finds chapters with more than one.
    EXPECT_EQ(alternatesPerChapter.size(), 29u);
    for (const auto& [chapter, n] : alternatesPerChapter)
        EXPECT_EQ(n, 1) << chapter;
    // Three kinds with at least 9 items each take up 27 of the 29 alternate items; the other two
    // may be of any kind.
    EXPECT_GE(kinds["N1"], 9);
    EXPECT_GE(kinds["N2"], 9);
    EXPECT_GE(kinds["N3"], 9);
}

TEST_F(QuestionBank, EveryClassicItemHasFourOptionsFromAToDInOrder)
{
    const auto keys = column(db, "select key from v1questions where CorrectText is not null");
    ASSERT_FALSE(keys.empty());
    for (const auto& key : keys) {
        // The statement has no ORDER BY, so the loop below checks the order in which the data
        // layer delivers the rows.
        const auto options
            = column(db, "select answertext from v1answers where key = '" + key + "'");
        // Stops the test before the fixed indexes 0 to 3 are used on a shorter list.
        ASSERT_EQ(options.size(), 4u) << key;
        for (int i = 0; i < 4; ++i) {
            // Option 2 must begin with "C.", and the next check asks for some text behind the dot.
            EXPECT_EQ(options[i].substr(0, 2), std::string(1, char('A' + i)) + ".") << key;
            EXPECT_GT(options[i].size(), 2u) << key;
        }
        auto rs = db.OpenRecordset(
            "select AnswerChar, CorrectText from v1questions where key = '" + key + "'");
        // The answer counts from 1 and the options from 0. For "3" the text of options[2] behind
        // "C." must equal CorrectText exactly, including any blank after the dot.
        const int correct = std::stoi(rs.Fields("AnswerChar").text());
        EXPECT_EQ(options[correct - 1].substr(2), rs.Fields("CorrectText").text()) << key;
    }
}

// The page formats the question form relies on: check boxes named "1" to "n" without a gap
// whose names the key lists in page order, a fill-in input named ANSWER, one picture tag with
// the file name in double quotes and a rectangle inside the picture.
TEST_F(QuestionBank, AlternateItemPagesMatchTheirAnswerKeys)
{
    for (auto rs = db.OpenRecordset(
             "select key, StemText, AnswerChar from v1questions where IsNull(CorrectText)");
         !rs.Eof(); rs.MoveNext()) {
        const std::string key = rs.Fields("key").text();
        const std::string page = rs.Fields("StemText").text();
        const std::string upperPage = sample::upper(page);
        const std::string answer = rs.Fields("AnswerChar").text();
        // Drops the kind prefix, such as "N1:", and leaves the part whose format depends on the
        // kind.
        const std::string itemKey = answer.substr(3);
        if (answer.rfind("N1:", 0) == 0) {
            // Counts upwards until a name is absent, at most to 9. A page with boxes 1, 2 and 4
            // gives 2, so a key that names box 4 then fails.
            int boxes = 0;
            while (boxes < 9
                && upperPage.find("NAME=\"" + std::to_string(boxes + 1)) != std::string::npos)
                ++boxes;
            EXPECT_GE(boxes, 4) << key;
            // Starting at 0 makes the first comparison reject box 0 and also text that is no
            // number, since toInt gives 0 for it. Repeated or descending names fail as well.
            int previous = 0;
            for (const auto& name : QString::fromStdString(itemKey).split(',')) {
                const int box = name.trimmed().toInt();
                EXPECT_GT(box, previous) << key;
                EXPECT_LE(box, boxes) << key;
                previous = box;
            }
        } else if (answer.rfind("N2:", 0) == 0) {
            EXPECT_NE(upperPage.find("NAME=\"ANSWER"), std::string::npos) << key;
            EXPECT_FALSE(QString::fromStdString(itemKey).trimmed().isEmpty()) << key;
        } else {
            const auto tag = upperPage.find("<IMG");
            ASSERT_NE(tag, std::string::npos) << key;
            // The position comes from the upper-case copy but is used on the page itself, which
            // keeps the file name's own case. This works because upper() leaves the length
            // unchanged.
            const auto file = sample::programDir() / "images" / sample::quotedAfter(page, tag);
            // Gets the picture's dimensions from the reader; an unreadable file gives an invalid
            // size, which the next check catches.
            const QSize size = QImageReader(QString::fromStdString(file.string())).size();
            ASSERT_TRUE(size.isValid()) << key << " " << file;
            const auto corners = QString::fromStdString(itemKey).split(';');
            ASSERT_GE(corners.size(), 2) << key;
            // Each corner is an x,y pair, the first the upper left and the second the lower right.
            // A key of 10,20;200,150 needs a picture at least 200 wide and 150 high.
            const auto a = corners[0].split(','), b = corners[1].split(',');
            ASSERT_EQ(a.size(), 2);
            ASSERT_EQ(b.size(), 2);
            EXPECT_TRUE(
                0 <= a[0].toInt() && a[0].toInt() < b[0].toInt() && b[0].toInt() <= size.width())
                << key;
            EXPECT_TRUE(
                0 <= a[1].toInt() && a[1].toInt() < b[1].toInt() && b[1].toInt() <= size.height())
                << key;
        }
    }
}

// Turns tag-form markers into brace form, as the question form does before loading a text.
std::string braceForm(std::string text)
{
    // An opening tag is not part of its closing tag, because the slash stands between "<" and "!",
    // so the order of the pairs does not matter.
    const std::pair<const char*, const char*> tags[] = { { "<!gloss>", "{!gloss}" },
        { "</!gloss>", "{/!gloss}" }, { "<!hint>", "{!hint}" }, { "</!hint>", "{/!hint}" } };
    // The search resumes at the place just replaced. That text now starts with a brace, so it
    // cannot match again and the loop ends.
    for (const auto& [from, to] : tags)
        for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos))
            text.replace(pos, std::string(from).size(), to);
    return text;
}

// Every brace marker is closed before the next one opens, so the markers can be stripped; every
// marked glossary word is found by the three look-ups of the question form (as it stands, without
// its "s" or "'s", or with an "s" added); a hint passage holds no other marker.
TEST_F(QuestionBank, MarkersAreWellFormedAndGlossaryWordsAreFound)
{
    // A set, so that a word marked in many texts is looked up once.
    std::set<std::string> words;
    int stemsWithHint = 0;
    // Joins the stems of the classic items with the rationales of all questions, alternate items
    // included. The pages of alternate items are left out.
    const std::string texts = "select StemText as t, key from v1questions where CorrectText is not "
                              "null union all select RationalText, key from v1questions";
    for (auto rs = db.OpenRecordset(texts); !rs.Eof(); rs.MoveNext()) {
        const std::string text = braceForm(rs.Fields(0).text());
        const std::string key = rs.Fields("key").text();
        std::vector<std::string> markers;
        for (auto open = text.find('{'); open != std::string::npos;
             open = text.find('{', open + 1)) {
            const auto close = text.find('}', open);
            ASSERT_NE(close, std::string::npos) << key;
            // With no further opening brace, find gives npos, the largest value, and the check
            // holds.
            ASSERT_EQ(text.find('{', open + 1) > close, true) << key;
            markers.push_back(text.substr(open, close - open + 1));
            // Collects the word between the two markers. The closing marker is not skipped: the
            // walk goes on from the next brace and adds it to the list too.
            if (markers.back() == "{!gloss}") {
                const auto end = text.find("{/!gloss}", close);
                ASSERT_NE(end, std::string::npos) << key;
                words.insert(text.substr(close + 1, end - close - 1));
            }
        }
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const bool known = markers[i] == "{!gloss}" || markers[i] == "{/!gloss}"
                || markers[i] == "{!hint}" || markers[i] == "{/!hint}";
            EXPECT_TRUE(known) << key << " " << markers[i];
            // Because the list is in text order, a closing hint marker as the next entry proves
            // that no other marker lies inside the passage.
            if (markers[i] == "{!hint}") {
                // Guards the access to the next entry when the hint marker is the last one.
                ASSERT_LT(i + 1, markers.size()) << key;
                EXPECT_EQ(markers[i + 1], "{/!hint}") << key;
            }
        }
        // A text counts once however many hints it holds, be it a stem or a rationale.
        if (text.find("{!hint}") != std::string::npos)
            ++stemsWithHint;
    }
    EXPECT_GT(stemsWithHint, 200);
    ASSERT_GE(words.size(), 25u);
    for (const std::string& marked : words) {
        std::string word = marked;
        bool found = false;
        // Each round looks up the current form and then derives the next one. "stoma's" is tried
        // as "stoma's", "stoma" and "stomas"; "stoma" as "stoma", "stomas" and "stoma" again.
        for (int lookup = 0; lookup < 3 && !found; ++lookup) {
            // The word stands in double quotes, so an apostrophe in it does not end the SQL
            // string.
            found = count(db, "SELECT * from glossary WHERE GlossaryWord=\"" + word + "\"") != 0;
            if (word.size() > 2 && word.ends_with("'s"))
                word.resize(word.size() - 2);
            else if (word.ends_with('s'))
                word.pop_back();
            else
                word += 's';
        }
        EXPECT_TRUE(found) << marked;
    }
}

TEST_F(QuestionBank, ChaptersStandUnderTheirGroupHeadingsAndNameEveryQuestion)
{
    auto rs = db.OpenRecordset("select chapnum,chaptitle from v1chapters");
    // The 34 rows are 29 chapters and 5 group headings.
    ASSERT_EQ(rs.RecordCount(), 34);
    // Keyed by row, counted from 0. Rows 1 to 5 thus hold chapters 001 to 005, row 6 is a heading
    // and row 7 holds 006.
    const std::map<int, std::string> headings = { { 0, "Fundamentals of Nursing" },
        { 6, "Pediatric Nursing" }, { 12, "Psychiatric and Mental Health Nursing" },
        { 18, "Maternal-Neonatal Nursing" }, { 23, "Medical-Surgical Nursing" } };
    int chapter = 0;
    for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row) {
        const std::string number = rs.Fields("chapnum").text();
        if (headings.count(row)) {
            // The dot tells a heading from a chapter, whose number is three plain digits.
            EXPECT_NE(number.find('.'), std::string::npos) << row;
            EXPECT_EQ(rs.Fields("chaptitle").text(), headings.at(row));
            continue;
        }
        // The counter moves only on chapter rows, so the numbering must run on without a gap
        // across the headings.
        EXPECT_EQ(number, QString::asprintf("%03d", ++chapter).toStdString());
    }
    EXPECT_EQ(chapter, 29);
    for (const auto& key : column(db, "select key from v1questions"))
        EXPECT_EQ(
            count(
                db, "select ChapTitle from v1chapters where chapnum = '" + key.substr(0, 3) + "'"),
            1)
            << key;
}

// The results report reads the categories with this exact statement and prints one aggregate row
// for two parents, which needs their special category last among the parent's rows.
TEST_F(QuestionBank, ClientNeedsReportReadsParentsInOrderWithTheAggregatedNeedLast)
{
    // Contents is listed without a condition that ties it to the other tables, so each match comes
    // back once per Contents row; DISTINCT folds these repeats together.
    auto rs = db.OpenRecordset(
        "SELECT DISTINCT NeedsCategory.NeedsParent, v1needs.Needs, NeedsCategory.NeedsParentNumber "
        "From v1needs, Contents, NeedsCategory Where (((NeedsCategory.NeedsKey) = "
        "[v1needs].[expr1])) ORDER BY NeedsCategory.NeedsParentNumber;");
    std::vector<std::pair<std::string, std::string>> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.emplace_back(rs.Fields("NeedsParent").text(), rs.Fields("Needs").text());
    // Has to hold before rows 3 and 5 are read below.
    ASSERT_EQ(rows.size(), 10u);
    const std::vector<std::string> parents = { "Safe, Effective Care Environment",
        "Health Promotion and Maintenance", "Psychosocial Integrity", "Physiological Integrity" };
    // Notes a parent whenever it differs from the row before. A parent whose rows were split up
    // would appear twice and make the comparison fail.
    std::vector<std::string> seen;
    for (const auto& row : rows)
        if (seen.empty() || seen.back() != row.first)
            seen.push_back(row.first);
    EXPECT_EQ(seen, parents);
    // With two rows for each of the first three parents, rows 3 and 5 are the last ones of the
    // second and third parent.
    EXPECT_EQ(rows[3],
        std::make_pair(parents[1], std::string("Prevention and early detection of disease")));
    EXPECT_EQ(rows[5], std::make_pair(parents[2], std::string("Psychosocial adaptation")));
}

TEST_F(QuestionBank, StudyAidsExistForEveryContentsKeyAndTheTwoGeneralSections)
{
    // The pattern picks the rows with a dot in their number, which are the group headings.
    const auto headings = column(db, "select chaptitle from v1chapters where chapnum like '*.*'");
    const std::set<std::string> groups(headings.begin(), headings.end());
    auto contents = db.OpenRecordset(
        "SELECT DISTINCT ParentContent,StudyAid FROM Contents WHERE StudyAid Like 'H*'");
    // Equal counts show that the filter drops no row of Contents and that DISTINCT finds no
    // repeated pair.
    EXPECT_EQ(contents.RecordCount(), count(db, "select * from Contents"));
    std::vector<std::string> sections;
    for (; !contents.Eof(); contents.MoveNext()) {
        const std::string key = contents.Fields("StudyAid").text();
        EXPECT_TRUE(groups.count(contents.Fields("ParentContent").text())) << key;
        // Adds a group only when it changes, so a group that came back later would be listed twice
        // and differ from the headings.
        if (sections.empty() || sections.back() != contents.Fields("ParentContent").text())
            sections.push_back(contents.Fields("ParentContent").text());
        EXPECT_GT(count(db, "SELECT DISTINCT StudyAid FROM StudyAids WHERE Key = '" + key + "'"), 0)
            << key;
    }
    // The complete list shows the groups in the order of the topic pickers.
    EXPECT_EQ(sections, headings);
    // Neither key starts with "H", so the loop over Contents cannot have covered them.
    EXPECT_GT(count(db, "SELECT StudyAid FROM StudyAids WHERE Key = 'N001'"), 0);
    EXPECT_GT(count(db, "SELECT StudyAid FROM StudyAids WHERE Key = 'P001'"), 0);
}

} // namespace
