#include "control/parser/SSLexMatch.h"

#include "control/parser/SSBlockPool.h"
#include "control/parser/SSMemory.h"

#include <cstring>
#include <new>

namespace marvik {

namespace {

// Most lexemes are short: their blocks all have room for this much text and are reused.
constexpr std::size_t shortText = 48;
constexpr std::size_t shortBlock = sizeof(SSLexMatch) + shortText;

} // namespace

SSLexMatch* SSLexMatch::create(
    std::int32_t token, std::string_view text, bool eightBit, long line, long column)
{
    bool isShort = text.size() + 2 <= shortText;
    void* block = isShort ? SSBlockPool::takeLocal<shortBlock>()
                          : ssAllocate(sizeof(SSLexMatch) + text.size() + 2);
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
    bool isShort = length_ + 2 <= shortText;
    // Only create() makes lexemes, never of a subclass.
    this->SSLexMatch::~SSLexMatch();
    if (isShort)
        SSBlockPool::giveLocal<shortBlock>(this);
    else
        ssFree(this);
}

} // namespace marvik
