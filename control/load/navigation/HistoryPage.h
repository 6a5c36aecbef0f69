#pragma once

namespace marvik {

class CHtmlPage;
class CPageManager;

// "Quillon://Internal/History.htm": the history list as links, the newest entry first and the
// first one left out, each marked ">" (current), "*" (cached, still loading), "+" (cached) or "-"
// (not cached). Generated, parsed and stored through the page manager; null without an owner.
CHtmlPage* MakeHistoryPage(CPageManager& manager);

} // namespace marvik
