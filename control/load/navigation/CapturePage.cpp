/*
 * Saves a finished top page as flat files: the page itself, its loaded objects, then its frame
 * pages in the same way, depth first. CapturePage checks that there is something to save and picks
 * the directory, WritePage walks the tree, and WriteItem finds a free name for each item. Its true
 * result says that the saving was carried out, not that each item has its file.
 */
#include "control/load/navigation/CapturePage.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/navigation/SaveFileName.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"

#include <sys/stat.h>

#include <cerrno>

namespace marvik {
namespace {

constexpr int LastCaptureNumber = 999;

bool IsTaken(const std::string& path)
{
    // lstat does not follow links, so a dangling link counts as taken too. So does any error other
    // than ENOENT: a name that cannot be checked is not used.
    struct stat info;
    return lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The name, or the first numbered one that is free; empty when all are taken.
std::string FreeName(const std::string& directory, const std::string& name)
{
    if (!IsTaken(JoinPath(directory, name)))
        return name;
    // Splits at the last dot: when "logo.gif" is taken, "logo1.gif" is tried, then "logo2.gif".
    // Without a dot the number goes at the end, as in "README1".
    const std::size_t dot = name.rfind('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    for (int number = 1; number <= LastCaptureNumber; ++number) {
        const std::string numbered = base + std::to_string(number) + extension;
        if (!IsTaken(JoinPath(directory, numbered)))
            return numbered;
    }
    return {};
}

// Writes the loadable's stored content under the last segment of its URL.
void WriteItem(CLoadable& item, const std::string& directory)
{
    // The lock lives until the function returns, so the content stays available while it is
    // written. An item without content is skipped.
    CLoadable::ContentLock content = item.LockContent();
    if (!content)
        return;
    std::string name = FileNameFromUrl(item.GetUrl().GetUrlString(false, true, false));
    if (name.empty())
        name = "Default.htm";
    name = FreeName(directory, name);
    if (!name.empty())
        SaveToFile(content.get(), directory, name);
}

void WritePage(CPageManager& manager, CHtmlPage& page, const std::string& directory)
{
    // The page is written before its frames and so has first claim on its name: if both are
    // "index.htm", the frame's copy becomes "index1.htm".
    WriteItem(page, directory);
    for (const std::string& url : page.GetObjectUrls()) {
        CEmbeddedObject* object = manager.GetObjectManager().FindObject(url);
        // Objects still loading or failed are left out, so no partial data is saved.
        if (object && object->GetState() == StateDone)
            WriteItem(*object, directory);
    }
    for (CPageFrame* frame : page.GetFramePages()) {
        if (CHtmlPage* framePage = frame->GetPage())
            WritePage(manager, *framePage, directory);
    }
}

} // namespace

bool CapturePage(CPageManager& manager, const std::string& directory)
{
    CHtmlPage* top = manager.GetTopPage();
    if (!top || IsInternalUrl(top->GetRequestUrl()))
        return false;
    const int state = top->GetState();
    if (state != StateDone && state != StateFailed)
        return false;
    // Only a test: this temporary lock ends with the condition, and WriteItem takes its own.
    if (!top->LockContent())
        return false;
    WritePage(manager, *top, directory.empty() ? manager.GetCurrentDirectory() : directory);
    return true;
}

} // namespace marvik
