#pragma once

#include "app/core/tests/ProgramFixture.h"
#include "testsupport/FakeControl.h"

#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Tests of the glossary forms offscreen: a program folder with a "data" folder, a question bank
// whose glossary holds the rows given, and the fake HTML control in place of the control.
class GlossaryFormTest : public ProgramTest {
protected:
    using Row = std::pair<QString, QString>; // term, definition
    using Lines = std::vector<std::string>;

    void SetUp() override;
    void TearDown() override;

    // Writes the bank with these glossary rows and opens it.
    void openGlossary(const std::vector<Row>& rows);
    // Removes the glossary table from the bank and opens it again.
    void dropGlossary();

    // Lets events run until done() or a few seconds have passed.
    static bool waitFor(const std::function<bool()>& done);

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };
};

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& path);
// The calls of a log whose line begins with one of the members named.
std::vector<std::string> callsOf(
    const std::vector<std::string>& log, const std::vector<std::string>& members);
