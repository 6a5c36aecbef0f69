#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/net/CUrlSource.h"

#include <cstdint>
#include <string>

namespace marvik::test {

// The owner of the sources under test; memory, resource and file sources ask nothing of it.
class FixedPageHost : public CPageHost { };

// Everything the source delivers from now on, read in pieces of the given size.
inline std::string ReadAll(CUrlSource& source, std::size_t piece = 4096)
{
    std::string bytes;
    std::string block(piece, '\0');
    for (;;) {
        const std::size_t n = source.Read(block.data(), block.size());
        if (n == 0)
            return bytes;
        bytes.append(block, 0, n);
    }
}

// The content the source holds, read under its lock.
inline std::string ContentOf(CUrlSource& source)
{
    const CUrlSource::ContentLock content = source.LockContent();
    if (!content)
        return {};
    std::string bytes(content->GetLength(), '\0');
    content->Seek(0);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const std::size_t n = content->Read(bytes.data() + got, bytes.size() - got);
        if (n == 0)
            break;
        got += n;
    }
    bytes.resize(got);
    return bytes;
}

// Bytes that do not repeat with any small period, so that a piece out of place shows.
inline std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

} // namespace marvik::test
