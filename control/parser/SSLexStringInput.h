#pragma once

#include "control/parser/SSLexInput.h"

#include <string>
#include <string_view>

namespace marvik {

// An input over bytes held in memory, refilled like a stream: the unread tail is compacted to the
// buffer start, the buffer grows when one lexeme fills it, and "SSLex0103e: Lexeme too long"
// is raised when it cannot. Small buffers let tests drive every refill path.
class SSLexStringInput : public SSLexInput {
public:
    explicit SSLexStringInput(std::string_view bytes, int mode = 0, std::size_t bufferSize = 2048,
        std::size_t growStep = 2048);

protected:
    std::size_t nextBuffer() override;

private:
    std::string bytes_;
    std::size_t delivered_ = 0;
};

} // namespace marvik
