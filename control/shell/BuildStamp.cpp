// Alone in its file: the only source that changes with every build.
#include "control/shell/BuildStamp.h"

namespace marvik {

const char* BuildDate()
{
    return __DATE__;
}

const char* BuildTime()
{
    return __TIME__;
}

} // namespace marvik
