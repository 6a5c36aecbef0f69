/*
 * Holds the window services to what Qt reports for the same state, and to fixed Win32 values where
 * Qt has no say. The cursor, clipboard and metrics tests need no window of their own beyond what
 * they create. The pointer, key and message box tests share a fixture that shows and activates a
 * top-level window with a child in it, then destroys it. The override cursor, clipboard, held keys
 * and message box presenter belong to the whole process, so tests set or check their starting
 * state before relying on it.
 */
#include "platform/base/WinKeys.h"
#include "platform/com/CursorHandles.h"
#include "platform/com/OleColor.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursors.h"
#include "platform/win/KeyState.h"
#include "platform/win/MessageBox.h"
#include "platform/win/MessageBoxPresenter.h"
#include "platform/win/Pointer.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace platform::win::test {
namespace {

using com::rgb;

// A pixel the cursor draws at its hot spot, so that it points where it shows.
bool pointsWithAPixel(const QCursor& cursor)
{
    // The alpha must be exactly 255, so a half-transparent pixel at the hot spot does not count.
    const QImage image = cursor.pixmap().toImage();
    return qAlpha(image.pixel(cursor.hotSpot())) == 255;
}

TEST(CursorTest, ResourceCursorsAreMadeOnceAndOutliveTheWindowsThatShowThem)
{
    const QCursor* link = resourceCursor(288);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(resourceCursor(288), link) << "one object for the process";
    // Taken before any window uses the cursor, so the later comparisons show whether showing it or
    // destroying a window changed the picture.
    const QImage picture = link->pixmap().toImage();

    auto* first = new TestWindow(nullptr, "first");
    auto* second = new TestWindow(nullptr, "second");
    first->setCursor(*resourceCursor(288));
    second->setCursor(*resourceCursor(288));
    // Only the first window goes. The second window and the shared cursor must both keep their
    // picture, which would fail if a window owned the cursor it shows.
    first->destroyWindow();
    EXPECT_EQ(second->cursor().pixmap().toImage(), picture);
    EXPECT_EQ(second->cursor().hotSpot(), link->hotSpot());
    EXPECT_EQ(resourceCursor(288), link);
    EXPECT_EQ(link->pixmap().toImage(), picture) << "still whole after a window went";
    second->destroyWindow();

    // The null check must stop the test here, because the next lines dereference the cursor.
    for (const int id : { 288, 289, 308 }) {
        const QCursor* cursor = resourceCursor(id);
        ASSERT_NE(cursor, nullptr) << id;
        EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32)) << id;
        EXPECT_TRUE(pointsWithAPixel(*cursor)) << id;
    }
    EXPECT_NE(resourceCursor(289)->pixmap().toImage(), picture)
        << "the busy link has a picture of its own";
    // An id with no cursor gives null rather than a default arrow, so a caller has to check before
    // dereferencing.
    EXPECT_EQ(resourceCursor(287), nullptr);
    EXPECT_EQ(resourceCursor(0), nullptr);
}

TEST(CursorTest, ACursorGivenAHandleIsFoundByItAndOthersAreNot)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // The QCursor passed in is a temporary that dies with this statement, so the lookup below has
    // to find an object kept elsewhere. The hot spot has unequal coordinates, 3 and 4, so that
    // swapping them would show.
    const com::OLE_HANDLE handle = com::cursorHandle(QCursor(QPixmap::fromImage(image), 3, 4));
    ASSERT_NE(handle, 0);
    const QCursor* found = com::cursorFromHandle(handle);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->hotSpot(), QPoint(3, 4));
    EXPECT_EQ(found->pixmap().size(), QSize(16, 16));
    EXPECT_EQ(com::cursorFromHandle(handle), found) << "the same object on a second lookup";

    // Registering a second cursor must neither reuse the first handle nor move the first object:
    // the pointer found earlier has to stay valid.
    const com::OLE_HANDLE another = com::cursorHandle(QCursor(Qt::CrossCursor));
    EXPECT_NE(another, handle);
    EXPECT_EQ(com::cursorFromHandle(another)->shape(), Qt::CrossCursor);
    EXPECT_EQ(com::cursorFromHandle(handle), found);
    // Zero and a number that was not handed out both give null.
    EXPECT_EQ(com::cursorFromHandle(0), nullptr);
    EXPECT_EQ(com::cursorFromHandle(0x7FFFFFF0), nullptr);
}

