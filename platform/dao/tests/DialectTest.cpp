// Statements in the Jet dialect, run on a real keyed database file: each row of a table is one
// statement with its parameters and the rows it must give (or the error it must raise).
#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"
#include "platform/dao/testing/TestDatabaseBuilder.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

using namespace platform::dao;
using platform::dao::testing::TestDatabaseBuilder;

namespace {

// The rows are chosen for the cases below. CorrectText is Null for '001002' and empty for
// '002001', which keeps the two apart. The glossary holds words with quotes, a percent sign, an
// underscore and an accented letter, and 'axb' is there to be matched by mistake if the underscore
// acted as a wildcard. Its eight rows are counted at the end of the file, so adding one changes
// that check.
const char* const Schema = R"sql(
CREATE TABLE questions (key TEXT COLLATE NOCASE PRIMARY KEY, StemText TEXT,
                        CorrectText TEXT COLLATE NOCASE, AnswerChar TEXT COLLATE NOCASE);
CREATE VIEW v1questions AS SELECT key, StemText, CorrectText, AnswerChar FROM questions;
CREATE TABLE glossary (GlossaryWord TEXT COLLATE NOCASE, Definition TEXT COLLATE NOCASE);
CREATE TABLE Contents (ParentContent TEXT COLLATE NOCASE, StudyAid TEXT COLLATE NOCASE);
CREATE TABLE v1needs (key TEXT COLLATE NOCASE, needs TEXT COLLATE NOCASE, expr1 TEXT COLLATE NOCASE);
CREATE TABLE NeedsCategory (NeedsKey TEXT COLLATE NOCASE, NeedsParent TEXT COLLATE NOCASE,
                            NeedsParentNumber INTEGER);
INSERT INTO questions VALUES ('001001', 'Stem A', 'Right', '1'), ('001002', 'Stem B', NULL, 'N1:1,3'),
                             ('002001', 'Stem C', '', 'N2:5'), ('013004', 'Stem D', 'x', '2');
INSERT INTO glossary VALUES ('Definition', 'the word itself'), ('edema', 'Swelling'),
                            ('O''Brien sign', 'has a quote'), ('say "hi"', 'has double quotes'),
                            ('50% rule', 'percent'), ('a_b', 'underscore'), ('axb', 'no underscore'),
                            ('Ödem', 'accented');
INSERT INTO Contents VALUES ('Fluids', 'H001'), ('Safety', 'N001'), ('Cardiac', 'h002'),
                            ('Fluids', 'H001');
INSERT INTO v1needs VALUES ('001001', 'Safety and Infection Control', 'Saf'),
                           ('001002', 'Pharmacological Therapies', 'Pha'),
                           ('002001', 'Safety and Infection Control', 'Saf');
INSERT INTO NeedsCategory VALUES ('Pha', 'Physiological Integrity', 4),
                                 ('Saf', 'Safe and Effective Care Environment', 1);
)sql";

// One statement that must succeed. The parameters stay empty when the statement has no "?".
struct DialectCase {
    const char* name;
    const char* sql;
    std::vector<Value> parameters;
    const char* rows; // rows joined by ",", fields by "|", Null as "<null>"
};

// Reads from the current row to the end, so the recordset is used up afterwards. No rows give "",
// and two rows of two fields give "a|b,c|d". Row order counts, which is why statements that give
// several rows sort them.
std::string dump(Recordset& rs)
{
    std::string text;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (!text.empty())
            text += ",";
        // text() gives "" for Null as well, so isNull() is asked first to make the two look
        // different in the result.
        for (int i = 0; i < rs.FieldCount(); ++i)
            text += (i ? "|" : "") + (rs.Fields(i).isNull() ? "<null>" : rs.Fields(i).text());
    }
    return text;
}

// Gives each test a fresh keyed database, so a statement that changed data in one test could not
// disturb another.
class DialectTest : public testsupport::TempDirTest {
protected:
    // The base class is set up first because the builder needs dir(). The password with both kinds
    // of quote makes each test here pass through the quoting of the key as well.
    void SetUp() override
    {
        TempDirTest::SetUp();
        TestDatabaseBuilder builder(dir().string(), "KOR'VAS\"TEL");
        db_ = Database::Open(builder.build("pravo5281.mdb", Schema), builder.connect());
    }

