#pragma once

namespace marvik {

class CHtmlPage;

// Who asked for a navigation. The control itself (its container, its own members, buttons and
// dialogs) may run every internal command; page content (hyperlinks, form submissions, META and
// HTTP refresh, FRAME SRC, a page's ISINDEX field) comes with the page it came from, and the
// internal commands decide by it what that page may run.
struct NavOrigin {
    bool content = false;
    CHtmlPage* page = nullptr; // the content's page; null for the control

    static NavOrigin Control() { return {}; }
    static NavOrigin Content(CHtmlPage* page) { return { true, page }; }
};

} // namespace marvik