TEST(CursorTest, TheWaitCursorShowsWhileHeldAndNests)
{
    // Qt keeps override cursors on one stack for the application. One left over from elsewhere
    // would make the last null check fail for a reason unrelated to WaitCursor.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // Destroyed at the closing brace, which must take off its own entry and leave the
            // outer one. Clearing the whole stack here would end the wait cursor too early.
            WaitCursor inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the outer one still holds";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(standardCursor(StandardCursor::SizeNS).shape(), Qt::SizeVerCursor);
    EXPECT_EQ(standardCursor(StandardCursor::SizeWE).shape(), Qt::SizeHorCursor);
}

TEST(ClipboardTest, TextGoesOnAsUnicodeAndComesBackInWindows1252)
{
    struct Case {
        const char* what;
        std::string text;
        // What setClipboardText returns: the characters put on the clipboard, or 0 when it was
        // left alone.
        int length;
        QString onClipboard;
        std::string readBack;
    };
    // The strings with a NUL are built with an explicit length, since a plain literal would be cut
    // at the NUL before the call. Of the five bytes in the third case only "ab" goes on, so the
    // result is 2; in the fourth the NUL comes first, so nothing is set and 0 comes back.
    const Case cases[] = {
        { "the empty text leaves the clipboard as it was", "", 0, "before", "before" },
        { "byte 0x92 is the right single quote", "It\x92s", 4, u"It\u2019s"_qs, "It\x92s" },
        { "the text ends at a NUL", std::string("ab\0cd", 5), 2, "ab", "ab" },
        { "nothing before the NUL: nothing", std::string("\0cd", 3), 0, "before", "before" },
    };
    for (const Case& c : cases) {
        // Put back for each case, so that a clipboard left alone reads "before" while one wrongly
        // cleared reads as empty.
        QGuiApplication::clipboard()->setText("before");
        EXPECT_EQ(setClipboardText(c.text), c.length) << c.what;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.onClipboard) << c.what;
        EXPECT_EQ(clipboardText(), c.readBack) << c.what;
    }
    // Six characters go in and six bytes come out: the accented e has the byte 0xE9 in
    // Windows-1252, and the Chinese character becomes a single question mark.
    QGuiApplication::clipboard()->setText(u"caf\u00e9 \u4e2d"_qs);
    EXPECT_EQ(clipboardText(), "caf\xE9 ?") << "a character without a byte";
}

