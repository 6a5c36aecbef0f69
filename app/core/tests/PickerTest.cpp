/*
 * Prepares the state that picker tests start from and gives them helpers to drive a picker and
 * work out what it should save. SetUp writes a bank, opens it and fills one selection per kind,
 * then keeps a copy of the state for later comparison. Scripts of steps become clicks, and the
 * ticked boxes are read back as a list of indexes. The lookups by kind return references into the
 * shared test state, so writing through them changes what the next form loads.
 */
#include "app/core/tests/PickerTest.h"

#include "app/core/ContentPicker.h"
#include "app/core/Databases.h"
#include "app/core/SelectionQuery.h"
#include "platform/forms/Constants.h"

#include <QStringList>

using namespace velmora;
namespace driver = testsupport::driver;

void PickerTest::SetUp()
{
    ProgramTest::SetUp();
    bank_ = pretestBank(4, 2);
    writeBank(bank_);
    ASSERT_TRUE(OpenDatabases());
    TestState& s = testState();
    s.giTestMode = kReview;
    s.giSelTopics = { 0, 12 };
    s.gsSelTopicCodes = { "", "   " };
    s.giSelProcess = { 0, 3 };
    s.gsSelProcessCodes = { "", "Imp" };
    s.giSelNeeds = { 0, 7 };
    s.gsSelNeedsCodes = { "", "Cop" };
    // Copied last, once every list is filled, because expectOtherKindsUntouched compares against
    // this copy.
    before_ = s;
}

void PickerTest::perform(ContentPicker& form, Boxes& boxes, const IntArray& steps)
{
    for (int step : steps) {
        if (step == kSelectAll)
            driver::click(form.cmdSelectAll);
        else if (step == kClearAll)
            driver::click(form.cmdClearAll);
        else
            driver::click(boxes(step));
    }
}

void PickerTest::runSteps(ContentPicker& form, Boxes& boxes, const std::vector<Step>& steps)
{
    for (const Step& s : steps) {
        SCOPED_TRACE(s.step);
        perform(form, boxes, { s.step });
        EXPECT_EQ(ticked(boxes), s.ticked);
        EXPECT_EQ(form.cmdNext.Enabled(), s.next);
        EXPECT_TRUE(form.cmdNext.Default()) << "set with the first tick, never cleared";
    }
}

IntArray PickerTest::ticked(const Boxes& boxes)
{
    IntArray result;
    for (int i = 0; i < boxes.Count(); ++i) {
        // Only vbChecked counts, so a box in any other state is left out.
        if (boxes(i).Value() == platform::forms::vbChecked)
            result.push_back(i);
    }
    return result;
}

IntArray PickerTest::entries(IntArray values)
{
    values.insert(values.begin(), 0);
    return values;
}

IntArray PickerTest::range(int first, int last)
{
    IntArray values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

IntArray PickerTest::joined(IntArray first, const IntArray& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TextArray PickerTest::codes(const QString& fields)
{
    TextArray result { QString() };
    // Splitting an empty string yields one empty field, which would become a code of three spaces.
    if (fields.isEmpty())
        return result;
    // "1,012" gives an empty element 0, then "1  " and "012". Padding never shortens a longer
    // field.
    for (const QString& field : fields.split(u','))
        result.push_back(field.leftJustified(3, u' '));
    return result;
}

IntArray& PickerTest::values(int kind) const
{
    TestState& s = testState();
    return kind == kTopics ? s.giSelTopics : kind == kProcess ? s.giSelProcess : s.giSelNeeds;
}

TextArray& PickerTest::codesOf(int kind) const
{
    TestState& s = testState();
    return kind == kTopics ? s.gsSelTopicCodes
        : kind == kProcess ? s.gsSelProcessCodes
                           : s.gsSelNeedsCodes;
}

int PickerTest::matching(int kind, const TextArray& codes) const
{
    int count = 0;
    for (const FixtureQuestion& q : bank_) {
        if (testState().gbAlternateOnly && !q.alternate)
            continue;
        // A topic code is the first three characters of the key, so "001001" belongs to "001".
        const QString code = kind == kTopics ? q.key.left(3) : q.needs;
        // The search skips the unused element 0, so the list must hold at least that element. A
        // question adds one at most, even if its code is listed twice.
        count += std::find(codes.begin() + 1, codes.end(), code) != codes.end();
    }
    return count;
}

void PickerTest::expectOtherKindsUntouched(int kind) const
{
    const TestState& s = testState();
    if (kind != kTopics) {
        EXPECT_EQ(s.giSelTopics, before_.giSelTopics);
        EXPECT_EQ(s.gsSelTopicCodes, before_.gsSelTopicCodes);
    }
    if (kind != kProcess) {
        EXPECT_EQ(s.giSelProcess, before_.giSelProcess);
        EXPECT_EQ(s.gsSelProcessCodes, before_.gsSelProcessCodes);
    }
    if (kind != kNeeds) {
        EXPECT_EQ(s.giSelNeeds, before_.giSelNeeds);
        EXPECT_EQ(s.gsSelNeedsCodes, before_.gsSelNeedsCodes);
    }
}
