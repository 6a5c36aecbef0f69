#include "control/load/navigation/CInternalCommands.h"

#include "control/document/CFrameElement.h"
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/CapturePage.h"
#include "control/load/navigation/DirectoryPage.h"
#include "control/load/navigation/HistoryPage.h"
#include "control/load/navigation/StatusPage.h"
#include "control/load/net/InternalUrl.h"
#include "control/load/net/TypedUrl.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/load/page/FormValue.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace marvik {
namespace {

// "/cd [name]", as the directory page links its sub-directories.
bool IsDirectoryChange(const std::string& command)
{
    return command.size() >= 3 && command.compare(1, 2, "cd") == 0;
}

// Undoes what an ISINDEX field does to the typed text: "+" for a blank, "%2b" for "+". Nothing
// else was encoded, so nothing else is decoded.
std::string DecodeIndexQuery(std::string text)
{
    ReplaceChar(text, '+', ' ');
    ReplaceAllInString(text, "%2b", "+");
    ReplaceAllInString(text, "%2B", "+");
    return text;
}

// What one FRAME of a frameset shows now and what the history recorded for it.
struct FrameChange {
    int index;
    std::string recorded;
};

// A reference held while the container, asked by a navigation, may dismiss pages.
struct ReleasePage {
    void operator()(CHtmlPage* page) const { page->ReleaseOnWindowThread(); }
};
using HeldPage = std::unique_ptr<CHtmlPage, ReleasePage>;

HeldPage Hold(CHtmlPage& page)
{
    page.AddRef();
    return HeldPage(&page);
}

} // namespace

CInternalCommands::CInternalCommands(
    CPageHost& control, CPageManager& manager, CNavigation& navigation)
    : m_control(control)
    , m_manager(manager)
    , m_navigation(navigation)
{
}

bool CInternalCommands::MayRunPrivileged(const NavOrigin& origin)
{
    if (!origin.content)
        return true;
    // The page's own URL decides: a BASE element changes only what its links resolve against.
    return origin.page && IsInternalUrl(origin.page->GetUrl());
}

CHtmlPage* CInternalCommands::RunCommand(const std::string& urlText, const NavOrigin& origin)
{
    const CUrl url(urlText);
    const std::string& command = url.path;
    const bool privileged = MayRunPrivileged(origin);
    if (IsDirectoryChange(command))
        return privileged ? ChangeDirectory(command) : nullptr;
    if (command == "/load")
        return LoadTyped(url.query);
    if (command == "/dir")
        return ListDirectory(url.query);
    if (command == "/history")
        return MakeHistoryPage(m_manager);
    if (command == "/status")
        return MakeStatusPage(m_control, m_manager);
    if (command == "/statuspage")
        return privileged ? RunInternalForm(url.query) : nullptr;
    if (command == "/capture")
        return privileged ? Capture() : nullptr;
    return nullptr;
}

CHtmlPage* CInternalCommands::ChangeDirectory(const std::string& command)
{
    // "/cd [name]": the name between the brackets, which the directory page percent-encodes.
    if (command.size() > 6) {
        std::string name = command.substr(5, command.size() - 6);
        UrlDecode(name);
        namespace fs = std::filesystem;
        fs::path target = (fs::path(m_manager.GetCurrentDirectory()) / name).lexically_normal();
        std::string text = target.string();
        if (text.size() > 1 && text.back() == '/')
            text.pop_back();
        std::error_code error;
        // A directory that is not there (or no longer) leaves the listed one.
        if (fs::is_directory(text, error))
            m_manager.SetCurrentDirectory(text);
    }
    return MakeDirectoryPage(m_manager, "");
}

CHtmlPage* CInternalCommands::LoadTyped(const std::string& query)
{
    if (query.size() <= 1)
        return m_manager.GetTopPage();
    // The page manager's LoadPage runs no commands: a command URL typed here loads nothing.
    return m_manager.LoadPage(TypedUrl(DecodeIndexQuery(query.substr(1))), true);
}

CHtmlPage* CInternalCommands::ListDirectory(const std::string& query)
{
    return MakeDirectoryPage(m_manager, query.empty() ? "" : GetFormValue(query, "dir"));
}

CHtmlPage* CInternalCommands::Capture()
{
    CapturePage(m_manager, m_control.GetDownloadDir());
    return m_manager.GetTopPage();
}

CHtmlPage* CInternalCommands::GoHistory(int delta)
{
    CHistoryList& history = m_manager.GetHistory();
    const std::string url = history.Move(delta);
    if (url.empty())
        return m_manager.GetTopPage();
    const unsigned flags = delta < 0 ? NavPageBack : delta > 0 ? NavPageForth : NavGet;
    CHtmlPage* cached = m_manager.FindPage(CUrl(url));
    if (cached && cached->IsFrameset()) {
        const HeldPage held = Hold(*cached);
        const bool shown = cached == m_navigation.currentPage();
        RestoreFrames(*cached, history.GetCurrent(), flags, shown);
        if (shown)
            return m_manager.GetTopPage();
    }
    m_navigation.ParseAndNavigate(url, flags, 0, "", "", "");
    return m_manager.GetTopPage();
}

void CInternalCommands::RestoreFrames(CHtmlPage& frameset, int entry, unsigned flags, bool shown)
{
    const CHistoryList& history = m_manager.GetHistory();
    const CUrl base = frameset.GetResolutionBase();
    std::vector<FrameChange> changes;
    {
        CDocumentStore& document = frameset.GetDocument();
        std::lock_guard guard(document.GetLock());
        for (int i = 0; i <= document.GetLastIndex(); ++i) {
            auto* frame = dynamic_cast<CFrameElement*>(document.GetAt(i));
            if (!frame)
                continue;
            const std::string recorded = history.GetFrameUrl(entry, i);
            const std::string& current = frame->loadedUrl.empty() ? frame->src : frame->loadedUrl;
            if (recorded.empty()
                || CUrl(current, &base).GetUrlString(false, true, true) == recorded)
                continue;
            if (shown)
                changes.push_back({ i, recorded });
            else
                frame->loadedUrl = recorded;
        }
    }
    // Shown: each frame is navigated in its own context, outside the document's lock, since the
    // container is asked first.
    for (const FrameChange& change : changes) {
        CHtmlPage* framePage = nullptr;
        for (CPageFrame* frame : frameset.GetFramePages()) {
            if (frame->GetFrameIndex() == change.index)
                framePage = frame->GetPage();
        }
        if (!framePage || frameset.IsReleased())
            continue;
        m_navigation.ParseAndNavigate(
            change.recorded, flags | NavInFrameContext, framePage->GetHandle(), "", "", "");
    }
}

CHtmlPage* CInternalCommands::DoReload()
{
    CHtmlPage* page = m_navigation.currentPage();
    if (!page || page->GetState() <= StateLoading)
        return nullptr;
    // The status page stands for the page whose status it shows: that one is loaded again.
    CUrl url = page->IsStatusPage() ? page->GetResolutionBase() : page->GetUrl();
    unsigned flags = NavContainerAction | NavNoReadFromCache;
    if (url.method == CUrl::MethodPost)
        flags |= NavPost;
    else if (url.method == CUrl::MethodHead)
        flags |= NavHead;
    const std::string headers = url.extra;
    return m_navigation.NavigateToTarget(std::move(url), flags, 0, "", headers);
}

} // namespace marvik
