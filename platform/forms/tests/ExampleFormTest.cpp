/*
 * Walks one frmExample form from loading through clicks and typing to a refused and then a
 * completed close, checking the state its handlers leave after each stage.
 */
#include "platform/forms/Forms.h"
#include "platform/forms/tests/frmExample.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <gtest/gtest.h>

namespace example {
namespace {

namespace driver = testsupport::driver;

class ExampleFormTest : public testsupport::FormsTest { };

TEST_F(ExampleFormTest, TheFormRunsItsHandlersAsTheUserWorksIt)
{
    // This static outlives the form, so a value from an earlier loading could otherwise satisfy
    // the check for "next" below.
    frmExample::msLastFocus.clear();
    ShowForm<frmExample>();
    frmExample& form = *LoadedForm<frmExample>();
    EXPECT_EQ(form.ticked, 1) << "the box ticked in Form_Load raised its Click";
    EXPECT_EQ(form.mode, 0);
    EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
    EXPECT_EQ(frmExample::msLastFocus, "next");
    EXPECT_TRUE(form.cmdNext.Selected());

    driver::click(form.optMode(2));
    EXPECT_EQ(form.mode, 2);
    driver::click(form.chkTopic(0));
    EXPECT_EQ(form.ticked, 2);
    form.txtCount.SetFocus();
    for (Qt::Key key : { Qt::Key_1, Qt::Key_X, Qt::Key_2 })
        driver::pressKey(form, &form.txtCount, key);
    EXPECT_EQ(form.txtCount.Text(), "12");
    driver::click(form.cmdNext);
    EXPECT_TRUE(form.nextClicked);

    // The close box asks first.
    presenter.answer(vbNo);
    form.close();
    EXPECT_NE(LoadedForm<frmExample>(), nullptr);
    // Unloads the form, so the checks from here on go through LoadedForm and the static, not
    // through the form reference.
    driver::click(form.cmdExit);
    EXPECT_EQ(LoadedForm<frmExample>(), nullptr);
    EXPECT_EQ(frmExample::msLastFocus, "next") << "kept for the next loading";
}

} // namespace
} // namespace example
