// The page's side of its view: the scroll position it keeps and the largest one it allows, the
// items the view painted and its animation steps.
#include "control/load/page/CHtmlPage.h"

#include "control/load/host/CPageLayout.h"

#include "control/render/CDisplayItem.h"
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

void CHtmlPage::ResetVisibleItems()
{
    m_firstVisible = {};
    m_lastElementSeen = -1;
    m_largestBottom = 0;
}

void CHtmlPage::NoteVisibleItem(const CDisplayItem& item, const platform::base::Rect& rect)
{
    if (rect.bottom >= 0 && (m_firstVisible.element < 0 || rect.top < m_firstVisible.top))
        m_firstVisible = { item.element, rect.top, item.textStart };
    if (rect.top < m_viewSize.cy)
        m_lastElementSeen = item.element;
    m_largestBottom = std::max(m_largestBottom, rect.bottom);
}

bool CHtmlPage::HasAnimations()
{
    return m_layout && m_layout->HasAnimations();
}

void CHtmlPage::StepAnimations()
{
    if (m_layout)
        m_layout->StepAnimations();
}

} // namespace marvik
