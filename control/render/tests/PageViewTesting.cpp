/*
 * Sets a page view up so that tests can drive it and see what it sends. While the fixture lives,
 * its seam receives the posted events: those for the control object become text entries, the rest
 * are dropped. Page, mailbox and selection are wired before the view is shown, and Content later
 * swaps the page's list for one of a chosen extent.
 */
#include "control/render/tests/PageViewTesting.h"

#include "control/render/CDisplayList.h"
#include "control/render/ViewRecords.h"

#include <QApplication>

#include <chrono>

namespace marvik::testing {

ControlMailboxSeam::ControlMailboxSeam(QObject& control)
    : m_control(control)
    , m_previous(platform::win::setPostSeam(this))
{
}

ControlMailboxSeam::~ControlMailboxSeam()
{
    // Seams nest: each puts back the one it found, so they must be destroyed in reverse order.
    platform::win::setPostSeam(m_previous);
}

void ControlMailboxSeam::post(QObject* receiver, std::unique_ptr<platform::win::PrivateEvent> event)
{
    if (receiver != &m_control)
        return;
    Posted entry { event->message(), event->wParam(), event->lParam(), {} };
    if (const auto* request = event->payload<ViewRequest>()) {
        entry.record = "request " + std::to_string(request->mouseDown) + " "
            + request->url.GetUrlString(false, true, true) + " " + request->target;
    } else if (const auto* hover = event->payload<HoverInfo>()) {
        entry.record = "hover " + std::to_string(hover->hasLink) + " " + hover->linkUrl + " "
            + hover->secondText;
    } else if (const auto* mouse = event->payload<MouseInfo>()) {
        entry.record = "mouse " + std::to_string(mouse->x) + "," + std::to_string(mouse->y) + " "
            + std::to_string(mouse->shift);
    }
    posted.push_back(entry);
    // The event, and the record's page use with it, goes here, as the control's handler frees it.
}

ViewFixture::ViewFixture(const std::string& html, FontCachePtr fonts)
    : owner(std::move(fonts))
    , page(LoadInlinePage(owner, html))
    , recording(*page)
{
    host.page = &recording;
    host.mailbox = std::make_shared<platform::win::Mailbox>(&control);
    auto scripted = std::make_unique<ScriptedSelection>();
    // Taken before the move: the view owns the selection from then on, and the pointer is good
    // only while the view keeps it.
    selection = scripted.get();
    view.SetSelection(std::move(scripted));
    view.resize(400, 300);
    view.show();
    view.RecalcLayoutSize();
    view.UpdateScrollInfo();
    view.updateNow();
    QApplication::processEvents();
    // Drops what the first showing posted, so a test starts from an empty record.
    TakePosted();
}

ViewFixture::~ViewFixture()
{
    host.mailbox->close();
}

void ViewFixture::Content(int width, int height)
{
    auto list = std::make_unique<CDisplayList>();
    // An extent without items: the view gets a size to scroll over and nothing to paint.
    list->UniteBoundingRect({ 0, 0, width, height });
    recording.ReplaceDisplayList(std::move(list));
    view.RecalcLayoutSize();
    view.UpdateScrollInfo();
    view.updateNow();
}

std::vector<Posted> ViewFixture::TakePosted()
{
    std::vector<Posted> taken;
    taken.swap(seam.posted);
    return taken;
}

bool RunEventsUntil(const std::function<bool()>& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do
        QApplication::processEvents();
    while (!done() && std::chrono::steady_clock::now() < limit);
    // Asked once more here, so done must bear repeated calls.
    return done();
}

} // namespace marvik::testing
