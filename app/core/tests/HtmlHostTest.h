#pragma once

#include "app/core/tests/frmHtmlHost.h"
#include "testsupport/FakeControl.h"
#include "testsupport/FormsTest.h"

#include <filesystem>
#include <string>
#include <vector>

// Tests of the HTML control's façade and page display: the fake control registered in its place,
// forms offscreen, and a program folder of the test's own.
class HtmlHostTest : public testsupport::FormsTest {
protected:
    using Lines = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return folder_; }
    // Shows the host form; the fake must be live, so that a broken registration fails here.
    frmHtmlHost& showHost();
    // The host form unloaded and destroyed.
    void closeHost(frmHtmlHost& form);

    static Lines takeLog(frmHtmlHost& form);
    static Lines takeLookups(frmHtmlHost& form);
    static testsupport::fake::IFakeControlScript& script(frmHtmlHost& form);

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };

private:
    std::filesystem::path folder_;
};
