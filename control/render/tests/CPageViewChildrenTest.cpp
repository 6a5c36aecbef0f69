#include "control/document/CFormField.h"
#include "control/document/CImageElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPalette>
#include <QScreen>

#include <gtest/gtest.h>

// What the view does for the windows inside it and the elements behind them: the palette's news,
// the look of check boxes, and the field registered for a window.
namespace marvik::testing {
namespace {

template <typename T> T* ElementOfItem(PaintPage& page, int index)
{
    return dynamic_cast<T*>(
        page.recording.GetDocument().GetAt(page.recording.GetDisplayList()->GetAt(index)->element));
}

TEST(PageViewPalette, EveryListedElementHearsOfANewPaletteButNotOfTheViewsOwnChange)
{
    // Declared first: the player writes to it until the page is gone.
    Log players;
    RecordingPlayerFactory factory(players);
    PaintPage page("<p>x<img dynsrc=\"v.avi\" width=50 height=30>");
    page.host.page = &page.recording;
    auto* video = ElementOfItem<CImageElement>(page, 2);
    ASSERT_NE(video, nullptr) << page.list;
    ASSERT_EQ(video->CreatePlayer(factory, &page.view, "v.avi", 7), 0);
    players.clear();

    page.view.OnQueryNewPalette();
    page.view.OnPaletteChanged(&page.view);
    QWidget other;
    page.view.OnPaletteChanged(&other);

    EXPECT_EQ(players, (Lines { "video QueryNewPalette", "video PaletteChanged" }));
}

TEST(PageViewChildren, ACheckBoxShowsThePageAroundIt)
{
    FixedLayoutHost host;
    CPageView view(host);
    view.resize(120, 60);
    // A box that would fill its background red, were it left to.
    auto* box = new QCheckBox(&view);
    QPalette red = box->palette();
    red.setColor(QPalette::Window, Qt::red);
    red.setColor(QPalette::Button, Qt::red);
    box->setPalette(red);
    box->setAutoFillBackground(true);
    box->setGeometry(10, 10, 100, 30);
    view.show();
    box->show();
    QApplication::processEvents();
    view.invalidate();
    view.updateNow();

    EXPECT_FALSE(box->autoFillBackground());
    const QImage shown = view.screen()->grabWindow(view.winId()).toImage();
    // Right of the box's square, inside the box: what the view shows outside the box.
    const QColor around = shown.pixelColor(5, 5);
    EXPECT_NE(around, QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(100, 25), around);
    if (shown.pixelColor(100, 25) != around)
        shown.save("children-check-box.png", "PNG");
}

TEST(PageViewChildren, TheFieldOfAWindowIsTheOneRegisteredUnderItsControlId)
{
    PaintPage page("<p>x<input type=text size=5>", nullptr);
    auto* field = ElementOfItem<CFormField>(page, 2);
    ASSERT_NE(field, nullptr) << page.list;
    ASSERT_NE(field->GetWindow(), nullptr);
    EXPECT_EQ(CPageView::FindFormFieldOfWindow(page.recording, *field), field);

    auto* text
        = page.recording.GetDocument().GetAt(page.recording.GetDisplayList()->GetAt(1)->element);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CPageView::FindFormFieldOfWindow(page.recording, *text), nullptr);
}

} // namespace
} // namespace marvik::testing
