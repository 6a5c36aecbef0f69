#pragma once

#include <string>
#include <string_view>

namespace marvik {

class CContentBuffer;

// The name a URL is offered under for saving (MakeSaveFileName with the extension, ".txt" or
// empty for the URL's own), made unique in the directory the file will be written to: the
// control's DownloadDir, or its current directory when that is empty.
std::string DefaultSaveName(std::string_view url, std::string_view extension,
    const std::string& downloadDir, const std::string& currentDirectory);

// What SaveToFile returns.
enum SaveResult : int {
    SaveOk = 0,
    SaveNoStream = -1,
    SaveCannotCreate = -2,
    SaveWriteFailed = -3,
};

// Writes the whole stream, rewound, into a new file named name in directory (name as it stands
// when directory is empty), in 512-byte pieces. A read or write that fails removes the partial
// file.
int SaveToFile(CContentBuffer* stream, const std::string& directory, const std::string& name);

// The path of name in directory: name alone when directory is empty, else joined with one "/".
std::string JoinPath(const std::string& directory, const std::string& name);

} // namespace marvik
