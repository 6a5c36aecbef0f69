#pragma once

namespace testsupport {

// Gives this test process a temporary folder of its own (TMPDIR, TEMP), removed when the process
// exits, a fixed time zone, and the offscreen platform for Qt unless one was chosen.
void prepareTestEnvironment();

} // namespace testsupport
