// Makes one keyed database file from SQL script files, run in order as one script:
//     samplebank <database file> <password> <script.sql>...
// The file is made beside its final name and renamed into place, so an interrupted build never
// leaves a half-filled database behind; an existing file is replaced.

#include "platform/dao/DaoError.h"
#include "platform/dao/Database.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

bool appendFile(const char* path, std::string& script)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    script += text.str();
    script += "\n";
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: samplebank <database file> <password> <script.sql>...\n");
        return 2;
    }
    const fs::path target = argv[1];
    const std::string connect = std::string("MS Access;PWD=") + argv[2];

    std::string script;
    for (int i = 3; i < argc; ++i) {
        if (!appendFile(argv[i], script)) {
            std::fprintf(stderr, "samplebank: cannot read %s\n", argv[i]);
            return 1;
        }
    }

    const fs::path partial = target.string() + ".partial";
    std::error_code ec;
    fs::remove(partial, ec);
    try {
        platform::dao::Database::Create(partial.string(), connect, script).Close();
    } catch (const platform::dao::DaoError& error) {
        std::fprintf(
            stderr, "samplebank: %s: %s\n", target.string().c_str(), error.message().c_str());
        return 1;
    }
    fs::rename(partial, target, ec);
    if (ec) {
        std::fprintf(stderr, "samplebank: cannot replace %s: %s\n", target.string().c_str(),
            ec.message().c_str());
        fs::remove(partial, ec);
        return 1;
    }
    return 0;
}
