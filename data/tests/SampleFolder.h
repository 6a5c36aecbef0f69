#pragma once

#include "platform/dao/Database.h"

#include <filesystem>
#include <string>
#include <vector>

// The built sample program folder and its two databases, opened through the data layer.
namespace sample {

std::filesystem::path programDir();
std::filesystem::path sourceDataDir();
std::string connect();

platform::dao::Database openQuestions();
platform::dao::Database openUser();

// The first field of every row, as text.
std::vector<std::string> column(platform::dao::Database& db, const std::string& sql);
long count(platform::dao::Database& db, const std::string& sql);

// The text between the first two double quotes at or after pos, as the question form reads the
// file name of a picture tag.
std::string quotedAfter(const std::string& text, std::size_t pos);

std::string readFile(const std::filesystem::path& path);
std::string upper(std::string text);

} // namespace sample
