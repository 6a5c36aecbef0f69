/*
 * Drives the General and the directory property pages the way a property frame does: objects are
 * given to the page, the page is activated inside a frame widget, its controls are worked by
 * simulated keys and clicks, and Apply carries the fields back. The site keeps the statuses the
 * page reports, 0 when clean and 3 when changed, and the recorder keeps the property puts, so a
 * test clears them where earlier steps would blur the result. Scripted dialogs answer the browse
 * buttons. The conversion helpers are checked on bare widgets, without a page.
 */
#include "control/shell/CQuillonPro.h"
#include "control/shell/QuillonClassTable.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/pages/CQuillonDirPropPage.h"
#include "control/shell/pages/CQuillonGeneralPropPage.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IPropertyPageSite.h"
#include "platform/com/server/ClassTable.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using Page = CQuillonGeneralPropPage;

// A field of the General page: its control, the property it edits, a value other than the
// property's default, and whether the property is a text.
struct Field {
    int id;
    const char* property;
    std::string sample;
    bool text = true;
};

// The order of the rows is part of the expectation: the Apply test builds its list of puts from
// this table, so a row moved here must match the order in which the page writes.
const std::vector<Field>& generalFields()
{
    static const std::vector<Field> fields = {
        { Page::IDC_PAGEURL, "PageURL", "http://web.test/start.htm" },
        { Page::IDC_HOMEPAGE, "HomePage", "http://home.test/" },
        { Page::IDC_AUTHENTICNAME, "AuthenticName", "Zo\u00eb" },
        { Page::IDC_AUTHENTICPASSWORD, "AuthenticPassword", "s3cret" },
        { Page::IDC_FROMNAME, "FromName", "me@web.test" },
        { Page::IDC_SHOWREFERER, "ShowReferer", "0", false },
        { Page::IDC_COOKIECONTROL, "CookieControl", "2", false },
    };
    return fields;
}

// Opens the General page. The directory fixture builds on this one and then opens its own page
// instead.
struct PageFixture : PropertyPageFixture {
    PageFixture()
        : PropertyPageFixture(CLSID_CQuillonGeneralPropPage)
    {
    }
};

TEST_F(PageFixture, FillShowsTheFirstObjectOnlyAndLeavesThePageClean)
{
    // Only the first object gets the samples, so a field that shows its sample can have read it
    // from nowhere else.
    for (const Field& field : generalFields())
        putPropertyText(*objects[0], field.property, field.sample);
    giveAll();
    activate();
    for (const Field& field : generalFields())
        EXPECT_EQ(shown(&frame, field.id), field.sample) << field.property;
    // Filling sets the controls from code, and that must not count as a change by the user. The
    // site therefore hears a single 0 and no 3.
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(site->statuses, std::vector<DWORD> { 0 });
}

TEST_F(PageFixture, ApplyWritesEveryFieldIntoEachObject)
{
    for (const Field& field : generalFields())
        putPropertyText(*objects[0], field.property, field.sample);
    giveAll();
    activate();
    // One change alone: the referer box, ticked and unticked again.
    auto* referer = static_cast<QCheckBox*>(pageControl(&frame, Page::IDC_SHOWREFERER));
    // The sample for this box is 0, so the first space ticks it and the second unticks it. The
    // value ends where it began, yet the page counts as changed: the flag records that a control
    // was touched, not that its value differs.
    QTest::keyClick(referer, Qt::Key_Space);
    QTest::keyClick(referer, Qt::Key_Space);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    // Drops the puts that set up the first object, leaving only those made by Apply.
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);
    // Every field into each object in turn, in the table's order.
    std::vector<std::string> expected;
    // The outer loop runs over the objects, so the expected log holds the whole table for the
    // first object, ending in ShowReferer=0 and CookieControl=2, before it starts again for the
    // next.
    for (const ComPtr<CQuillonPro>& object : objects) {
        for (const Field& field : generalFields()) {
            EXPECT_EQ(propertyText(*object, field.property), field.sample) << field.property;
            expected.push_back(std::string(field.property) + "=" + field.sample);
        }
    }
    EXPECT_EQ(recorder.puts(), expected);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    // 0 comes from activation, 3 from the first key press and 0 from Apply. The second key press
    // adds nothing because the page is already changed.
    EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3, 0 }));
}

