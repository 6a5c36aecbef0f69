#include "app/core/AnswerRules.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

struct AnswerCase {
    QString stored;
    QString correct;
    bool counted;
};

} // namespace

TEST(AnswerRules, IsAnswerCorrect)
{
    const AnswerCase cases[] = {
        // Equal answers, whatever the letter case.
        { "2", "2", true },
        { "n2:abc", "N2:ABC", true },
        { "N1:1,3", "N1:1,3", true },
        { "3", "2", false },
        // A check-box key may hold blanks between its box names; they mean nothing.
        { "N1:1,3", "N1: 1, 3", true },
        { "n1: 1 ,3", "N1:1,3", true },
        { "N1:1,3", "N1: 1, 2", false },
        { "N1:13", "N1: 1, 3", false },
        { "N2:5 ml", "N2:5ml", false },
        // The hot-spot mark counts in a hot-spot answer only, in any letter case.
        { "N3: 5,5 [correct]", "N3:0,0;9,9", true },
        { "n3: 5,5 [Correct]", "N3:0,0;9,9", true },
        { "N3: 50,50", "N3:0,0;9,9", false },
        { "N2:[correct]", "N2:5", false },
        { "N1:1 [correct]", "N1:2", false },
        // Unanswered, also a bookmark's "N" and a question whose correct answer is not known yet.
        { "", "1", false },
        { " ", "1", false },
        { "N", "1", false },
        { "", "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAnswerCorrect(c.stored, c.correct), c.counted)
            << c.stored.toStdString() << " / " << c.correct.toStdString();
}
