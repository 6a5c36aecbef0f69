/*
 * Reads straight from the source until a parser is set, then ends that parser's document hold
 * first.
 */
#include "control/parser/CHtmlParseReader.h"

#include "control/parser/CHtmlParser.h"

namespace marvik {

std::size_t CHtmlParseReader::Read(void* buffer, std::size_t count)
{
    if (parser)
        parser->ReleaseDocument();
    return source.Read(buffer, count);
}

} // namespace marvik
