#pragma once

#include "platform/base/IByteReader.h"

namespace marvik {

class CHtmlParser;

// A page's bytes on their way to the parse: before each read, which may wait for the source, the
// parser lets the window thread into the document it builds. The parser is set once it exists (it
// is built over the lexer input that reads from here); neither is owned.
class CHtmlParseReader : public platform::base::IByteReader {
public:
    explicit CHtmlParseReader(platform::base::IByteReader& source)
        : source(source)
    {
    }

    void SetParser(CHtmlParser* parser) { this->parser = parser; }
    std::size_t Read(void* buffer, std::size_t count) override;

private:
    platform::base::IByteReader& source;
    CHtmlParser* parser = nullptr;
};

} // namespace marvik
