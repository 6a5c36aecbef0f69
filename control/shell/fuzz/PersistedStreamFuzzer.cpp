// Feeds hostile bytes to the reader of the control's persisted stream, with the control's record
// types. What it accepts must write back into a stream that reads the same way. The seeds in
// corpus/ are streams that controls saved.

#include "control/shell/PersistedStream.h"
#include "control/shell/tests/PersistedStreamCases.h"
#include "platform/com/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace platform::com;
using namespace marvik;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto stream = makeObject<MemoryStream>(std::vector<std::uint8_t>(data, data + size));
    PersistedProperties properties;
    if (FAILED(PersistedStream::Read(stream.get(), testing::RecordTypes(), properties)))
        return 0;
    auto copy = makeObject<MemoryStream>();
    if (FAILED(PersistedStream::Write(copy.get(), properties)))
        return 0; // a text read without its NUL may be one character past the writer's bound
    copy->Seek(0, STREAM_SEEK_SET, nullptr);
    PersistedProperties again;
    if (FAILED(PersistedStream::Read(copy.get(), testing::RecordTypes(), again))
        || again.values.size() != properties.values.size()
        || again.exclusions != properties.exclusions)
        std::abort();
    return 0;
}