    Database db_;
};

// Checks that Jet's wildcards, quoting and IsNull keep their meaning on SQLite, where several of
// them would mean something else. In SQLite a double-quoted word that names a column is that
// column, so "Definition" would compare two columns and find no row. SQLite's own LIKE treats "_"
// as a wildcard, which would add 'axb' to the result for 'a_b', and folds only ASCII letters,
// which would miss 'Ödem'.
TEST_F(DialectTest, JetStatementsGiveTheirRows)
{
    // In '01#00#' each "#" takes one digit, here the 3 and the 4 of "013004". '00[!1]*' wants a
    // third character other than 1, so only "002001" is left. '[*]*' asks for a word that begins
    // with a real star, and there is none. The report statement joins Contents without a
    // condition, so its four rows repeat each of the three matches; DISTINCT brings the twelve
    // rows down to two. With a Null parameter, "is ?" finds the one Null row and not the empty
    // text.
    const DialectCase cases[] = {
        { "star", "select key from v1questions where key like '001*' order by key", {},
            "001001,001002" },
        { "question mark", "select key from v1questions where key like '00?001' order by key", {},
            "001001,002001" },
        { "hash is a digit", "select key from v1questions where key like '01#00#'", {}, "013004" },
        { "list", "select key from v1questions where key like '00[12]00[1-3]' order by key", {},
            "001001,001002,002001" },
        { "negated list", "select key from v1questions where key like '00[!1]*'", {}, "002001" },
        { "bracketed star is literal",
            "select GlossaryWord from glossary where GlossaryWord like '[*]*'", {}, "" },
        { "like ignores case",
            "SELECT DISTINCT ParentContent,StudyAid FROM Contents WHERE StudyAid Like 'h*' order "
            "by 2",
            {}, "Fluids|H001,Cardiac|h002" },
        { "like folds accented letters",
            "select Definition from glossary where GlossaryWord like 'ödem'", {}, "accented" },
        { "percent is an ordinary character",
            "select GlossaryWord from glossary where GlossaryWord like '50%*'", {}, "50% rule" },
        { "underscore is an ordinary character",
            "select GlossaryWord from glossary where GlossaryWord like 'a_b'", {}, "a_b" },
        { "not like", "select key from v1questions where key not like '0*' ", {}, "" },
        { "IsNull as the builder writes it",
            "select key,CorrectText from v1questions WHERE (IsNull(CorrectText) AND (key like "
            "'001*' OR key like '002*' ))",
            {}, "001002|<null>" },
        { "IsNull keeps the empty text apart",
            "select key from v1questions where not IsNull (CorrectText) order by key", {},
            "001001,002001,013004" },
        { "IsNull of a bracketed expression",
            "select key from v1questions where IsNull((CorrectText)) and (key = '001002')", {},
            "001002" },
        { "double-quoted word that is a column's name",
            "SELECT * from glossary WHERE GlossaryWord=\"Definition\"", {},
            "Definition|the word itself" },
        { "double-quoted text holding a single quote",
            "SELECT Definition from glossary WHERE GlossaryWord=\"O'Brien sign\"", {},
            "has a quote" },
        { "doubled double quotes",
            "SELECT Definition from glossary WHERE GlossaryWord=\"say \"\"hi\"\"\"", {},
            "has double quotes" },
        { "bracketed names",
            "SELECT [GlossaryWord] FROM [glossary] WHERE [glossary].[Definition] = 'Swelling'", {},
            "edema" },
        { "trailing semicolon and blank", "select key from v1questions where key = '013004'; ", {},
            "013004" },
        { "text compares without case",
            "SELECT GlossaryWord FROM glossary WHERE GlossaryWord = 'EDEMA'", {}, "edema" },
        { "view written with other case", "select AnswerChar from v1Questions where key = '001002'",
            {}, "N1:1,3" },
        { "report statement with brackets",
            "SELECT DISTINCT NeedsCategory.NeedsParent, v1needs.Needs, "
            "NeedsCategory.NeedsParentNumber From "
            "v1needs, Contents, NeedsCategory Where (((NeedsCategory.NeedsKey) = "
            "[v1needs].[expr1])) ORDER BY "
            "NeedsCategory.NeedsParentNumber;",
            {},
            "Safe and Effective Care Environment|Safety and Infection Control|1,"
            "Physiological Integrity|Pharmacological Therapies|4" },
        { "parameter holding quotes", "SELECT Definition FROM glossary WHERE GlossaryWord = ?",
            { "O'Brien sign" }, "has a quote" },
        { "parameter is never SQL", "SELECT Definition FROM glossary WHERE GlossaryWord = ?",
            { "x' OR '1'='1" }, "" },
        { "parameter compares without case",
            "SELECT Definition FROM glossary WHERE GlossaryWord = ?", { "DEFINITION" },
            "the word itself" },
        { "parameter as a like pattern",
            "SELECT GlossaryWord FROM glossary WHERE GlossaryWord like ?", { "ED*" }, "edema" },
        { "several parameters in order",
            "select key from v1questions where key > ? and key < ? order by key",
            { "001001", "013004" }, "001002,002001" },
        { "Null parameter", "select count(*) from v1questions where CorrectText is ?", { nullptr },
            "1" },
    };
    // The trace adds the name of the case to a failure message, since the line number is the same
    // for the whole table.
    for (const DialectCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Recordset rs = db_.OpenRecordset(c.sql, c.parameters);
            EXPECT_EQ(dump(rs), c.rows);
        } catch (const DaoError& e) {
            // An error is recorded as a failure of this case only, and the loop goes on with the
            // next one.
            ADD_FAILURE() << e.message();
        }
    }
}

