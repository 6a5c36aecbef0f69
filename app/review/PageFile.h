#pragma once

#include <QString>

#include <filesystem>

namespace velmora {

class HtmlControl;

// Writes a page for the HTML control: html followed by CR LF, in Windows-1252 ("?" for a character
// the code page lacks). The bytes go to a new file beside path, which is then renamed over it: a
// reader never finds half a page, a failed write leaves the previous page as it was, and a link
// someone left under that name in a shared folder is replaced, never followed. Raises
// platform::base::Error 76 (Path not found) when the folder is missing, else 75 (Path/File access
// error) for any failure.
void WritePageFile(const std::filesystem::path& path, const QString& html);

// Has the viewer show a page file afresh: every cached page is dropped first, so that the file is
// read again although its name repeats; then the viewer navigates to the file's URL with nothing
// else (flags 0, the current page, no target, text or headers) and reveals its current page.
void ShowPageFile(HtmlControl& viewer, const std::filesystem::path& path);

} // namespace velmora