// Each kind of change marks the page dirty once: the site hears 3 on the first change only.
TEST_F(PageFixture, EachKindOfChangeMarksThePageDirtyOnce)
{
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas in the table can capture nothing and get the
        // frame as their argument.
        void (*make)(QWidget& frame);
    };
    const Change changes[] = {
        { "typing a start URL",
            [](QWidget& frame) {
                QTest::keyClicks(pageControl(&frame, Page::IDC_PAGEURL), "x");
                // The second key is what tests "once": with a report for each key, the log would
                // read 0, 3, 3.
                QTest::keyClicks(pageControl(&frame, Page::IDC_PAGEURL), "y");
            } },
        { "typing a password",
            [](QWidget& frame) {
                QTest::keyClicks(pageControl(&frame, Page::IDC_AUTHENTICPASSWORD), "p");
            } },
        { "another cookie policy",
            [](QWidget& frame) {
                auto* list = static_cast<QComboBox*>(pageControl(&frame, Page::IDC_COOKIECONTROL));
                list->setFocus();
                // One step down moves the list from entry 0 to entry 1, the value looked for after
                // the loop.
                QTest::keyClick(list, Qt::Key_Down);
            } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Cleared before activation, so the 0 that activation reports belongs to this row's
        // expected log.
        site->statuses.clear();
        giveAll();
        activate();
        change.make(frame);
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3 }));
        // Leaves the page unchanged for the next row. The written values stay in the objects and
        // are what the next activation shows.
        page->Apply();
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    }
    // Read from the third object, which shows that the choice reached more than the object the
    // page was filled from.
    const std::string policy = propertyText(*objects[2], "CookieControl");
    EXPECT_EQ(policy, "1");
}

TEST_F(PageFixture, ApplyWithoutAChangeWritesNothing)
{
    for (const Field& field : generalFields())
        putPropertyText(*objects[0], field.property, field.sample);
    giveAll();
    activate();
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(propertyText(*objects[1], "FromName"), "");
    EXPECT_EQ(propertyText(*objects[1], "ShowReferer"), "1");
    EXPECT_EQ(site->statuses, std::vector<DWORD> { 0 });
}

// Objects without the automation interface: skipped by Apply, and a first one leaves the fields
// empty.
TEST_F(PageFixture, ObjectsWithoutTheInterfaceAreSkipped)
{
    // Any COM object that is not the control will do here; a page site is simply at hand.
    ComPtr<RecordingPageSite> stranger = makeObject<RecordingPageSite>();
    // The stranger comes first, so the page has nothing to fill from. It does not fall back on the
    // second object: the text stays empty and the list has no selection, shown as -1.
    give({ stranger.get(), objects[1]->identity() });
    activate();
    EXPECT_EQ(shown(&frame, Page::IDC_HOMEPAGE), "");
    EXPECT_EQ(shown(&frame, Page::IDC_COOKIECONTROL), "-1");
    // Without a change Apply would write nothing, and the skipping of the stranger would not be
    // put to the test.
    QTest::keyClicks(pageControl(&frame, Page::IDC_FROMNAME), "a@b.test");
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(propertyText(*objects[1], "FromName"), "a@b.test");
    // No entry selected writes -1, which the property stores as given.
    EXPECT_EQ(propertyText(*objects[1], "CookieControl"), "-1");
}

TEST_F(PageFixture, BrowsePutsTheChosenFilesUrlIntoItsField)
{
    struct Case {
        int button;
        int field;
        const char* title;
    };
    const Case cases[] = {
        { Page::IDC_BROWSE_PAGEURL, Page::IDC_PAGEURL, "Open URL" },
        { Page::IDC_BROWSE_HOMEPAGE, Page::IDC_HOMEPAGE, "Select Home Page" },
    };
    giveAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        activate();
        const std::string before = shown(&frame, c.field);
        // The answer has to be in place before the click, because the click is what opens the
        // dialog.
        dialogs.cancelFile();
        QTest::mouseClick(pageControl(&frame, c.button), Qt::LeftButton);
        EXPECT_EQ(shown(&frame, c.field), before);
        // Cancelling must leave both the field and the changed flag alone. This holds for the
        // second row too, because the first row ends with an Apply.
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);

        dialogs.confirmFile("/srv/my pages/start.htm");
        QTest::mouseClick(pageControl(&frame, c.button), Qt::LeftButton);
        EXPECT_EQ(shown(&frame, c.field), "file:///srv/my%20pages/start.htm");
        EXPECT_EQ(page->IsPageDirty(), S_OK);

        // The last request is the confirmed one; the cancelled dialog came before it.
        const platform::win::FileDialogData& asked = dialogs.fileRequests().back();
        EXPECT_EQ(asked.title, c.title);
        EXPECT_EQ(asked.fileName, "*.htm");
        // Label and pattern alternate between the bars, and a double bar ends the list. Several
        // patterns for one label are separated by semicolons.
        EXPECT_EQ(asked.filter,
            "HTML files (*.htm, *.html)|*.htm;*.html|GIF images (*.gif)|*.gif|JPEG Images (*.jpg, "
            "*.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||");
        EXPECT_EQ(asked.flags,
            platform::win::OFN_FILEMUSTEXIST | platform::win::OFN_NOCHANGEDIR
                | platform::win::OFN_HIDEREADONLY | platform::win::OFN_EXPLORER);
        page->Apply();
    }
}

