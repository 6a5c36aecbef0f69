/*
 * Gives each test a fake control, a program folder of its own and a host form, and puts the
 * program-wide settings back afterwards. The helpers reach the fake through the object held by the
 * form's control, so they need a form whose control is live.
 */
#include "app/core/tests/HtmlHostTest.h"

#include "app/core/modLibrary.h"
#include "platform/base/ProgramFolder.h"
#include "platform/forms/Forms.h"

#include <cstdlib>

using namespace platform::forms;

void HtmlHostTest::SetUp()
{
    FormsTest::SetUp();
    ASSERT_EQ(registration.result(), platform::com::S_OK);
    frmHtmlHost::reset();
    std::string pattern = (std::filesystem::temp_directory_path() / "program.XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the folder's name is known only after
    // this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    platform::base::setProgramFolder(folder_);
}

void HtmlHostTest::TearDown()
{
    FormsTest::TearDown();
    frmHtmlHost::reset();
    // An empty value drops any time limit a test has set, so it does not carry over.
    velmora::SetPageLoadTimeLimit({});
    platform::base::setProgramFolder({});
    std::filesystem::remove_all(folder_);
}

frmHtmlHost& HtmlHostTest::showHost()
{
    ShowForm<frmHtmlHost>();
    frmHtmlHost& form = *LoadedForm<frmHtmlHost>();
    EXPECT_TRUE(form.QuillonPro1.Live()) << form.QuillonPro1.PanelText().toStdString();
    return form;
}

void HtmlHostTest::closeHost(frmHtmlHost& form)
{
    form.Unload();
    // Unloading alone does not destroy the form; after this the reference passed in must not be
    // used.
    destroyUnloaded();
}

HtmlHostTest::Lines HtmlHostTest::takeLog(frmHtmlHost& form)
{
    return testsupport::takeFakeLog(form.QuillonPro1.Object());
}

HtmlHostTest::Lines HtmlHostTest::takeLookups(frmHtmlHost& form)
{
    return testsupport::takeFakeNameLookups(form.QuillonPro1.Object());
}

testsupport::fake::IFakeControlScript& HtmlHostTest::script(frmHtmlHost& form)
{
    return *testsupport::fakeScript(form.QuillonPro1.Object());
}