TEST(SystemTest, MetricsAndColoursAreTheClassicOnes)
{
    struct Case {
        const char* what;
        unsigned value;
        unsigned expected;
    };
    // The values are fetched while the table is built. Metrics are cast to unsigned so that they
    // share a column with the colours, and an index outside either table must give 0.
    const Case cases[] = {
        { "SM_CXVSCROLL", unsigned(systemMetrics(SM_CXVSCROLL)), 16 },
        { "SM_CYHSCROLL", unsigned(systemMetrics(SM_CYHSCROLL)), 16 },
        { "SM_CYVSCROLL", unsigned(systemMetrics(SM_CYVSCROLL)), 16 },
        { "SM_CXCURSOR", unsigned(systemMetrics(SM_CXCURSOR)), 32 },
        { "SM_CYCURSOR", unsigned(systemMetrics(SM_CYCURSOR)), 32 },
        { "SM_CXBORDER", unsigned(systemMetrics(SM_CXBORDER)), 1 },
        { "SM_CYBORDER", unsigned(systemMetrics(SM_CYBORDER)), 1 },
        { "SM_CXMENUCHECK", unsigned(systemMetrics(SM_CXMENUCHECK)), 13 },
        { "SM_CYMENUCHECK", unsigned(systemMetrics(SM_CYMENUCHECK)), 13 },
        { "SM_CXEDGE", unsigned(systemMetrics(SM_CXEDGE)), 2 },
        { "SM_CYEDGE", unsigned(systemMetrics(SM_CYEDGE)), 2 },
        { "a metric the table does not hold", unsigned(systemMetrics(0)), 0 },
        { "COLOR_HIGHLIGHT", sysColor(COLOR_HIGHLIGHT), rgb(0, 0, 128) },
        { "COLOR_HIGHLIGHTTEXT", sysColor(COLOR_HIGHLIGHTTEXT), rgb(255, 255, 255) },
        { "COLOR_INFOBK", sysColor(COLOR_INFOBK), rgb(255, 255, 225) },
        { "a colour past the scheme", sysColor(31), 0 },
        { "a negative index", sysColor(-1), 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, c.expected) << c.what;

    // One scheme: the system colours are those that OLE colours name.
    for (int index = 0; index <= 30; ++index) {
        // The high bit marks an OLE colour as a system colour index: COLOR_HIGHLIGHT, index 13, is
        // passed as 0x8000000D. The loop ends at 30 because 31 is already past the scheme.
        com::COLORREF ole = 0;
        ASSERT_EQ(com::OleTranslateColor(0x80000000u + index, &ole), com::S_OK);
        EXPECT_EQ(sysColor(index), ole) << index;
    }
}

// A shown and active top-level window, with a child window in it at 20, 30.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        top = new TestWindow(nullptr, "top");
        top->moveWindow({ 100, 80, 500, 380 }, false);
        top->show();
        // Activation arrives through the event loop some time after show(), so events are
        // processed until it does. If it never comes, the assertion skips the test body, and
        // TearDown still destroys the window.
        ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == top; }));
        view = new TestWindow(top, "view", 198, { 20, 30, 220, 230 });
    }
    void TearDown() override
    {
        // The QPointer is null if the window has already been deleted.
        if (top)
            top->destroyWindow();
    }

    QPointer<TestWindow> top;
    TestWindow* view = nullptr;
};

TEST_F(PointerTest, ThePointerAndTheWindowUnderAPoint)
{
    struct Case {
        QPoint screen;
        QWidget* under;
    };
    // The top window starts at 100, 80 and the child at 20, 30 inside it, 200 by 200. On screen
    // the child therefore covers x from 120 to 319 and y from 110 to 309. The point 320, 310 is
    // one pixel past its corner and belongs to the parent: right and bottom edges are exclusive.
    const Case cases[] = {
        { { 130, 120 }, view },
        { { 319, 309 }, view },
        { { 320, 310 }, top },
        { { 105, 85 }, top },
        { { 50, 50 }, nullptr },
    };
    for (const Case& c : cases) {
        QCursor::setPos(c.screen);
        EXPECT_EQ(cursorPos(), c.screen);
        EXPECT_EQ(windowFromPoint(c.screen), c.under) << c.screen.x() << ", " << c.screen.y();
    }
}

TEST_F(PointerTest, TheModifierKeysDownNow)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifier modifier;
        int code;
    };
    const Case cases[] = {
        { Qt::Key_Shift, Qt::ShiftModifier, base::SHIFT_MASK },
        { Qt::Key_Control, Qt::ControlModifier, base::CTRL_MASK },
        { Qt::Key_Alt, Qt::AltModifier, base::ALT_MASK },
    };
    // A widget has a window handle only once its native window exists, which show() in SetUp has
    // seen to.
    QWindow* w = top->windowHandle();
    ASSERT_EQ(modifierKeysDown(), 0);
    // The Qt modifiers held so far. It is updated before each event is sent, so the event carries
    // the state that holds after the key went down or up: Shift, then Shift and Control, then all
    // three.
    int held = 0;
    for (const Case& c : cases) {
        held |= c.modifier;
        QTest::keyPress(w, c.key, Qt::KeyboardModifiers(held));
        EXPECT_EQ(modifierKeysDown() & c.code, c.code) << c.code;
    }
    EXPECT_EQ(modifierKeysDown(), base::SHIFT_MASK | base::CTRL_MASK | base::ALT_MASK);
    // Keys go up in the order they went down, so releasing Shift is checked while Control and Alt
    // are still held.
    for (const Case& c : cases) {
        held &= ~c.modifier;
        QTest::keyRelease(w, c.key, Qt::KeyboardModifiers(held));
        EXPECT_EQ(modifierKeysDown() & c.code, 0) << c.code;
    }
}

