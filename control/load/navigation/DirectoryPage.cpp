/*
 * Builds an HTML listing of the control's current directory, with the matching files as links to
 * open and the sub-directories as commands that change directory. MakeDirectoryPage settles the
 * pattern, reads and sorts the names, and hands the finished text to the page manager, which
 * parses it at once. Names come from the file system and may contain any markup character, so they
 * are encoded for the URL first and for HTML second.
 */
#include "control/load/navigation/DirectoryPage.h"

#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/HtmlEscape.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/page/CHtmlPage.h"
#include "control/url/StringHelpers.h"
#include "platform/base/FileUrl.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace marvik {
namespace {

constexpr const char* DirectoryPageUrl = "Quillon://Command/load";
constexpr const char* DefaultPattern = "*.htm*";
// Its "#Directories" link jumps to the anchor that MakeDirectoryPage writes before the
// directories, so both names must stay the same. The UL opened at its end is closed after the last
// entry.
constexpr const char* PatternForm
    = "<FORM ACTION=\"Quillon://Command/dir\"><INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.htm*\">  "
      "<INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.txt\"> <INPUT TYPE=SUBMIT NAME=\"dir\" "
      "VALUE=\"*.gif\"> <INPUT TYPE=SUBMIT NAME=\"dir\" VALUE=\"*.jpg\"> <INPUT TYPE=SUBMIT "
      "NAME=\"dir\" VALUE=\"*.bmp\"> Select a file or <A HREF=\"#Directories\">directory</A> or "
      "enter a URL:</FORM><ISINDEX PROMPT=\"URL:\"><UL>";

struct Listing {
    std::vector<std::string> files;
    std::vector<std::string> directories; // ".." and the sub-directories, without "."
};

bool LessNoCase(const std::string& a, const std::string& b)
{
    // Names that differ only in ASCII case compare equal; the stable sort then leaves them in the
    // order in which they were read.
    return LowerAscii(a) < LowerAscii(b);
}

Listing ReadDirectory(const std::string& directory, const std::string& pattern)
{
    Listing listing;
    DIR* stream = opendir(directory.c_str());
    if (!stream) {
        // A directory that cannot be opened still offers "..", so the user has a way out of it.
        // Otherwise ".." comes from readdir like the other names.
        listing.directories.push_back("..");
        return listing;
    }
    while (const dirent* entry = readdir(stream)) {
        const std::string name = entry->d_name;
        if (name == ".")
            continue;
        struct stat info;
        // stat follows links: a link to a directory is listed as a directory, and one whose target
        // is missing is left out.
        if (stat(JoinPath(directory, name).c_str(), &info) != 0)
            continue;
        // The pattern applies to files only, so directories can be reached whatever it is. Case is
        // ignored: "*.htm*" also matches "INDEX.HTML".
        if (S_ISDIR(info.st_mode))
            listing.directories.push_back(name);
        else if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            listing.files.push_back(name);
    }
    closedir(stream);
    std::stable_sort(listing.files.begin(), listing.files.end(), LessNoCase);
    std::stable_sort(listing.directories.begin(), listing.directories.end(), LessNoCase);
    return listing;
}

// The file's own URL: "&" escaped too, so that no name is read as a reference.
std::string FileLink(const std::string& directory, const std::string& name)
{
    std::string url = platform::base::fileUrlFromPath(JoinPath(directory, name));
    // Done after the conversion to a URL, so the "%" of "%26" does not go through that conversion
    // itself.
    ReplaceAllInString(url, "&", "%26");
    return url;
}

// A directory's name in its "cd" link, with what a URL would read otherwise percent-encoded: a
// "#" would start the fragment, a "?" the query, a '"' end the attribute, and the command
// decodes "%".
std::string DirectoryLinkName(const std::string& name)
{
    std::string encoded;
    // A single pass over the original name, so the "%" signs it adds are not encoded again:
    // "50%#1" becomes "50%25%231".
    for (const char c : name) {
        switch (c) {
        case '%':
            encoded += "%25";
            break;
        case '#':
            encoded += "%23";
            break;
        case '?':
            encoded += "%3F";
            break;
        case '"':
            encoded += "%22";
            break;
        default:
            encoded += c;
        }
    }
    return encoded;
}

} // namespace

CHtmlPage* MakeDirectoryPage(CPageManager& manager, const std::string& pattern)
{
    // A pattern given once is remembered, and later calls with an empty one use it again. The
    // default below is not stored.
    if (!pattern.empty())
        manager.SetDirectoryPattern(pattern);
    std::string used = manager.GetDirectoryPattern();
    if (used.empty())
        used = DefaultPattern;
    const std::string& directory = manager.GetCurrentDirectory();
    const std::string shownDirectory = EscapeHtmlText(directory);

    std::string html = "<HTML><TITLE>Dir: " + shownDirectory + "</TITLE><BODY><H3>" + shownDirectory
        + "/" + EscapeHtmlText(used) + "</H3>" + PatternForm;
    const Listing listing = ReadDirectory(directory, used);
    for (const std::string& name : listing.files) {
        html += "<LI><A HREF=\"" + EscapeHtmlAttribute(FileLink(directory, name)) + "\">"
            + EscapeHtmlText(name) + "</A>\n";
    }
    html += "<HR><A NAME=\"Directories\"></A>";
    for (const std::string& name : listing.directories) {
        const std::string entry = "[" + name + "]";
        html += "<LI><A HREF=\"Quillon://Command/cd ["
            + EscapeHtmlAttribute(DirectoryLinkName(name)) + "]\">" + EscapeHtmlText(entry)
            + "</A>\n";
    }
    html += "</tt></UL><HR></BODY></HTML>\n";
    // The URL is the same for all directories and patterns, so a new listing replaces the cached
    // one. This does not make it the top page; that is left to the caller.
    return manager.LoadGeneratedPage(CUrl(DirectoryPageUrl), std::move(html));
}

} // namespace marvik
