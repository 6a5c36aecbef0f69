/*
 * Turns a message and its parameters into a thrown SSException. The overloads with parameters
 * format the text into a local buffer and fill the record's parameter slots; store then files a
 * pooled copy as the slot's last error before throwing the record itself.
 */
#include "control/parser/SSErrorSlot.h"

#include "control/parser/SSException.h"
#include "control/parser/SSExceptionOutOfStorage.h"
#include "control/parser/SSExceptionPool.h"

#include <cstdio>
#include <new>
#include <utility>

namespace marvik {

SSErrorSlot::~SSErrorSlot()
{
    SSExceptionPool::release(last_);
}

void SSErrorSlot::store(SSException& record)
{
    // The new copy is taken before the old one is released: if the pool throws for lack of memory,
    // last_ still points to a valid record.
    SSException* kept = SSExceptionPool::acquire(record);
    SSExceptionPool::release(last_);
    last_ = kept;
    // Moving never allocates, so the throw itself cannot fail.
    throw std::move(record);
}

void SSErrorSlot::raise(const SSMessage& message)
{
    SSException record(message.id, message.format);
    store(record);
}

void SSErrorSlot::raise(const SSMessage& message, long number)
{
    char text[SSException::maxText + 1];
    std::snprintf(text, sizeof text, message.format, number);
    SSException record(message.id, text);
    record.setNumber(0, number);
    store(record);
}

void SSErrorSlot::raise(const SSMessage& message, const char* string)
{
    char text[SSException::maxText + 1];
    std::snprintf(text, sizeof text, message.format, string ? string : "");
    SSException record(message.id, text);
    try {
        record.setString(0, string);
    } catch (const std::bad_alloc&) {
        // Callers see the runtime's own exception type; store is not reached, so the slot keeps
        // its previous error.
        throw SSExceptionOutOfStorage();
    }
    store(record);
}

void SSErrorSlot::raise(const SSMessage& message, long first, long second, const char* string)
{
    char text[SSException::maxText + 1];
    std::snprintf(text, sizeof text, message.format, first, second, string ? string : "");
    SSException record(message.id, text);
    record.setNumber(0, first);
    record.setNumber(1, second);
    try {
        record.setString(2, string);
    } catch (const std::bad_alloc&) {
        throw SSExceptionOutOfStorage();
    }
    store(record);
}

} // namespace marvik
