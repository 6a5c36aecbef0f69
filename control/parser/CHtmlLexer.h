#pragma once

#include "control/parser/SSLex.h"

#include <memory>

namespace marvik {

// The lexer over a page: the HTML lexer table with the HTML longest scan, and characters that no
// expression list matches dropped without a word, so any bytes scan to the end.
class CHtmlLexer : public SSLex {
public:
    // The input is not owned; the table is the shared HTML lexer table.
    CHtmlLexer(SSLexInput* input, std::shared_ptr<const SSLexDfaTable> table);

protected:
    void reportInvalidToken(SSLexInput&) override { }
};

} // namespace marvik