// One statement that must fail, with the DaoError number it has to raise.
struct FailureCase {
    const char* name;
    const char* sql;
    std::vector<Value> parameters;
    long number;
};

// Each statement must fail in OpenRecordset itself, before a row is read. The errors have to be
// told apart by number, since callers get different numbers for a missing table, a missing field
// and a broken text.
TEST_F(DialectTest, FaultyStatementsRaiseTheirErrors)
{
    // No database is attached here, so the qualified view is an unknown table although the file
    // itself is called pravo5281.mdb. A second statement is refused, while the single trailing
    // semicolon of the other test is accepted. Too many parameters raise the same number as too
    // few: the error stands for any count that does not match.
    const FailureCase cases[] = {
        { "unknown field", "select nosuch from glossary", {}, DaoError::UnknownField },
        { "unknown table", "select * from nosuch", {}, DaoError::TableNotFound },
        { "unknown qualified view", "select * from pravo5281.v1questions", {},
            DaoError::TableNotFound },
        { "syntax", "select from where", {}, DaoError::SyntaxError },
        { "unclosed text", "select * from glossary where GlossaryWord = 'abc", {},
            DaoError::SyntaxError },
        { "unclosed double-quoted text", "select * from glossary where GlossaryWord = \"abc", {},
            DaoError::SyntaxError },
        { "unclosed bracket", "select [GlossaryWord from glossary", {}, DaoError::SyntaxError },
        { "second statement", "select * from glossary; drop table glossary", {},
            DaoError::CharactersAfterEnd },
        { "too few parameters", "select * from glossary where GlossaryWord = ?", {},
            DaoError::TooFewParameters },
        { "too many parameters", "select * from glossary", { 1 }, DaoError::TooFewParameters },
        { "unclosed list in a pattern", "select * from glossary where GlossaryWord like '[abc'", {},
            DaoError::InvalidPattern },
        { "statement without rows", "delete from glossary", {}, DaoError::InvalidOperation },
        { "empty statement", " ; ", {}, DaoError::InvalidStatement },
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            db_.OpenRecordset(c.sql, c.parameters);
            // Reached only when the call above did not throw. ADD_FAILURE records and does not
            // throw, so the handler below is not entered.
            ADD_FAILURE() << "no error";
        } catch (const DaoError& e) {
            // The message is printed only on a mismatch and shows which error came instead.
            EXPECT_EQ(e.number(), c.number) << e.message();
        }
    }
    // The statement without rows was refused before it ran.
    EXPECT_EQ(db_.OpenRecordset("select count(*) from glossary").Fields(0).toInteger(), 8);
}

} // namespace
