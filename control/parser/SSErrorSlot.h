#pragma once

#include "control/parser/SSMessage.h"

namespace marvik {

class SSException;

// The error slot of an engine object (lexer, parser, stack, table loader) and its raise
// operations. Raising formats the message, keeps a record of it in the slot (the record of the
// previous error goes back to the pool) and throws a copy as SSException. A successful operation
// never clears the slot.
class SSErrorSlot {
public:
    SSErrorSlot() = default;
    SSErrorSlot(const SSErrorSlot&) = delete;
    SSErrorSlot& operator=(const SSErrorSlot&) = delete;
    ~SSErrorSlot();

    // The last error raised through this slot, or null.
    const SSException* last() const { return last_; }

    [[noreturn]] void raise(const SSMessage& message);
    [[noreturn]] void raise(const SSMessage& message, long number);
    [[noreturn]] void raise(const SSMessage& message, const char* text);
    [[noreturn]] void raise(const SSMessage& message, long first, long second, const char* text);

private:
    [[noreturn]] void store(SSException& record);

    SSException* last_ = nullptr;
};

} // namespace marvik
