#pragma once

#include "platform/dao/testing/TestDatabaseBuilder.h"
#include "testsupport/ScriptedPresenter.h"
#include "testsupport/TempDir.h"

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

// One question of a fixture bank.
struct FixtureQuestion {
    QString key;
    bool alternate = false;
    QString needs; // client-needs code, "" for none
    QString process; // process-step code, "" for none
};

// Rows for further tables of the question database (chapters, option texts, glossary), or further
// rows of its questions.
using MoreTables = std::vector<platform::dao::testing::TableRows>;

// A test with a program folder of its own holding a fixture question bank and an empty user
// database, a scripted presenter (a box nobody answered fails the test) and a fresh test state.
class BankTest : public testsupport::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes both databases into the program folder (without opening them); a user schema given
    // replaces the usual one.
    void writeDatabases(
        const std::vector<FixtureQuestion>& questions, const char* userSchema = nullptr);
    // Writes them and opens them as the program does; fails the test when that fails.
    void openBank(const std::vector<FixtureQuestion>& questions, const char* userSchema = nullptr);

    testsupport::ScriptedPresenter presenter;
};

// Writes the question database and the user database of a bank into folder, both made from the
// program's own schema scripts (data/sql); a user schema given replaces the usual one.
void writeBank(const std::filesystem::path& folder, const std::vector<FixtureQuestion>& questions,
    const char* userSchema = nullptr, const MoreTables& more = {});

// The program's user schema followed by further statements: the rules or triggers by which a test
// makes the user database refuse something.
std::string userSchemaWith(const std::string& statements);

// perCategory questions of each of the ten client-needs categories, every fourth an alternate
// item, the category's number as chapter; plus unlisted questions of no category (chapter 29).
std::vector<FixtureQuestion> pretestBank(int perCategory, int unlisted = 0);
