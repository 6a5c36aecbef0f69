#include "control/parser/SSLexMatch.h"

#include "control/parser/SSMemory.h"

#include <cstring>
#include <new>

namespace marvik {

SSLexMatch* SSLexMatch::create(
    std::int32_t token, std::string_view text, bool eightBit, long line, long column)
{
    void* block = ssAllocate(sizeof(SSLexMatch) + text.size() + 2);
    auto* match = new (block) SSLexMatch(token, text.size(), eightBit, line, column);
    auto* place = reinterpret_cast<char*>(match + 1);
    if (!text.empty())
        std::memcpy(place, text.data(), text.size());
    place[text.size()] = '\0';
    place[text.size() + 1] = '\0';
    match->release(false);
    return match;
}

void SSLexMatch::deleteThis()
{
    this->~SSLexMatch();
    ssFree(this);
}

} // namespace marvik
