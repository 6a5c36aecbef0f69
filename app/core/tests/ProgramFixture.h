#pragma once

#include "app/core/tests/BankFixture.h"
#include "testsupport/FormsTest.h"

#include <QRgb>
#include <filesystem>

// A test of the program's forms offscreen, with a program folder of its own holding a fixture bank
// and the logo, the scripted presenter and a fresh test state.
class ProgramTest : public testsupport::FormsTest {
protected:
    static constexpr QRgb kLogoColour = 0xff2050c0;
    static constexpr int kLogoWidth = 120;
    static constexpr int kLogoHeight = 80;

    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& folder() const { return folder_; }
    // Writes (or rewrites) the databases the program opens at start; a user schema given replaces
    // the usual one.
    void writeBank(const std::vector<FixtureQuestion>& questions, const MoreTables& more = {},
        const char* userSchema = nullptr);

private:
    std::filesystem::path folder_;
};
