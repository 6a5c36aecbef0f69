#pragma once

#include "app/core/TestDraw.h"

// The test builder: selects the questions of the current content selection, counts them for the
// question-count form, or draws a test of them into the test state.
namespace velmora {

// With countOnly, the number of questions matching the selection (throws when the query failed).
// Otherwise builds a test of numQuestions questions into the test state and returns 1, or returns
// 0 without touching the test when the test cannot be built (shown to the user) or a build is
// already running.
int BuildTest(int contentType, int numQuestions, bool countOnly);

// Sets giTestContentType and counts the selection; -1 when counting failed.
int PrepareTest(int contentType);

// Replaces the builder's random source (tests); an empty one restores the clock-seeded source.
void SetBuilderRandomSource(RandomSource random);

} // namespace velmora
