// Table loading against arbitrary bytes: the first byte chooses the lexer table set (even) or the
// parse table (odd); whatever loads is run over a small fixed input to its end.
#include "control/parser/SSException.h"
#include "control/parser/SSLex.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLexStringInput.h"
#include "control/parser/SSYacc.h"
#include "control/parser/SSYaccStackEntry.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace marvik;

namespace {

class QuietLex : public SSLex {
public:
    using SSLex::SSLex;

protected:
    void reportInvalidToken(SSLexInput&) override { }
};

class FixedParser : public SSYacc {
public:
    using SSYacc::SSYacc;

protected:
    // Replaces the lexer as the source of lexemes, which is why runParser() can pass a null one.
    // After the twelve tokens it returns an empty pointer on every call.
    SSRefPtr<SSLexMatch> nextLexeme() override
    {
        static const std::int32_t tokens[] = { 1, 3, 1, 1, 3, 3, 1, 2, 4, 1, 2, 1 };
        if (next_ == std::size(tokens))
            return {};
        std::int32_t token = tokens[next_++];
        return SSRefPtr<SSLexMatch>(SSLexMatch::create(token, "t", true, 0, long(next_)));
    }
    SSYaccStackEntry* reduce(std::uint32_t, std::uint32_t length) override
    {
        // Touches the deepest symbol of the right-hand side, which raises if the table reduces
        // more than the stack holds. An empty production is skipped, since length - 1 would wrap.
        if (length > 0)
            elementFromTop(length - 1);
        return newStackEntry();
    }

private:
    std::size_t next_ = 0;
};

void runLexer(std::span<const std::uint8_t> bytes)
{
    auto table = SSLexDfaTable::fromBytes(bytes);
    SSLexStringInput input("ab<cd e>f\n@g ==x \"q\" //c\n", 0, 4, 4);
    QuietLex lex(&input, table, 64);
    while (lex.nextToken()) { }
}

void runParser(std::span<const std::uint8_t> bytes)
{
    FixedParser parser(nullptr, SSYaccParseTable::fromBytes(bytes));
    parser.parse();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Without a first byte there is no choice to make, and size - 1 would wrap.
    if (size == 0)
        return 0;
    std::span<const std::uint8_t> table(data + 1, size - 1);
    // A rejected table or a failed parse may end in an SSException, which is a normal outcome;
    // anything else thrown escapes and stops the run.
    try {
        if (data[0] % 2 == 0)
            runLexer(table);
        else
            runParser(table);
    } catch (const SSException&) {
    }
    return 0;
}
