# Generates the HTML lexer and parse tables from HtmlDescription.txt with the table generator at
# build time, and compiles them into the parser library, which registers them as the resources
# "PARSER_TABLES" 334 and 335. Included by control/parser/CMakeLists.txt after its library.
set(html_tables_dir ${CMAKE_BINARY_DIR}/generated/control/parser)
set(html_description ${CMAKE_SOURCE_DIR}/control/resources/HtmlDescription.txt)
add_custom_command(
  OUTPUT ${html_tables_dir}/HtmlTables.cpp ${html_tables_dir}/HtmlSymbols.h
         ${html_tables_dir}/HtmlLexerTable.bin ${html_tables_dir}/HtmlParseTable.bin
  COMMAND tablegen ${html_description} ${html_tables_dir}
  DEPENDS tablegen ${html_description}
  COMMENT "Generating the HTML lexer and parse tables"
  VERBATIM)
target_sources(marvik_parser PRIVATE ${html_tables_dir}/HtmlTables.cpp ${html_tables_dir}/HtmlSymbols.h)
