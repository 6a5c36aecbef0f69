// Walking a snapshot and reading its fields and values.
#include "platform/dao/Recordset.h"
#include "platform/dao/DaoError.h"
#include "platform/dao/Value.h"
#include "platform/dao/tests/ErrorNumber.h"

#include <gtest/gtest.h>

using namespace platform::dao;

namespace {

// The second column holds real text, a null and an empty string, so a test can tell the last two
// apart. The keys ascend, so a key read back shows which row is current.
Recordset threeRows()
{
    return Recordset({ "key", "CorrectText" },
        { { "001001", "Right" }, { "001002", nullptr }, { "001003", "" } });
}

// The keys from the current row to the end, then back to the start, as "a b c | c b a".
std::string walk(Recordset& rs)
{
    std::string text;
    for (; !rs.Eof(); rs.MoveNext())
        text += rs.Fields("KEY").text() + " ";
    text += "|";
    // The first loop ends at Eof, past the last row, so this first MovePrevious lands on the last
    // row again and the way back starts with 001003.
    for (rs.MovePrevious(); !rs.Bof(); rs.MovePrevious())
        text += " " + rs.Fields("key").text();
    return text;
}

TEST(Recordset, WalksForwardAndBackThroughItsRows)
{
    Recordset rs = threeRows();
    EXPECT_EQ(rs.RecordCount(), 3);
    EXPECT_FALSE(rs.Bof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(walk(rs), "001001 001002 001003 | 001003 001002 001001");
    // walk takes the set by reference, so its final place before the first row carries over. No
    // row is current there: a step further back and a field read both throw, while MoveNext
    // returns to the first row.
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(errorNumber([&] { rs.MovePrevious(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.Fields("key"); }), DaoError::NoCurrentRecord);
    rs.MoveNext();
    EXPECT_EQ(rs.Fields("key").text(), "001001");
    rs.MoveLast();
    EXPECT_EQ(rs.AbsolutePosition(), 2);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // Positions count from 0, so the last of three rows is 2, and -1 is what the set reports once
    // it has run past the end.
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    EXPECT_EQ(errorNumber([&] { rs.MoveNext(); }), DaoError::NoCurrentRecord);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).text(), "001001");
}

TEST(Recordset, EmptySetIsAtBothEnds)
{
    Recordset rs({ "key" }, {});
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(rs.RecordCount(), 0);
    // With no row to land on, even MoveFirst and MoveLast must throw instead of quietly leaving
    // the set where it is.
    EXPECT_EQ(errorNumber([&] { rs.MoveFirst(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.MoveLast(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(errorNumber([&] { rs.Fields("key"); }), DaoError::NoCurrentRecord);
}

TEST(Recordset, FieldsByNameKeepNullApartFromEmptyText)
{
    Recordset rs = threeRows();
    EXPECT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.FieldName(1), "CorrectText");
    EXPECT_EQ(rs.Fields("correcttext").text(), "Right");
    // Names match without regard to case, and a table name before the dot is accepted.
    EXPECT_EQ(rs.Fields("v1questions.CorrectText").text(), "Right");
    rs.MoveNext();
    EXPECT_TRUE(rs.Fields("CORRECTTEXT").isNull());
    // A null's text is also "", so only isNull separates this row from the next one.
    EXPECT_EQ(rs.Fields("CorrectText").text(), "");
    rs.MoveNext();
    EXPECT_FALSE(rs.Fields("CorrectText").isNull());
    EXPECT_EQ(rs.Fields("CorrectText").text(), "");
    // "Correct" is merely the start of a column's name and must not match; index 2 is one past the
    // last of two columns.
    EXPECT_EQ(errorNumber([&] { rs.Fields("Correct"); }), DaoError::ItemNotFound);
    EXPECT_EQ(errorNumber([&] { rs.Fields(2); }), DaoError::ItemNotFound);
}

TEST(Recordset, CopiesShareRowsAndKeepTheirOwnPosition)
{
    Recordset first = threeRows();
    Recordset second = first;
    second.MoveLast();
    EXPECT_EQ(first.Fields("key").text(), "001001");
    EXPECT_EQ(second.Fields("key").text(), "001003");
    // Closing one copy must leave the other usable. On the closed one even Eof throws, as does a
    // move on a default-constructed set.
    first.Close();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(errorNumber([&] { first.Eof(); }), DaoError::ObjectInvalid);
    EXPECT_EQ(second.RecordCount(), 3);
    EXPECT_EQ(errorNumber([] { Recordset().MoveNext(); }), DaoError::ObjectInvalid);
}

TEST(Value, ConvertsAsTheRuntimeDid)
{
    struct Case {
        const char* name;
        Value value;
        const char* text;
        long long integer; // or the error number when error is set
        bool error;
    } cases[] = {
        { "Null", Value(), "", DaoError::InvalidUseOfNull, true },
        { "whole number", 42, "42", 42, false },
        { "negative", -7L, "-7", -7, false },
        { "real", 2.5, "2.5", 2, false },
        { "real rounds half to even", 3.5, "3.5", 4, false },
        { "whole real", 2.0, "2", 2, false },
        { "text of digits with blanks", " 75 ", " 75 ", 75, false },
        { "text of a real", "1.5", "1.5", 2, false },
        { "empty text", "", "", DaoError::TypeMismatch, true },
        { "words", "N1:1,3", "N1:1,3", DaoError::TypeMismatch, true },
        { "huge real", 1e300, "1e+300", DaoError::Overflow, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.text(), c.text);
        // An error row keeps the expected number in integer. errorNumber gives 0 when nothing is
        // thrown, so a conversion that wrongly succeeds fails here too.
        if (c.error)
            EXPECT_EQ(errorNumber([&] { c.value.toInteger(); }), c.integer);
        else
            EXPECT_EQ(c.value.toInteger(), c.integer);
    }
    EXPECT_EQ(Value("0.25").toDouble(), 0.25);
    // Empty text and null give the same text(), yet must not compare equal.
    EXPECT_NE(Value(""), Value());
}

} // namespace
