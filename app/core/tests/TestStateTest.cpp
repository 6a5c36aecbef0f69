/*
 * Checks which members of TestState ResetSession empties and which it keeps, and how the one-based
 * arrays and the test for an unanswered question behave. The reset test describes each member by a
 * Field, fills all of them, resets once and then asks every Field whether it is empty. Members are
 * listed by hand, so a new one is covered only after it is added to the cleared or the kept list.
 */
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

// A field of the state: how to give it a non-empty value, and whether it holds its empty value.
struct Field {
    const char* name;
    // Wrapping the access in std::function lets members of different types share one list.
    std::function<void(TestState&)> fill;
    std::function<bool(const TestState&)> isEmpty;
};

// An array counts as empty when slot 0 alone is left, so the size to expect after a reset is 1 and
// not 0.
template <typename T> Field arrayField(const char* name, std::vector<T> TestState::*member, T value)
{
    // The lambdas capture by value because they outlive this call and its parameters.
    return { name,
        [=](TestState& s) {
            // Slot 0 gets the default value and two real entries follow, so the upper bound is 2
            // before the reset.
            s.*member = { T {}, value, value };
        },
        [=](const TestState& s) { return (s.*member).size() == 1; } };
}

// Empty means equal to T{}: 0, false or an empty string. The value passed in must differ from
// that, or the check would hold even without a reset; -1 counts as filled.
template <typename T> Field valueField(const char* name, T TestState::*member, T value)
{
    return { name, [=](TestState& s) { s.*member = value; },
        [=](const TestState& s) { return s.*member == T {}; } };
}

} // namespace

TEST(TestState, ResetSessionClearsTheTestAndKeepsTheFlags)
{
    // T is deduced from both the member and the value, so the types have to agree exactly: hence
    // 17L for a long and QString("pw") instead of a bare literal.
    const Field cleared[] = {
        valueField("giTestMode", &TestState::giTestMode, 3),
        valueField("giContentCategory", &TestState::giContentCategory, 2),
        valueField("giNumQuestions", &TestState::giNumQuestions, 75),
        valueField("giCurQuestion", &TestState::giCurQuestion, 9),
        valueField("giNumCorrect", &TestState::giNumCorrect, 40),
        valueField("giNumAvailable", &TestState::giNumAvailable, -1),
        valueField("giTestContentType", &TestState::giTestContentType, 1),
        valueField("glBookmarkTestID", &TestState::glBookmarkTestID, 17L),
        valueField("gsBookmarkPassword", &TestState::gsBookmarkPassword, QString("pw")),
        valueField("gsDebugMarks", &TestState::gsDebugMarks, QString("oN")),
        valueField("gbShowAllStudyAids", &TestState::gbShowAllStudyAids, true),
        valueField("gbReviewIncorrect", &TestState::gbReviewIncorrect, true),
        valueField("gbReviewAnswers", &TestState::gbReviewAnswers, true),
        valueField("gbRetryDone", &TestState::gbRetryDone, true),
        arrayField("gsQuestionKeys", &TestState::gsQuestionKeys, QString("001001")),
        arrayField("gsUserAnswers", &TestState::gsUserAnswers, QString("2")),
        arrayField("gsCorrectAnswers", &TestState::gsCorrectAnswers, QString("3")),
        arrayField("gsQuestionProcess", &TestState::gsQuestionProcess, QString("Planning")),
        arrayField("gsQuestionNeeds", &TestState::gsQuestionNeeds, QString("Safety")),
        arrayField("giSelTopics", &TestState::giSelTopics, 4),
        arrayField("gsSelTopicCodes", &TestState::gsSelTopicCodes, QString("004")),
        arrayField("giSelProcess", &TestState::giSelProcess, 1),
        arrayField("gsSelProcessCodes", &TestState::gsSelProcessCodes, QString("Ass")),
        arrayField("giSelNeeds", &TestState::giSelNeeds, 2),
        arrayField("gsSelNeedsCodes", &TestState::gsSelNeedsCodes, QString("Saf")),
        arrayField("giTopicTotal", &TestState::giTopicTotal, 5),
        arrayField("giTopicCorrect", &TestState::giTopicCorrect, 5),
        arrayField("giProcessTotal", &TestState::giProcessTotal, 5),
        arrayField("giProcessCorrect", &TestState::giProcessCorrect, 5),
        arrayField("giNeedsTotal", &TestState::giNeedsTotal, 5),
        arrayField("giNeedsCorrect", &TestState::giNeedsCorrect, 5),
        arrayField("gsWeakCategories", &TestState::gsWeakCategories, QString("Safety")),
    };
    // The check on these members proves that they are not empty after the reset; it does not
    // compare them with the value they were given.
    const Field kept[] = {
        valueField("gbDebug", &TestState::gbDebug, true),
        valueField("gbExiting", &TestState::gbExiting, true),
        valueField("gbSkipHighlight", &TestState::gbSkipHighlight, true),
        valueField("gbHandCursor", &TestState::gbHandCursor, true),
        valueField("gbAlternateOnly", &TestState::gbAlternateOnly, true),
        valueField("gsFormParam", &TestState::gsFormParam, QString("anemia")),
        valueField("gsAltAnswerChar", &TestState::gsAltAnswerChar, QString("N1:2")),
        valueField("giNumAnswerBoxes", &TestState::giNumAnswerBoxes, 3),
    };

    TestState state;
    // Both groups are filled before the single reset, so one call has to clear the first and spare
    // the second.
    for (const auto& f : cleared)
        f.fill(state);
    for (const auto& f : kept)
        f.fill(state);
    ResetSession(state);
    for (const auto& f : cleared)
        EXPECT_TRUE(f.isEmpty(state)) << f.name << " was not cleared";
    for (const auto& f : kept)
        EXPECT_FALSE(f.isEmpty(state)) << f.name << " was cleared";
    // An upper bound of 0 means no entries, so loops from 1 to UBound do not run.
    EXPECT_EQ(UBound(state.gsQuestionKeys), 0);
    EXPECT_EQ(UBound(state.giSelNeeds), 0);
}

TEST(TestState, ArraysKeepIndexZeroUnused)
{
    TextArray keys;
    EXPECT_EQ(UBound(keys), 0);
    ReDim(keys, 3);
    // ReDim takes the upper bound, not the size: 3 gives four elements, 0 to 3.
    EXPECT_EQ(keys.size(), 4u);
    EXPECT_EQ(UBound(keys), 3);
    keys[2] = "x";
    // Index 2 is still within the new bound, so its empty value comes from the contents being
    // dropped and not from the array being cut short.
    ReDim(keys, 2);
    EXPECT_EQ(keys[2], "") << "dimensioning drops the contents";
}

TEST(TestState, UnansweredIsEmptyOrOneBlank)
{
    EXPECT_TRUE(IsUnanswered(""));
    EXPECT_TRUE(IsUnanswered(" "));
    // Exactly one blank counts as unanswered. Two blanks are an answer, so the text is compared as
    // it is and not trimmed.
    EXPECT_FALSE(IsUnanswered("  "));
    EXPECT_FALSE(IsUnanswered("N"));
    EXPECT_FALSE(IsUnanswered("1"));
}
