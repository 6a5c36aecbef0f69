// Time to build a test from a question bank of 4,000 questions: a 265-question test of every
// question, and a 75-question pretest with its category quotas. Each build includes its queries.
#include "app/core/Databases.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/testing/TestDatabaseBuilder.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace velmora;
using platform::dao::Value;
using platform::dao::testing::TableRows;

namespace {

constexpr int kQuestions = 4000;

// Both tables are filled in one pass and share their keys, so each question has exactly one row of
// needs.
void makeBank(const std::filesystem::path& folder)
{
    const char* codes[] = { "Man", "Saf", "Gro", "Pre", "Cop", "Psy", "Bas", "Pha", "Red", "Phy" };
    TableRows questions { "v1questions", { "key", "CorrectText" }, {} };
    TableRows needs { "v1needs", { "key", "needs", "expr1" }, {} };
    for (int i = 0; i < kQuestions; ++i) {
        char key[8];
        // The pair (i % 29, i / 29) is different for each i, which the primary keys rely on. The
        // last, i = 3999, gives 26 + 1 and 137, so "027137": six characters and the terminator fit
        // the buffer.
        std::snprintf(key, sizeof key, "%03d%03d", i % 29 + 1, i / 29);
        // About one question in eight is an alternate item.
        questions.rows.push_back({ key, i % 8 == 3 ? Value() : Value("A.") });
        // Each code gets 400 questions. Since i % 8 == 3 makes i odd, the 500 null answers fall on
        // the five codes at odd positions, 100 each.
        needs.rows.push_back({ key, "category", codes[i % 10] });
    }
    platform::dao::testing::TestDatabaseBuilder builder(folder.string());
    builder.build("pravo5281.mdb",
        "CREATE TABLE v1questions (key TEXT PRIMARY KEY, CorrectText TEXT);"
        "CREATE TABLE v1needs (key TEXT PRIMARY KEY, needs TEXT, expr1 TEXT);",
        { questions, needs });
    builder.build(
        "prvoTest.mdb", "CREATE TABLE BookmarkInfo (BookmarkTestID INTEGER PRIMARY KEY);");
}

// The mode goes to BuildTest through the shared test state, so it is set before the timed loop. A
// result other than 1 marks the benchmark as failed.
void build(benchmark::State& state, int mode, int numQuestions)
{
    testState().giTestMode = mode;
    for (auto _ : state) {
        if (BuildTest(3, numQuestions, false) != 1)
            state.SkipWithError("the build failed");
    }
}

void BM_Test265(benchmark::State& state)
{
    build(state, kTest, 265);
}

void BM_Pretest(benchmark::State& state)
{
    build(state, kPretest, 75);
}

BENCHMARK(BM_Test265)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pretest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the QApplication is constructed, so this has to come
    // first; it lets the bench run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The process id keeps runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path()
        / ("velmora_builder_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    makeBank(folder);
    platform::base::setProgramFolder(folder);
    if (!OpenDatabases())
        return 1;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The databases are closed before their files are removed.
    CloseDatabases();
    std::filesystem::remove_all(folder);
    return 0;
}
