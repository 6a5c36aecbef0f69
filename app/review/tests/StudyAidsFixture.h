#pragma once

#include "app/core/tests/ProgramFixture.h"
#include "testsupport/FakeControl.h"

#include <QString>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
class frmStudyAids;
}

// Tests of the study-aids form offscreen: a program folder whose question bank holds the study
// aids given, one topic group of three questions for the results form, and the fake HTML control.
class StudyAidsFormTest : public ProgramTest {
public:
    using Row = std::pair<QString, QString>;
    using Lines = std::vector<std::string>;

protected:
    void SetUp() override;
    // Removes the page, which the temporary folder of the test process keeps.
    void TearDown() override;

    // Writes the bank with these rows of Contents (title, key) and StudyAids (key, text), in this
    // order, and opens it.
    void openBank(const std::vector<Row>& contents, const std::vector<Row>& studyAids);
    // The bank of kContents and kStudyAids.
    void openSampleBank() { openBank(kContents, kStudyAids); }

    // The score of the last test and its weak groups, as the results report leaves them.
    static void scored(int correct, int questions, const std::vector<QString>& weak);
    // A finished test of the bank's three questions, the first `correct` answered correctly.
    static void finishTest(int correct);

    // Shows the form for the complete or the custom list: it loads, shows its page and activates.
    velmora::frmStudyAids& show(bool showAll);
    static Lines takeLog(velmora::frmStudyAids& form);
    static platform::com::ComPtr<testsupport::fake::IFakeControlScript> script(
        velmora::frmStudyAids& form);

    // "studyaids.htm" in the temporary folder, and its URL.
    static std::filesystem::path pagePath();
    static std::string pageUrl();

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };

    // The categories are listed in an order of their own, not by title: the complete list follows
    // it. One title holds an apostrophe, one has two keys, one a key without entries, one row
    // repeats, and one key is no category's ("N001").
    static const std::vector<Row> kContents;
    // One entry repeats under a category key (listed once) and one under "N001" (listed twice);
    // "X001" belongs to nothing.
    static const std::vector<Row> kStudyAids;
    // The complete list of that bank, its sections, and its general sections alone.
    static const QString kCompleteList;
    static const QString kFundamentals;
    static const QString kPediatric;
    static const QString kWomensHealth;
    static const QString kGeneralSections;
};
