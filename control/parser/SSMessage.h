/*
 * Defines the runtime's errors as constants, so that a raise names its message instead of spelling
 * out id and text. The raising code passes the constant along with the values its format asks for:
 * a full stack passes none, a failed goto one long. Ids and the numbers inside the texts are
 * separate series, so neither can be worked out from the other.
 */
#pragma once

namespace marvik {

// One numbered runtime message: the id an SSException carries and its printf-style text.
struct SSMessage {
    int id;
    const char* format;
};

// Every message the lexer and parser runtime can raise.
namespace ssmsg {
inline constexpr SSMessage outOfStorage { -1, "SSException0001e: Out of storage" };
// %ld takes a long, so the caller converts its size_t buffer size first.
inline constexpr SSMessage lexemeTooLong { 3, "SSLex0103e: Lexeme too long, %ld" };
inline constexpr SSMessage lexInvalidTable { 4, "SSLex0104e: Invalid table, %s" };
inline constexpr SSMessage invalidToken { 5,
    "SSLex0105e: Invalid token, Line %ld, Offset %ld, %s" };
inline constexpr SSMessage invalidListIndex { 6, "SSLex0106e: Invalid expression list index, %ld" };
inline constexpr SSMessage lexTableMissing { 7, "SSLex0107e: Table or consumer missing, required" };
inline constexpr SSMessage stackFull { 8, "SSLifo0001e: Stack full" };
inline constexpr SSMessage noTop { 9, "SSLifo0002e: No top, stack empty" };
// popMany() also raises this when fewer items are held than asked for, so the stack need not be
// empty.
inline constexpr SSMessage popEmpty { 10, "SSLifo0004e: Cannot pop empty stack" };
inline constexpr SSMessage invalidIndex { 11, "SSLifo0003e: Invalid index" };
// Covers a load outside a table block, too many reductions between two shifts and a switch record
// whose target is out of range.
inline constexpr SSMessage parseInvalidTable { 13, "SSYacc0102e: Parse failed, invalid table" };
inline constexpr SSMessage readPastEof { 14, "SSYacc0103e: Attempted read past eof" };
inline constexpr SSMessage noValidToken { 16, "SSYacc0105e: Error token failed, no valid token" };
// Raised when recovery would have to discard the end-of-input lexeme.
inline constexpr SSMessage errorTokenEof { 17, "SSYacc0106e: Error token failed, eof" };
inline constexpr SSMessage invalidGoto { 18, "SSYacc0107e: Invalid goto on %ld" };
inline constexpr SSMessage tableMissing { 20, "SSYacc0109e: setTable missing, required" };
inline constexpr SSMessage lexMissing { 21, "SSYacc0110e: setLex missing, required" };
inline constexpr SSMessage yaccReadingTable { 22, "SSYacc0111e: Error reading table, %s" };
inline constexpr SSMessage setFull { 23, "SSSetArray0001e: Set full" };
inline constexpr SSMessage tableTooBig { 26, "SSYacc0112e: Table too big" };
inline constexpr SSMessage refBelowZero { 28, "SSRef0001e: Reference count less than zero" };
inline constexpr SSMessage lexResourceNotFound { 36, "SSLex0108e: Resource not found, %s" };
inline constexpr SSMessage yaccResourceNotFound { 37, "SSYacc0114e: Resource not found, %s" };
} // namespace ssmsg

} // namespace marvik
