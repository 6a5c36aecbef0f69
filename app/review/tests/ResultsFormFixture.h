#pragma once

#include "app/core/tests/ProgramFixture.h"
#include "testsupport/FakeControl.h"

#include <QString>

namespace velmora {
class frmTestResults;
}

// Tests of the results form offscreen: a program folder whose question bank has the program's
// schema, six topic groups of eleven chapters (enough report for two printed pages), the
// client-needs categories and three questions, and the fake HTML control for the question form
// that the review buttons open.
class ResultsFormTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Question i of a test: its key (chapter 1 + (i - 1) % 3, so the bank holds questions 1 to 3).
    static QString key(int i);
    // The test state of a finished test in that mode: questions 1 to correct answered correctly,
    // the others incorrectly, each with a process step and a client-needs category of the bank.
    static void finishTest(int mode, int questions, int correct);

    // The form shown (loaded and activated once), or the one loaded now.
    velmora::frmTestResults& show();
    velmora::frmTestResults& loaded();

    // Makes print jobs write this file of the program folder; the empty text makes them go to the
    // system's printer again.
    void printTo(const QString& name);
    QString programFile(const QString& name) const;

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };
};

// The title of the group that questions 1 to 3 fall in, a plain (not bold) line of the report.
extern const QString kFirstGroup;
