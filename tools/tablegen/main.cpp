// tablegen <description> <output folder>
// Makes the HTML lexer and parse tables from the description: HtmlLexerTable.bin,
// HtmlParseTable.bin, the symbol header HtmlSymbols.h and HtmlTables.cpp, which compiles the
// tables in. Any problem, above all a grammar conflict, is reported and fails the build.
#include "tools/tablegen/TableGenerator.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tablegen <description> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "tablegen: cannot open " << argv[1] << "\n";
        return 1;
    }
    const auto out = marvik::tablegen::TableGenerator::run(in);
    for (const auto& problem : out.problems)
        std::cerr << argv[1] << ": " << problem << "\n";
    if (!out.problems.empty())
        return 1;
    const std::filesystem::path folder = argv[2];
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!writeFile(folder / "HtmlLexerTable.bin", out.lexerTable)
        || !writeFile(folder / "HtmlParseTable.bin", out.parseTable)
        || !writeFile(folder / "HtmlSymbols.h", out.header)
        || !writeFile(folder / "HtmlTables.cpp", out.source)) {
        std::cerr << "tablegen: cannot write into " << folder << "\n";
        return 1;
    }
    std::cout << "tablegen: " << out.summary << "\n";
    return 0;
}
