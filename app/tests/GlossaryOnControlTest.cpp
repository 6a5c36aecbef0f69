/*
 * Takes the glossary form on the live control through one continuous session: opening, the cursor
 * over links, following a link, the paging keys and Tab. The steps depend on each other, since the
 * point where the hand first appears is the point clicked later, and the paging cases are computed
 * from the end of a page the test supplies. Keys go to whichever widget has the focus, so the
 * focus decides which handlers see them.
 */
#include "app/review/frmGlossary.h"
#include "app/tests/ControlFixture.h"
#include "platform/com/CursorHandles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/LoadCursorFromFile.h"
#include "platform/forms/Painting.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include <functional>

using namespace velmora;

namespace {

class GlossaryOnControlTest : public ProgramOnControlTest { };

// The page view on display: the largest visible window inside the control's.
QWidget* shownView(QWidget* window)
{
    // Views of hidden pages are passed over, and the result is null when no view is visible.
    QWidget* best = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("QuillonPageWnd"))) {
        if (child->isVisibleTo(window)
            && (!best || child->width() * child->height() > best->width() * best->height()))
            best = child;
    }
    return best;
}

bool sameCursor(const QCursor& a, const QCursor& b)
{
    // Cursors made from pictures all report the same bitmap shape, so the hot spot and the pixels
    // have to be compared as well.
    return a.shape() == b.shape() && a.hotSpot() == b.hotSpot()
        && a.pixmap().toImage() == b.pixmap().toImage();
}