TEST_F(PageFixture, TheWidgetLivesFromActivateToDeactivate)
{
    giveAll();
    activate();
    auto* edit = qobject_cast<QLineEdit*>(pageControl(&frame, Page::IDC_PAGEURL));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(
        qobject_cast<QLineEdit*>(pageControl(&frame, Page::IDC_AUTHENTICPASSWORD))->echoMode(),
        QLineEdit::Password);
    // An empty name matches any widget, so the search is limited to direct children; otherwise a
    // control inside the page could be found instead of the page's own widget.
    auto* pageWidget = frame.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pageWidget, nullptr);
    EXPECT_EQ(pageWidget->geometry(), QRect(0, 0, 400, 200));
    // Move takes left, top, right and bottom, while QRect takes a position and a size: 310 - 10
    // gives the width 300 and 220 - 20 the height 200.
    EXPECT_EQ(page->Move({ 10, 20, 310, 220 }), S_OK);
    EXPECT_EQ(pageWidget->geometry(), QRect(10, 20, 300, 200));
    EXPECT_EQ(page->Show(0), S_OK);
    // isHidden tells the widget's own state. isVisible would also depend on whether the frame
    // itself is on screen.
    EXPECT_TRUE(pageWidget->isHidden());
    EXPECT_EQ(page->Show(5), S_OK);
    EXPECT_FALSE(pageWidget->isHidden());
    // A change left unapplied when the widget goes: nothing is left to write, and nothing breaks.
    QTest::keyClicks(edit, "z");
    // From here on edit and pageWidget point to a widget that is gone and must not be used; the
    // next line looks the control up anew.
    EXPECT_EQ(page->Deactivate(), S_OK);
    EXPECT_EQ(pageControl(&frame, Page::IDC_PAGEURL), nullptr);
    // The typed z went with the widget, so Apply succeeds with nothing to write and the second
    // object's URL stays empty.
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(propertyText(*objects[1], "PageURL"), "");
}

// The page's information needs somewhere to go; its help opens the named help file.
TEST_F(PageFixture, PageInfoNeedsAnOutPointerAndHelpOpensTheHelpFile)
{
    EXPECT_EQ(page->GetPageInfo(nullptr), E_POINTER);
    // Only the directory is passed in; the page adds the separator and the file name.
    EXPECT_EQ(page->Help(u"/opt/marvik/help"), S_OK);
    EXPECT_EQ(
        dialogs.documentsOpened(), std::vector<std::string> { "/opt/marvik/help/Marvik3.hlp" });
}

// Numbers read as signed decimals, anything else as 0; lists write -1 when nothing is selected.
TEST(PropertyPageConversions, NumbersAndListsReadAsTheControlsShowThem)
{
    // The text must be a number as a whole: 7x gives 0, not the leading 7. 2147483647 is the
    // largest LONG, and one more gives 0 rather than wrapping round or stopping at the limit.
    const struct {
        const char* typed;
        LONG read;
    } numbers[] = { { "-3", -3 }, { "42", 42 }, { "abc", 0 }, { "", 0 }, { "7x", 0 },
        { "2147483647", 2147483647 }, { "2147483648", 0 } };
    QLineEdit edit;
    for (const auto& c : numbers) {
        edit.setText(c.typed);
        EXPECT_EQ(CQuillonPropPage::Number(edit), c.read) << c.typed;
    }
    CQuillonPropPage::SetNumber(edit, -17);
    EXPECT_EQ(edit.text(), "-17");

    QComboBox list;
    list.addItems({ "None", "Top", "Bottom" });
    const struct {
        LONG value;
        // Three entries make 0 to 2 the valid values. The row with 3 follows one that selected
        // entry 0, so reading -1 shows that a value past the end clears the selection instead of
        // keeping the old one.
        LONG read;
    } selections[] = { { 2, 2 }, { 0, 0 }, { 3, -1 }, { -1, -1 } };
    for (const auto& c : selections) {
        CQuillonPropPage::SetSelection(list, c.value);
        EXPECT_EQ(CQuillonPropPage::Selection(list), c.read) << c.value;
    }

    QCheckBox box;
    // Any value other than 0 ticks the box, but it reads back as 1, so the 5 is not kept.
    CQuillonPropPage::SetCheck(box, 5);
    EXPECT_EQ(CQuillonPropPage::Check(box), 1);
    CQuillonPropPage::SetCheck(box, 0);
    EXPECT_EQ(CQuillonPropPage::Check(box), 0);
}

using DirPage = CQuillonDirPropPage;

