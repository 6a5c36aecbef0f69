// The files beside the program: the pictures the items name, the fixed pictures, cursors and
// icon, the glossary page, and the user database with its empty bookmark tables.

#include "data/tests/SampleFolder.h"
#include "platform/base/Cp1252.h"
#include "testsupport/TempDir.h"

#include <QImageReader>
#include <QString>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using platform::dao::Database;
using sample::column;
using sample::count;

void expectReadablePicture(const fs::path& path)
{
    QImageReader reader(QString::fromStdString(path.string()));
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << path << ": " << reader.errorString().toStdString();
}

// Every picture a question names: the picture tags of the item pages, the micro-litre unit that
// a page's "&#956;l" becomes, and the ECG strips.
TEST(ProgramFolder, EveryPictureAQuestionNamesExistsAndLoads)
{
    Database db = sample::openQuestions();
    std::set<std::string> names;
    for (const auto& page : column(db, "select StemText from v1questions")) {
        const std::string upper = sample::upper(page);
        for (auto tag = upper.find("<IMG"); tag != std::string::npos;
             tag = upper.find("<IMG", tag + 1))
            names.insert(sample::quotedAfter(page, tag));
        if (page.find("&#956;l") != std::string::npos)
            names.insert("mu-l.gif");
    }
    for (const auto& ecg : column(db, "SELECT ECG FROM v1ecg"))
        names.insert(ecg);
    EXPECT_GE(names.size(), 12u);
    EXPECT_TRUE(names.count("mu-l.gif"));
    for (const auto& name : names)
        expectReadablePicture(sample::programDir() / "images" / name);
}

TEST(ProgramFolder, LogoCursorsAndIconLoad)
{
    for (const char* file : { "images/logo.bmp", "images/hand.cur", "images/handGlossary.cur",
             "images/mu-l.gif", "pravo5281.ico" })
        expectReadablePicture(sample::programDir() / file);
}

// The glossary page is Windows-1252 text that links every term of the glossary table to the
// letter anchors of the definitions page the program builds.
TEST(ProgramFolder, GlossaryPageLinksEveryTermToItsLetter)
{
    const std::string bytes = sample::readFile(sample::programDir() / "data" / "glossary.htm");
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("\xC2\xA9"), std::string::npos) << "UTF-8, not Windows-1252";
    const QString page = platform::base::cp1252ToQString(bytes);
    EXPECT_TRUE(page.contains(QChar(0x00A9)));

    Database db = sample::openQuestions();
    std::set<QChar> letters;
    for (const auto& term : column(db, "SELECT * from glossary ORDER BY GlossaryWord")) {
        const QString word = QString::fromStdString(term);
        letters.insert(word[0].toUpper());
        EXPECT_TRUE(page.contains(">" + word + "</a>")) << term;
    }
    for (qsizetype at = page.indexOf("defs.htm#"); at >= 0; at = page.indexOf("defs.htm#", at + 1))
        EXPECT_TRUE(letters.count(page[at + 9])) << page.mid(at, 10).toStdString();
}

TEST(ProgramFolder, UserDatabaseHasTheProcessStepsAndNoBookmarks)
{
    Database user = sample::openUser();
    EXPECT_EQ(count(user, "SELECT BookmarkPassword FROM BookmarkInfo"), 0);
    EXPECT_EQ(count(user, "select * from BookmarkQuestions"), 0);
    const auto steps = column(user, "select Process from ProcessChapters ORDER BY Id");
    EXPECT_EQ(steps,
        (std::vector<std::string> {
            "Assessment", "Analysis", "Planning", "Implementation", "Evaluation" }));

    Database questions = sample::openQuestions();
    const auto names = column(questions, "select distinct process from v1process");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
        std::set<std::string>(steps.begin(), steps.end()));
}

class BookmarkRoundTrip : public testsupport::TempDirTest { };

// A bookmark saved and loaded with the program's statements, on copies of the sample files:
// identifiers are assigned on insert and the join over the question database's view gives the
// questions back in their saved order.
TEST_F(BookmarkRoundTrip, SavedTestComesBackInOrderThroughTheQuestionDatabase)
{
    for (const char* file : { "pravo5281.mdb", "prvoTest.mdb" })
        fs::copy_file(sample::programDir() / file, dir() / file);
    Database user = Database::Open((dir() / "prvoTest.mdb").string(), sample::connect());
    user.Attach((dir() / "pravo5281.mdb").string(), "pravo5281", sample::connect());

    user.Execute("INSERT INTO BookmarkInfo (BookmarkNumQuestions,BookmarkCurQuestion,"
                 "BookmarkPassword) VALUES (3,2,'nurse')");
    const auto id
        = column(user, "SELECT BookmarkTestID FROM BookmarkInfo WHERE BookmarkPassword = 'NURSE'");
    ASSERT_EQ(id.size(), 1u);
    const std::vector<std::pair<std::string, std::string>> saved
        = { { "027011", "N3: 240,140 [correct]" }, { "001001", "2" }, { "016011", "N" } };
    for (const auto& [key, answer] : saved)
        user.Execute(
            "INSERT INTO BookmarkQuestions (BookmarkQuestion,BookmarkUserAnswer,BookTestID) "
            "VALUES ('"
            + key + "','" + answer + "'," + id[0] + ")");

    auto rs = user.OpenRecordset(
        "SELECT DISTINCT BookmarkQuestions.BookmarkQuestion, v1questions.AnswerChar, "
        "BookmarkQuestions.BookmarkQuestionID, BookmarkQuestions.BookmarkUserAnswer FROM "
        "pravo5281.v1questions, BookmarkQuestions Where (((BookmarkQuestions.BookTestID) = "
        + id[0]
        + ") And ((v1questions.Key) = [BookmarkQuestions].[bookmarkquestion])) ORDER BY "
          "BookmarkQuestions.BookmarkQuestionID; ");
    std::vector<std::pair<std::string, std::string>> loaded;
    for (; !rs.Eof(); rs.MoveNext())
        loaded.emplace_back(
            rs.Fields("BookmarkQuestion").text(), rs.Fields("BookmarkUserAnswer").text());
    EXPECT_EQ(loaded, saved);
}

} // namespace