TEST_F(GlossaryOnControlTest, TheViewerTakesTheGlossaryKeysAndShowsTheHandOverLinks)
{
    const std::filesystem::path definitions = folder() / "data" / "defs.htm";
    // Deleted first, so that finding the file after the form has loaded proves that loading wrote
    // it.
    std::filesystem::remove(definitions);
    platform::forms::ShowForm<frmGlossary>();
    frmGlossary& form = *platform::forms::LoadedForm<frmGlossary>();
    HtmlControl& control = form.QuillonPro1;
    ASSERT_TRUE(control.Live()) << control.PanelText().toStdString();
    EXPECT_TRUE(std::filesystem::is_regular_file(definitions));
    ASSERT_TRUE(waitLoaded(control));
    EXPECT_TRUE(
        control.GetText(QString(), 0, 200).contains(QStringLiteral("Glossary of Nursing Terms")));
    QWidget* window = control.ControlWindow();
    EXPECT_EQ(form.ActiveControl(), &control);
    // isAncestorOf does not count the widget itself, hence the second comparison.
    EXPECT_TRUE(
        window->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == window);
    const std::vector<QString> cached = control.CachedPages();
    ASSERT_EQ(cached.size(), 1u) << "the synthetic click followed no link";
    EXPECT_TRUE(cached[0].endsWith(QStringLiteral("/data/glossary.htm")))
        << cached[0].toStdString();

    // Onto a link the hand, off it the viewer's own cursor.
    const QCursor* hand = platform::com::cursorFromHandle(platform::forms::LoadCursorFromFile(
        QString::fromStdString((folder() / "images" / "handGlossary.cur").string())));
    ASSERT_NE(hand, nullptr);
    QWidget* view = shownView(window);
    ASSERT_NE(view, nullptr);
    // A negative x means that no link has been found yet; both loops test it and stop at the first
    // hit.
    QPoint link(-1, -1);
    for (int y = 4; y < view->height() && link.x() < 0; y += 5) {
        for (int x = 4; x < std::min(view->width(), 240) && link.x() < 0; x += 6) {
            QTest::mouseMove(view, { x, y });
            // The view changes its cursor in answer to the move, so events are processed before
            // the cursor is read.
            QCoreApplication::processEvents();
            if (sameCursor(view->cursor(), *hand))
                link = { x, y };
        }
    }
    ASSERT_GE(link.x(), 0) << "no link showed the hand";
    QTest::mouseMove(view, { view->width() - 30, view->height() - 8 });
    waitFor([&] { return !sameCursor(view->cursor(), *hand); });
    EXPECT_FALSE(sameCursor(view->cursor(), *hand));

    // A link leads to the definitions, a page long enough to page through.
    QTest::mouseClick(view, Qt::LeftButton, {}, link);
    // The word, the size and the load status are required together, so a page still loading does
    // not pass.
    ASSERT_TRUE(waitFor([&] {
        return control.GetText(QString(), 0, 100000).contains(QStringLiteral("Anaphylaxis"))
            && control.GetTextSize(QString()) > 1000 && control.LoadStatus() == 0;
    }));

    // Page Down and Page Up: the form's handler steps 4000 wherever the focus is; in the viewer the
    // control's own key then pages once more. On a page long enough to tell them apart.
    QString tall;
    for (int i = 0; i < 600; ++i)
        tall += QStringLiteral("<p>line %1</p>").arg(i);
    // Made while painting is suspended, the page's windows wait for the resume like the rest.
    platform::forms::SuspendPainting();
    control.Navigate(QStringLiteral("file:///tall.htm"), NavCreateFromText, 0, {}, tall, {});
    // The result is kept and asserted only after painting has resumed. An assertion here would
    // leave the test with painting still suspended.
    const bool loaded = waitLoaded(control);
    for (QWidget* child : window->findChildren<QWidget*>())
        EXPECT_FALSE(child->updatesEnabled()) << child->objectName().toStdString();
    platform::forms::ResumePainting();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(shownView(window)->updatesEnabled());
    // A position far past the page; reading it back gives the furthest one the control accepts.
    control.setScrollPosVertical(1 << 30);
    const int end = control.ScrollPosVertical();
    // With an end above 12000, the start at 8000 can be reached and end - 4100 lies above 7900, so
    // a step of 4000 up or down is not cut short where a case expects it whole.
    ASSERT_GT(end, 12000);
    struct Case {
        const char* what;
        bool inViewer;
        int from;
        Qt::Key key;
        std::function<bool(int)> expected;
    };
    const int page = view->height();
    // From 0 with the button focused, Page Down must land on 4000 exactly. In the viewer it lands
    // beyond 4000 by at most one view height. From end - 4100 the form's step leaves 100 to go,
    // which the viewer's own page covers, and 4100 upwards is the mirror case.
    const Case cases[] = {
        { "button, down", false, 0, Qt::Key_PageDown, [](int at) { return at == 4000; } },
        { "button, down to the end", false, end - 100, Qt::Key_PageDown,
            [end](int at) { return at == end; } },
        { "button, up to the top", false, 3000, Qt::Key_PageUp, [](int at) { return at == 0; } },
        { "viewer, down", true, 0, Qt::Key_PageDown,
            [page](int at) { return at > 4000 && at <= 4000 + page; } },
        { "viewer, up", true, 8000, Qt::Key_PageUp,
            [page](int at) { return at < 4000 && at >= 4000 - page; } },
        { "viewer, down to the end", true, end - 4100, Qt::Key_PageDown,
            [end](int at) { return at == end; } },
        { "viewer, up to the top", true, 4100, Qt::Key_PageUp, [](int at) { return at == 0; } },
    };
    for (const Case& c : cases) {
        if (c.inViewer)
            control.SetFocus();
        else
            form.cmdMainMenu.SetFocus();
        control.setScrollPosVertical(c.from);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        // A fixed pause instead of a condition, so that a second scroll arriving late is still
        // counted.
        waitFor([] { return false; }, 20);
        const int at = control.ScrollPosVertical();
        EXPECT_TRUE(c.expected(at)) << c.what << ": " << at << " (end " << end << ")";
    }

    // Tab in the viewer is the glossary's: to Help.
    control.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), &form.cmdHelp);
}

} // namespace
