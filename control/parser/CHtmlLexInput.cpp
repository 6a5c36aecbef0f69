#include "control/parser/CHtmlLexInput.h"

#include "control/parser/HtmlSymbols.h"
#include "platform/base/IByteReader.h"

namespace marvik {

namespace {

// The HTML lexer never scans a lexeme longer than HtmlMaxScanLength, so a buffer one step larger
// always holds it; only a lexer without that bound can ask for more.
constexpr std::size_t MaxBufferSize = HtmlMaxScanLength + CHtmlLexInput::GrowStep;

} // namespace

CHtmlLexInput::CHtmlLexInput(platform::base::IByteReader* reader)
    : SSLexInput(2, BufferSize, GrowStep)
    , reader(reader)
{
}

std::size_t CHtmlLexInput::nextBuffer()
{
    if (atEnd)
        return 0;
    compact();
    if (dataEnd() == bufferSize()) {
        if (bufferSize() + GrowStep > MaxBufferSize || !grow())
            errors_.raise(ssmsg::lexemeTooLong, long(bufferSize()));
    }
    const std::size_t count = reader->Read(buffer() + dataEnd(), bufferSize() - dataEnd());
    atEnd = count == 0;
    return count;
}

} // namespace marvik
