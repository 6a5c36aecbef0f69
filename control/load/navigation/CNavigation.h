#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/host/NavOrigin.h"
#include "control/load/host/NavigateRequest.h"

#include <memory>
#include <string>

namespace marvik {

class CHtmlPage;
class CInternalCommands;
class CPageFrame;
class CPageManager;
class CUrl;
struct ViewRequest;

// The control's navigation part: the road from a URL text to a page that is shown, kept pending
// or loaded into a frame, with the container's BeforeNavigate veto and rewrite and the target
// frames; and the current, pending and focus pages it leaves, each holding one reference to its
// page. What belongs to the shell (events, properties, status text, bar, font cache) is asked of
// the host. Window thread only.
//
// The container may navigate, dismiss or destroy pages inside any event it is sent: the road
// holds its own references across every event and looks the cache up again afterwards, so a
// navigation started inside an event completes first and the outer one goes on from what it finds.
class CNavigation {
public:
    static constexpr std::string_view DefaultTitle = "Quillon HTML Reader";

    CNavigation(CPageHost& host, CPageManager& manager);
    ~CNavigation();
    CNavigation(const CNavigation&) = delete;
    CNavigation& operator=(const CNavigation&) = delete;

    // The interface member, asked by the container: 0 when a page resulted, 1 when none, 2 for an
    // empty URL.
    int Navigate(const std::string& url, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& textToPost,
        const std::string& extraHeaders);
    // Builds the URL from the text (a shortcut file's URL in its place), resolved against the page
    // of the handle, and navigates to it; the page, or null.
    CHtmlPage* ParseAndNavigate(const std::string& urlText, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& postText, const std::string& extraHeaders,
        const NavOrigin& origin = NavOrigin::Control());
    // Asks the container, then shows the URL, keeps it pending or loads it into its target frame.
    CHtmlPage* NavigateToTarget(CUrl url, unsigned flags, ObjectHandle handle,
        std::string targetName, const std::string& extraHeaders,
        const NavOrigin& origin = NavOrigin::Control());
    // Follows the link or form submission a page view posted, as the user's hyperlink from the
    // view's page (in its frame's context when that is a frame page); the page, or null.
    CHtmlPage* FollowViewRequest(const ViewRequest& request);
    // Fires BeforeNavigate through the host; false when the container cancelled. Unless it
    // cancelled, the texts of the request become the container's.
    bool NotifyBeforeNavigate(NavigateRequest& request);
    // Fires DoGetImage through the host; false when the container cancelled, else the URL
    // becomes the container's.
    bool NotifyDoGetImage(std::string& url);
    // Loads a top-level URL (or runs a command URL) and shows it, or keeps it pending; null for a
    // scheme that nothing loads.
    CHtmlPage* OpenUrl(CUrl url, unsigned flags, const NavOrigin& origin = NavOrigin::Control());
    // Makes the page the current one (the status page in its place when it cannot be shown); the
    // current page.
    CHtmlPage* ShowPage(CHtmlPage* page);
    void SetPendingPage(CHtmlPage* page);
    // The page that takes the keyboard focus and the selection commands; the old one's view drops
    // its selection.
    void SetFocusPage(CHtmlPage* page);

    // Runs the command URL for the origin (CInternalCommands); the page that results, or null.
    CHtmlPage* RunCommand(const std::string& url, const NavOrigin& origin = NavOrigin::Control());
    // The internal commands, the history moves and the reload.
    CInternalCommands& GetCommands() { return *m_commands; }

    CHtmlPage* currentPage() const { return m_current; }
    CHtmlPage* pendingPage() const { return m_pending; }
    CHtmlPage* focusOrCurrentPage() const { return m_focus ? m_focus : m_current; }
    // The control's PageURL: the shown URL text.
    const std::string& GetShownUrl() const { return m_shownUrl; }
    const std::string& GetPageTitle() const { return m_title; }
    // A page shown before its title was parsed takes the title once it is known; whether the
    // title changed.
    bool RefreshTitle();

private:
    // The target frame of a navigation from the context page, or null for a top-level one.
    CPageFrame* ResolveTarget(CHtmlPage& context, unsigned flags, std::string targetName) const;
    // The frame page below the top page whose object handle is handle; null when none.
    CHtmlPage* FindFramePageByHandle(ObjectHandle handle) const;
    // Dismisses the page and its frame pages from the cache, their objects forgotten first when
    // the control reloads objects too.
    void DismissForReload(CHtmlPage& page);
    // The status page in place of the page; null when there is none.
    CHtmlPage* StatusPageFor(CHtmlPage& page);

    CPageHost& m_host;
    CPageManager& m_manager;
    CHtmlPage* m_current = nullptr; // one reference held
    CHtmlPage* m_pending = nullptr; // one reference held
    CHtmlPage* m_focus = nullptr; // one reference held
    std::string m_shownUrl;
    std::string m_title { DefaultTitle };
    std::unique_ptr<CInternalCommands> m_commands;
};

} // namespace marvik