TEST_F(PointerTest, TheScriptedPresenterRecordsEachBoxAndAnswersInTurn)
{
    ScriptedMessageBox boxes;
    // One answer is scripted for two boxes. The first returns IDNO although its style offers just
    // OK, and the second, with no answer left, returns IDOK.
    boxes.answer(IDNO);
    EXPECT_EQ(messageBox(view, "Cannot find the string \"caf\xE9\".", "Quillon",
                  MB_OK | MB_ICONINFORMATION),
        IDNO);
    EXPECT_EQ(
        messageBox(nullptr, "Printing could not start.", "", MB_OK | MB_ICONEXCLAMATION), IDOK);
    // Must stop the test if a box is missing, because both entries are indexed below.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].owner, view);
    // The presenter receives Unicode: byte 0xE9 of the message has become one accented letter.
    EXPECT_EQ(boxes.boxes()[0].text, u"Cannot find the string \"caf\u00e9\"."_qs);
    EXPECT_EQ(boxes.boxes()[0].caption, "Quillon");
    EXPECT_EQ(boxes.boxes()[0].icon(), MB_ICONINFORMATION);
    EXPECT_EQ(boxes.boxes()[1].icon(), MB_ICONEXCLAMATION);
}

TEST_F(PointerTest, TheRealPresenterShowsTheStyleOverTheOwnersWindow)
{
    // Null selects the presenter that shows a real QMessageBox.
    setMessageBoxPresenter(nullptr);
    struct Case {
        unsigned style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton press; // NoButton: the close box (Escape)
        int answer;
    };
    // Escape answers with Cancel where there is one and with OK in a box that has nothing else.
    // The default button counts from 1 in the order of the style, so MB_DEFBUTTON2 on Yes, No,
    // Cancel is No.
    const Case cases[] = {
        { MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information,
            QMessageBox::Ok, IDOK },
        { MB_OK | MB_ICONEXCLAMATION, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning,
            QMessageBox::NoButton, IDOK },
        { MB_YESNO | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
            QMessageBox::Question, QMessageBox::No, IDNO },
        { MB_YESNOCANCEL | MB_DEFBUTTON2, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
            QMessageBox::No, QMessageBox::NoIcon, QMessageBox::NoButton, IDCANCEL },
        { MB_RETRYCANCEL | MB_ICONHAND, QMessageBox::Retry | QMessageBox::Cancel,
            QMessageBox::Retry, QMessageBox::Critical, QMessageBox::Retry, IDRETRY },
        { MB_ABORTRETRYIGNORE | MB_DEFBUTTON3,
            QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Ignore,
            QMessageBox::NoIcon, QMessageBox::Abort, IDABORT },
    };
    for (const Case& c : cases) {
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QString shownText;
        QString shownCaption;
        QWidget* shownParent = nullptr;
        // messageBox returns only after the box is closed, so the code that inspects and answers
        // it is queued first and runs inside the box's own event loop. The locals it captures by
        // reference outlive that call.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->standardButtons();
            shownDefault = box->standardButton(box->defaultButton());
            shownIcon = box->icon();
            shownText = box->text();
            shownCaption = box->windowTitle();
            shownParent = box->parentWidget();
            // Closing comes last, after everything has been read from the box.
            if (c.press == QMessageBox::NoButton)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(c.press)->click();
        });
        EXPECT_EQ(messageBox(view, "It\x92s here.", "Quillon", c.style), c.answer) << c.style;
        EXPECT_EQ(shown, c.buttons) << c.style;
        EXPECT_EQ(shownDefault, c.defaultButton) << c.style;
        EXPECT_EQ(shownIcon, c.icon) << c.style;
        EXPECT_EQ(shownText, u"It\u2019s here."_qs);
        EXPECT_EQ(shownCaption, "Quillon");
        // The owner passed in is the child view, but the box is parented to the window that
        // contains it.
        EXPECT_EQ(shownParent, top.data()) << "over the owner's top-level window";
    }
}

} // namespace
} // namespace platform::win::test
