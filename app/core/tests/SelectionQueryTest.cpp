/*
 * Compares the generated query text, character for character, for each content type. Topics match
 * a key prefix, process steps and client needs match expr1 exactly, and type 3 has no condition at
 * all. The state is a local object passed in, so no database or shared state is needed.
 */
#include "app/core/SelectionQuery.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(SelectionQuery, TextPerContentType)
{
    TestState s;
    s.giSelTopics = { 0, 1, 2, 3 };
    // The blank code in the middle must be skipped, leaving only '001*' and '012*' joined by OR.
    s.gsSelTopicCodes = { "", "001", "   ", "012" };
    s.giSelProcess = { 0, 1 };
    s.gsSelProcessCodes = { "", "Ass" };
    s.giSelNeeds = { 0, 1, 2 };
    s.gsSelNeedsCodes = { "", "Saf", "Phy" };

    const struct {
        int type;
        bool alternateOnly;
        QString expected;
    } cases[] = {
        { 0, false,
            "select key,CorrectText from v1questions WHERE ((key like '001*' OR key like '012*' "
            "))" },
        { 0, true,
            "select key,CorrectText from v1questions WHERE (IsNull(CorrectText) AND (key like "
            "'001*' "
            "OR key like '012*' ))" },
        { 1, false,
            "select v1process.key,v1questions.CorrectText from v1process,v1questions WHERE "
            "(v1process.key = v1questions.key AND (expr1 = 'Ass' ))" },
        { 2, true,
            "select v1needs.key,v1questions.CorrectText from v1needs,v1questions WHERE "
            "(IsNull(CorrectText) AND v1needs.key = v1questions.key AND (expr1 = 'Saf' OR expr1 = "
            "'Phy' ))" },
        { 3, false, "select key,CorrectText from v1questions" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Alternate-only puts IsNull(CorrectText) in front of the other conditions. It is set for
        // every row because the rows share one state.
        s.gbAlternateOnly = c.alternateOnly;
        EXPECT_EQ(SelectionQuery(c.type, s), c.expected);
    }
}
