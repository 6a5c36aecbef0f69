// The page's side of its view's scrolling: the position it keeps and the largest one it allows.
#include "control/load/CHtmlPage.h"

#include "control/render/CDisplayList.h"

#include <algorithm>

namespace marvik {
namespace {

constexpr int ScrollUnit = 32;

// How far content of that extent scrolls in a view of that extent, in whole units.
int ScrollMax(int content, int view)
{
    const int beyond = std::max(0, content - view);
    return (beyond + ScrollUnit - 1) / ScrollUnit * ScrollUnit;
}

} // namespace

int CHtmlPage::GetVScrollMax()
{
    const CDisplayList* list = GetDisplayList();
    return list ? ScrollMax(list->GetBoundingRect().bottom, m_viewSize.cy) : 0;
}

int CHtmlPage::GetHScrollMax()
{
    const CDisplayList* list = GetDisplayList();
    return list ? ScrollMax(list->GetBoundingRect().right, m_viewSize.cx) : 0;
}

} // namespace marvik
