/*
 * Finds the sample program folder through paths set by build macros, opens its two databases with
 * one shared connect string, and offers small readers for query results, files and page text.
 */
#include "data/tests/SampleFolder.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace sample {

using platform::dao::Database;

std::filesystem::path programDir()
{
    return SAMPLE_PROGRAM_DIR;
}
std::filesystem::path sourceDataDir()
{
    return SAMPLE_DATA_DIR;
}
std::string connect()
{
    return "MS Access;PWD=KORVASTEL";
}

Database openQuestions()
{
    return Database::Open((programDir() / "pravo5281.mdb").string(), connect());
}
Database openUser()
{
    return Database::Open((programDir() / "prvoTest.mdb").string(), connect());
}

std::vector<std::string> column(Database& db, const std::string& sql)
{
    std::vector<std::string> values;
    // The first field is read by position, so the statement's column order decides what is
    // returned.
    for (auto rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
        values.push_back(rs.Fields(0).text());
    return values;
}

long count(Database& db, const std::string& sql)
{
    return db.OpenRecordset(sql).RecordCount();
}

std::string quotedAfter(const std::string& text, std::size_t pos)
{
    // Both quotes must be present at or after pos.
    const auto open = text.find('"', pos);
    const auto close = text.find('"', open + 1);
    return text.substr(open + 1, close - open - 1);
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps line ends and code-page bytes as they are. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string upper(std::string text)
{
    // The cast to unsigned char matters, as toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace sample
