/*
 * Fills an error record: text cut to a fixed buffer, and numbered parameters that hold a number or
 * a string.
 */
#include "control/parser/SSException.h"

#include <cstring>

namespace marvik {

SSException::SSException(int id, const char* text) noexcept
    : id_(id)
{
    std::strncpy(text_, text ? text : "", maxText);
    // strncpy writes no terminator when the text fills all maxText characters.
    text_[maxText] = '\0';
}

void SSException::setNumber(int slot, long value)
{
    Parameter& p = parameters_[slot];
    p.kind = Kind::Number;
    p.number = value;
    p.text.clear();
}

void SSException::setString(int slot, const char* value)
{
    Parameter& p = parameters_[slot];
    p.text = value ? value : "";
    p.kind = Kind::String;
    p.number = 0;
}

} // namespace marvik
