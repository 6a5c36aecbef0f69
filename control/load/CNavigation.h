#pragma once

#include "control/load/CPageHost.h"
#include "control/load/NavigateRequest.h"

#include <string>

namespace marvik {

class CHtmlPage;
class CPageManager;
class CUrl;

// The control's navigation part: the road from a URL text to a page that is shown, kept pending
// or loaded into a frame, and the current, pending and focus pages it leaves. Each role holds one
// reference to its page. Window thread only; events reach the container through the host.
class CNavigation {
public:
    static constexpr std::string_view DefaultTitle = "Quillon HTML Reader";

    CNavigation(CPageHost& host, CPageManager& manager);
    ~CNavigation();
    CNavigation(const CNavigation&) = delete;
    CNavigation& operator=(const CNavigation&) = delete;

    // The interface member: 0 when a page resulted, 1 when none, 2 for an empty URL.
    int Navigate(const std::string& url, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& textToPost,
        const std::string& extraHeaders);
    CHtmlPage* ParseAndNavigate(const std::string& urlText, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& postText,
        const std::string& extraHeaders);
    CHtmlPage* NavigateToTarget(CUrl url, unsigned flags, ObjectHandle handle,
        std::string targetName, const std::string& extraHeaders);
    // Fires BeforeNavigate through the host; false when the container cancelled. The texts are
    // replaced by the container's unless it cancelled.
    bool NotifyBeforeNavigate(NavigateRequest& request);
    CHtmlPage* OpenUrl(CUrl url, unsigned flags);
    CHtmlPage* ShowPage(CHtmlPage* page);
    void SetPendingPage(CHtmlPage* page);
    void SetFocusPage(CHtmlPage* page);

    CHtmlPage* currentPage() const { return m_current; }
    CHtmlPage* pendingPage() const { return m_pending; }
    CHtmlPage* focusOrCurrentPage() const { return m_focus ? m_focus : m_current; }
    const std::string& GetShownUrl() const { return m_shownUrl; }
    const std::string& GetPageTitle() const { return m_title; }

private:
    CPageHost& m_host;
    CPageManager& m_manager;
    CHtmlPage* m_current = nullptr; // one reference held
    CHtmlPage* m_pending = nullptr; // one reference held
    CHtmlPage* m_focus = nullptr; // one reference held
    std::string m_shownUrl;
    std::string m_title { DefaultTitle };
};

} // namespace marvik