struct DirPageFixture : PageFixture {
    // The base has already opened the General page by now; this call puts the directory page in
    // its place.
    DirPageFixture() { open(CLSID_CQuillonDirPropPage); }

    std::string text(int id) { return shown(&frame, id); }
};

TEST_F(DirPageFixture, FillAndApplyCarryEveryDirectory)
{
    QTemporaryDir download, shortcuts, cookies, chosen;
    const std::string paths[] = { download.path().toStdString(), shortcuts.path().toStdString(),
        cookies.path().toStdString() };
    // The temporary Bstr owns the string and frees it at the end of the statement, after the call
    // has returned.
    controls[0]->put_DownloadDir(Bstr::fromCp1252(paths[0]).get());
    controls[0]->put_ShortcutDir(Bstr::fromCp1252(paths[1]).get());
    controls[0]->put_CookiesDir(Bstr::fromCp1252(paths[2]).get());
    giveAll();
    activate();
    EXPECT_EQ(text(DirPage::IDC_DOWNLOADDIR), paths[0]);
    EXPECT_EQ(text(DirPage::IDC_SHORTCUTDIR), paths[1]);
    EXPECT_EQ(text(DirPage::IDC_COOKIESDIR), paths[2]);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    // The added slash must not reach the field or the objects: the path expected below has none.
    dialogs.confirmDirectory(chosen.path().toStdString() + "/");
    QTest::mouseClick(pageControl(&frame, DirPage::IDC_BROWSE_DOWNLOADDIR), Qt::LeftButton);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    EXPECT_EQ(page->Apply(), S_OK);
    // Takes the getter as a member pointer so that one reader serves the three properties. The
    // caller owns the returned BSTR, so its text is copied before it is freed.
    const auto read = [](IQuillonPro& object, HRESULT (IQuillonPro::*get)(BSTR*)) {
        BSTR value = nullptr;
        (object.*get)(&value);
        const std::string result = cp1252FromBstr(value);
        SysFreeString(value);
        return result;
    };
    for (const ComPtr<IQuillonPro>& object : controls) {
        EXPECT_EQ(read(*object, &IQuillonPro::get_DownloadDir), chosen.path().toStdString());
        // Only the download directory was changed, yet the other two are written as well, also
        // into objects that did not have them.
        EXPECT_EQ(read(*object, &IQuillonPro::get_ShortcutDir), paths[1]);
        EXPECT_EQ(read(*object, &IQuillonPro::get_CookiesDir), paths[2]);
    }
}

// The chooser of each field: what it offers, and what lands in the field.
TEST_F(DirPageFixture, TheChosenDirectoryLandsWithoutATrailingSeparator)
{
    struct Case {
        int button;
        int field;
        const char* title;
        std::optional<std::string> chosen; // none: cancelled
        std::string expected;
    };
    // A trailing slash is dropped, so /srv/down/ lands as /srv/down, but the root stays / because
    // dropping its slash would leave nothing. The last row cancels and keeps the text that was
    // there.
    const Case cases[] = {
        { DirPage::IDC_BROWSE_DOWNLOADDIR, DirPage::IDC_DOWNLOADDIR, "Select Download Directory",
            "/srv/down/", "/srv/down" },
        { DirPage::IDC_BROWSE_SHORTCUTDIR, DirPage::IDC_SHORTCUTDIR, "Select Shortcuts Directory",
            "/srv/links", "/srv/links" },
        { DirPage::IDC_BROWSE_COOKIESDIR, DirPage::IDC_COOKIESDIR, "Select Cookies Directory", "/",
            "/" },
        { DirPage::IDC_BROWSE_COOKIESDIR, DirPage::IDC_COOKIESDIR, "Select Cookies Directory",
            std::nullopt, "/offered" },
    };
    giveAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        activate();
        auto* edit = qobject_cast<QLineEdit*>(pageControl(&frame, c.field));
        edit->setText("/offered");
        // Clears any change made by setting the text, so that the flag checked below speaks for
        // the chooser alone. The cancelled row depends on this.
        page->Apply();
        if (c.chosen)
            dialogs.confirmDirectory(*c.chosen);
        else
            dialogs.cancelDirectory();
        QTest::mouseClick(pageControl(&frame, c.button), Qt::LeftButton);
        EXPECT_EQ(text(c.field), c.expected);
        EXPECT_EQ(page->IsPageDirty(), c.chosen ? S_OK : S_FALSE);
        // Stops here when no chooser was opened, since back() on an empty list is undefined.
        ASSERT_FALSE(dialogs.directoryRequests().empty());
        EXPECT_EQ(dialogs.directoryRequests().back().title, c.title);
        // The chooser starts from the directory the field holds at the time of the click.
        EXPECT_EQ(dialogs.directoryRequests().back().directory, "/offered");
    }
}

} // namespace
} // namespace marvik
