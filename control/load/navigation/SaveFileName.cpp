#include "control/load/navigation/SaveFileName.h"

#include "control/url/CUrl.h"

#include <sys/stat.h>

#include <cerrno>

namespace marvik {
namespace {

// Whether anything has the name: a file, a directory, a link even when it leads nowhere. A name
// the system cannot look up counts as taken too.
bool IsTaken(const std::string& directory, const std::string& name)
{
    std::string path = name;
    if (!directory.empty())
        path = directory + (directory.back() == '/' ? "" : "/") + name;
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

} // namespace

std::string FileNameFromUrl(std::string_view url)
{
    const std::string path = CUrl(url).path;
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string MakeSaveFileName(std::string_view url, bool makeUnique, std::string_view extension,
    const std::string& directory, int lastNumber)
{
    std::string name = FileNameFromUrl(url);
    if (name.empty())
        name = "Default.htm";
    const std::size_t dot = name.rfind('.');
    const std::string base = name.substr(0, dot);
    std::string ext(extension);
    if (ext.empty())
        ext = dot == std::string::npos ? ".htm" : name.substr(dot);

    std::string result = base + ext;
    if (!makeUnique || !IsTaken(directory, result))
        return result;
    for (int number = 1; number <= lastNumber; ++number) {
        result = base + std::to_string(number) + ext;
        if (!IsTaken(directory, result))
            return result;
    }
    return {};
}

} // namespace marvik
