#pragma once

#include "app/core/TestState.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmSelectContent.h"
#include "app/core/tests/ProgramFixture.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

namespace velmora {
class ContentPicker;
}

// What the tests of the topic and client-needs pickers share: a fixture bank open, a Review
// chosen, a selection of every kind filled in (so that a test sees the kinds it does not pick
// untouched), and tables that run a picker from clicks to saved lists and back.
class PickerTest : public ProgramTest {
protected:
    using Boxes = platform::forms::ControlArray<platform::forms::CheckBox>;

    // Steps of a script: a box index clicked, or one of these buttons.
    static constexpr int kSelectAll = -1;
    static constexpr int kClearAll = -2;

    // A click (box or button), the boxes ticked after it, and Next.
    struct Step {
        int step;
        velmora::IntArray ticked;
        bool next;
    };

    // What a script of clicks and a button save, and the boxes ticked when the form opens again.
    struct SaveCase {
        const char* name;
        velmora::IntArray steps;
        bool previous;
        velmora::IntArray values;
        velmora::TextArray codes;
        velmora::IntArray reopened;
    };

    // The boxes ticked when the form opens with a saved selection of these values, and Next.
    struct RestoreCase {
        velmora::IntArray saved;
        velmora::IntArray ticked;
        bool next;
    };

    void SetUp() override;

    // Clicks as a user would, in order.
    static void perform(velmora::ContentPicker& form, Boxes& boxes, const velmora::IntArray& steps);
    // Clicks step by step on a picker that sets Next's Default flag, checking each step.
    static void runSteps(
        velmora::ContentPicker& form, Boxes& boxes, const std::vector<Step>& steps);
    // The boxes ticked, in ascending order.
    static velmora::IntArray ticked(const Boxes& boxes);
    // A selection list: element 0 unused, then the values given.
    static velmora::IntArray entries(velmora::IntArray values);
    static velmora::IntArray range(int first, int last);
    static velmora::IntArray joined(velmora::IntArray first, const velmora::IntArray& second);
    // The codes of a selection list from comma-separated fields, each made three characters.
    static velmora::TextArray codes(const QString& fields);

    // The selection lists of the picker's kind.
    velmora::IntArray& values(int kind) const;
    velmora::TextArray& codesOf(int kind) const;
    // The questions of the bank that the codes select: by chapter for the topics, by client-needs
    // code for the needs; only alternate items when the state asks for them.
    int matching(int kind, const velmora::TextArray& codes) const;
    // The lists of the kinds other than this one are still as SetUp filled them.
    void expectOtherKindsUntouched(int kind) const;

    template <class F>
    void runSaveCases(Boxes F::*boxes, int kind, const std::vector<SaveCase>& cases)
    {
        namespace driver = testsupport::driver;
        using platform::forms::LoadedForm;
        using platform::forms::ShowForm;
        using platform::forms::UnloadForm;
        for (const SaveCase& c : cases) {
            SCOPED_TRACE(c.name);
            values(kind) = { 0 };
            codesOf(kind) = { "" };
            ShowForm<F>();
            F& form = *LoadedForm<F>();
            perform(form, form.*boxes, c.steps);
            driver::click(c.previous ? form.cmdPrevious : form.cmdNext);

            EXPECT_EQ(LoadedForm<F>(), nullptr);
            EXPECT_EQ(values(kind), c.values);
            EXPECT_EQ(codesOf(kind), c.codes);
            if (c.previous) {
                EXPECT_NE(LoadedForm<velmora::frmSelectContent>(), nullptr);
                UnloadForm<velmora::frmSelectContent>();
            } else {
                EXPECT_NE(LoadedForm<velmora::frmNumQuest>(), nullptr);
                EXPECT_EQ(velmora::testState().giTestContentType, kind);
                EXPECT_EQ(velmora::testState().giNumAvailable, matching(kind, c.codes));
                UnloadForm<velmora::frmNumQuest>();
            }
            ShowForm<F>();
            EXPECT_EQ(ticked(LoadedForm<F>()->*boxes), c.reopened);
            EXPECT_EQ(LoadedForm<F>()->cmdNext.Enabled(), c.values.size() > 1);
            UnloadForm<F>();
        }
        expectOtherKindsUntouched(kind);
    }

    template <class F>
    void runRestoreCases(Boxes F::*boxes, int kind, const std::vector<RestoreCase>& cases)
    {
        using platform::forms::LoadedForm;
        using platform::forms::ShowForm;
        using platform::forms::UnloadForm;
        for (const RestoreCase& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.saved));
            values(kind) = entries(c.saved);
            codesOf(kind).assign(c.saved.size() + 1, QStringLiteral("   "));
            ShowForm<F>();
            EXPECT_EQ(ticked(LoadedForm<F>()->*boxes), c.ticked);
            EXPECT_EQ(LoadedForm<F>()->cmdNext.Enabled(), c.next);
            UnloadForm<F>();
        }
    }

private:
    std::vector<FixtureQuestion> bank_;
    velmora::TestState before_;
};
