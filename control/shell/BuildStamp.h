#pragma once

namespace marvik {

// When this build was made, as the compiler puts it: "Jan 28 2001" (a day below 10 padded with a
// blank) and "14:39:02".
const char* BuildDate();
const char* BuildTime();

} // namespace marvik
