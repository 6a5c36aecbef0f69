#pragma once

#include "control/parser/SSLexInput.h"

#include <cstddef>

namespace platform::base {
class IByteReader;
}

namespace marvik {

// The bytes of a page for the HTML lexer, 8-bit characters read through the page's source. The
// buffer starts at 2048 bytes and grows by 2048 while one lexeme fills it, up to one step beyond
// the HTML lexer's longest scan; a lexeme that needs more raises "SSLex0103e: Lexeme too long".
class CHtmlLexInput : public SSLexInput {
public:
    static constexpr std::size_t BufferSize = 2048;
    static constexpr std::size_t GrowStep = 2048;

    // The reader is not owned and must outlive the input.
    explicit CHtmlLexInput(platform::base::IByteReader* reader);

protected:
    std::size_t nextBuffer() override;

private:
    platform::base::IByteReader* reader;
    bool atEnd = false;
};

} // namespace marvik
