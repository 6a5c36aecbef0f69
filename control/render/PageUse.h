#pragma once

#include "control/render/ILayoutPage.h"

namespace marvik {

// Holds a use of the page for the life of the object: the page stays while a handler works on it.
class PageUse {
public:
    explicit PageUse(ILayoutPage& page)
        : m_page(page)
    {
        m_page.AddUse();
    }
    ~PageUse() { m_page.ReleaseUse(); }
    PageUse(const PageUse&) = delete;
    PageUse& operator=(const PageUse&) = delete;

private:
    ILayoutPage& m_page;
};

} // namespace marvik
