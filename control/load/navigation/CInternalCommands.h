#pragma once

#include "control/load/host/NavOrigin.h"

#include <string>

namespace marvik {

class CHtmlPage;
class CNavigation;
class CPageHost;
class CPageManager;

// The actions behind "Quillon://Command/<command>": loading a typed URL, the directory listing and
// its "cd" links, the history and status pages, the buttons of the status page's form and capturing
// the top page; with the history moves and the control's reload, which those actions share.
//
// Some commands write files or change the control's state ("/statuspage" saves to any path and
// replaces the credentials, "/capture" writes into DownloadDir, "cd" moves the listed directory),
// and page content reaches commands without a click (META and HTTP refresh, FRAME SRC). Those run
// only for the control's own requests: the control itself, or content of one of its own generated
// pages by that page's own URL (never its BASE). Window thread only.
class CInternalCommands {
public:
    CInternalCommands(CPageHost& control, CPageManager& manager, CNavigation& navigation);
    CInternalCommands(const CInternalCommands&) = delete;
    CInternalCommands& operator=(const CInternalCommands&) = delete;

    // Runs the command of the URL text (parsed without a base; the command is its path, compared
    // case-sensitively): the page that results, the top page, or null for an unknown command or
    // one the origin may not run.
    CHtmlPage* RunCommand(const std::string& urlText, const NavOrigin& origin);
    // The buttons of the status page's form; formData is the query of its submission. Malformed
    // data and unknown buttons change nothing. The page that results or the top page.
    CHtmlPage* RunInternalForm(const std::string& formData);
    // Back (-1), forth (+1) or again (0) in the history, restoring the frames a frameset showed
    // there; the top page.
    CHtmlPage* GoHistory(int delta);
    // Loads the current page again past the cache (for the status page, the page it stands for),
    // with its method; nothing without a current page or while it still loads. The page, or null.
    CHtmlPage* DoReload();

    // Whether the origin may run the commands that write files or change the control's state.
    static bool MayRunPrivileged(const NavOrigin& origin);

private:
    CHtmlPage* ChangeDirectory(const std::string& command);
    CHtmlPage* LoadTyped(const std::string& query);
    CHtmlPage* ListDirectory(const std::string& query);
    CHtmlPage* Capture();

    // The buttons of the form (CInternalForm.cpp), each for the page named by url.
    CHtmlPage* ShowAgain(const std::string& url);
    CHtmlPage* Dismiss(const std::string& url);
    CHtmlPage* Save(const std::string& url, const std::string& formData);
    CHtmlPage* SaveText(const std::string& url, const std::string& formData);
    CHtmlPage* Authenticate(const std::string& url, const std::string& formData);

    // Where saved files go: DownloadDir, else the control's current directory.
    std::string SaveDirectory() const;
    // Each FRAME of the cached frameset that the history entry recorded with another URL: navigated
    // at once when the frameset is shown, else written as the URL the FRAME loads when shown.
    void RestoreFrames(CHtmlPage& frameset, int entry, unsigned flags, bool shown);

    CPageHost& m_control;
    CPageManager& m_manager;
    CNavigation& m_navigation;
};

} // namespace marvik
