// The process-wide registry of page views, which the control's mouse hook walks, and the view's
// end.
#include "control/render/CPageView.h"

#include <algorithm>
#include <mutex>

namespace marvik {

namespace {

// The views and the threads that made them, side by side, under their own lock: the hook runs on
// every thread that has control windows.
struct ViewRegistry {
    std::mutex lock;
    std::vector<CPageView*> views;
    std::vector<std::thread::id> threads;
};

ViewRegistry& Registry()
{
    static ViewRegistry registry;
    return registry;
}

} // namespace

void CPageView::Register()
{
    ViewRegistry& registry = Registry();
    const std::lock_guard hold(registry.lock);
    registry.views.push_back(this);
    registry.threads.push_back(std::this_thread::get_id());
}

void CPageView::Unregister()
{
    ViewRegistry& registry = Registry();
    const std::lock_guard hold(registry.lock);
    const auto found = std::find(registry.views.begin(), registry.views.end(), this);
    if (found == registry.views.end())
        return;
    const auto at = found - registry.views.begin();
    registry.views.erase(found);
    registry.threads.erase(registry.threads.begin() + at);
}

std::vector<CPageView*> CPageView::RegisteredViews(std::thread::id thread)
{
    ViewRegistry& registry = Registry();
    const std::lock_guard hold(registry.lock);
    std::vector<CPageView*> views;
    for (std::size_t i = 0; i < registry.views.size(); ++i) {
        if (registry.threads[i] == thread)
            views.push_back(registry.views[i]);
    }
    return views;
}

int CPageView::RegisteredCount()
{
    ViewRegistry& registry = Registry();
    const std::lock_guard hold(registry.lock);
    return static_cast<int>(registry.views.size());
}

void CPageView::onDestroy()
{
    stopTimer(SelectionTimer);
    stopTimer(AnimationTimer);
    m_selectionTimer = false;
    m_animationTimer = false;
    Unregister();
}

} // namespace marvik
