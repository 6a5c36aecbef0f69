/*
 * Gives each lexeme too long for a pooled block its own allocation, with two bytes for the
 * terminator, and frees it through ssFree().
 */
#include "control/parser/SSLexMatch.h"

#include "control/parser/SSMemory.h"

namespace marvik {

SSLexMatch* SSLexMatch::createLong(
    std::int32_t token, std::string_view text, bool eightBit, long line, long column)
{
    return place(
        ssAllocate(sizeof(SSLexMatch) + text.size() + 2), token, text, eightBit, line, column);
}

void SSLexMatch::deleteLong()
{
    this->SSLexMatch::~SSLexMatch();
    ssFree(this);
}

} // namespace marvik
