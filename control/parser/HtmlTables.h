#pragma once

#include <cstdint>
#include <span>

namespace marvik {

// The HTML lexer and parse tables, generated at build time from the HTML description and
// compiled into this library.
constexpr const char* HtmlTableType = "PARSER_TABLES";
constexpr int HtmlLexerTableId = 334;
constexpr int HtmlParseTableId = 335;

std::span<const std::uint8_t> htmlLexerTableBytes();
std::span<const std::uint8_t> htmlParseTableBytes();

// Adds both tables to the resource registry under their ids; calling it again changes nothing.
void registerHtmlTables();

} // namespace marvik
