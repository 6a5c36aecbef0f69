/*
 * Checks property pages made by the module's class table: what they report about themselves, how
 * their controls are laid out, and what Apply does to a control. The information and layout tests
 * run over eight page classes without giving them any object to edit. The directories test edits
 * the fixture's three bare controls, while PageOnAShownControl binds a page to a control that is
 * showing a document, so that Apply has visible effects such as a navigation or a change of cookie
 * file. In both cases the site and objects are handed over before the page is activated.
 */
#include "control/load/jobs/LoadStates.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/QuillonClassTable.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/pages/CQuillonDirPropPage.h"
#include "control/shell/pages/CQuillonGeneralPropPage.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "platform/com/Bstr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/server/ClassTable.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/Font.h"
#include "platform/win/LogFont.h"
#include "platform/win/QtDc.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using DirPage = CQuillonDirPropPage;
using GeneralPage = CQuillonGeneralPropPage;

// A page as a container makes it, from the module's class table.
ComPtr<IPropertyPage> makePage(const CLSID& clsid)
{
    // Returns null if the class has no factory or the factory makes no page; both results are
    // dropped here, so callers must test the pointer before using it.
    ComPtr<IClassFactory> factory;
    quillonClassTable().getClassObject(clsid, IClassFactory::iid, factory.putVoid());
    ComPtr<IPropertyPage> page;
    if (factory)
        factory->CreateInstance(nullptr, IPropertyPage::iid, page.putVoid());
    return page;
}

struct DirectoriesPage : PropertyPageFixture {
    DirectoriesPage()
        : PropertyPageFixture(CLSID_CQuillonDirPropPage)
    {
    }
};

TEST_F(DirectoriesPage, FillShowsTheFirstObjectAndApplyWritesEveryFieldIntoEachInOrder)
{
    // The rows stand in the order Apply is expected to write them, since the put log below is
    // built from this table.
    const struct {
        int id;
        const char* property;
        std::string sample;
    } fields[] = {
        { DirPage::IDC_DOWNLOADDIR, "DownloadDir", "/srv/down" },
        { DirPage::IDC_SHORTCUTDIR, "ShortcutDir", "/srv/links" },
        { DirPage::IDC_COOKIESDIR, "CookiesDir", "/srv/cookies" },
    };
    // Only the first object is seeded, so the other two can show these values only if Apply wrote
    // them.
    for (const auto& field : fields)
        putPropertyText(*objects[0], field.property, field.sample);
    giveAll();
    activate();
    for (const auto& field : fields)
        EXPECT_EQ(shown(&frame, field.id), field.sample) << field.property;
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    // One change that leaves the text as it was.
    QWidget* download = pageControl(&frame, DirPage::IDC_DOWNLOADDIR);
    // End puts the cursor behind the text, so Backspace removes exactly the "x" just typed. The
    // text is the same again, yet the page counts as changed.
    QTest::keyClick(download, Qt::Key_End);
    QTest::keyClicks(download, "x");
    QTest::keyClick(download, Qt::Key_Backspace);
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);
    std::vector<std::string> expected;
    // Three objects with three fields each make nine puts, grouped by object.
    for (const ComPtr<CQuillonPro>& object : objects) {
        for (const auto& field : fields) {
            EXPECT_EQ(propertyText(*object, field.property), field.sample) << field.property;
            expected.push_back(std::string(field.property) + "=" + field.sample);
        }
    }
    EXPECT_EQ(recorder.puts(), expected);
    // The 0 before the edit, one 3 for the three keystrokes, and the 0 that Apply reports once the
    // values are written.
    EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3, 0 }));
}

// Every page is 250 x 110 dialog units of "MS Sans Serif" 8 pt, in pixels by the stand-in's
// dialog-unit conversion.
TEST(PropertyPageInfo, TitlesDescriptionsAndThePixelSizeOfTheDialog)
{
    platform::win::LogFont font;
    // A negative height asks for the character height without internal leading: 8 * 96 / 72 =
    // 10.67, rounded to 11.
    font.lfHeight = -11; // 8 pt at 96 pixels per inch
    font.lfFaceName = "MS Sans Serif";
    const auto dc = platform::win::QtDc::forScreen();
    // The font has to be selected before the base units are taken, because they are measured from
    // the font the device context holds.
    dc->selectFont(platform::win::Font::create(font));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height. Base units of 6 by 13, for example, would make 250 x 110 into 375 x 179 pixels.
    const platform::base::Rect size
        = platform::win::mapDialogRect({ 0, 0, 250, 110 }, platform::win::dialogBaseUnits(*dc));
    // Guards the expectation itself: a conversion that handed the units back unchanged would give
    // exactly 250.
    ASSERT_GT(size.width(), 250);

    const struct {
        CLSID clsid;
        const char* title;
        const char* description;
    } pages[] = {
        { CLSID_CQuillonGeneralPropPage, "General", "General Property Page" },
        { CLSID_CQuillonDirPropPage, "Directories", "Directories Property Page" },
        { CLSID_CQuillonBevelPropPage, "Display", "Display Property Page" },
        { CLSID_CQuillonPagesPropPage, "Pages", "Pages Property Page" },
        { CLSID_CQuillonMiscPropPage, "Misc", "Misc Property Page" },
        { CLSID_CQuillonProxyPropPage, "Proxy", "Proxy Property Page" },
        { CLSID_CQuillonPrintPropPage, "Printing", "Printing Property Page" },
        { CLSID_CQuillonEventsPropPage, "Events", "Events Property Page" },
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.title);
        ComPtr<IPropertyPage> page = makePage(c.clsid);
        ASSERT_TRUE(page);
        PROPPAGEINFO info {};
        ASSERT_EQ(page->GetPageInfo(&info), S_OK);
        EXPECT_EQ(cp1252FromBstr(info.title), c.title);
        EXPECT_EQ(cp1252FromBstr(info.docString), c.description);
        EXPECT_EQ(cp1252FromBstr(info.helpFile), "Marvik3.hlp");
        EXPECT_EQ(info.helpContext, 0u);
        EXPECT_EQ(info.size.cx, size.width());
        EXPECT_EQ(info.size.cy, size.height());
        // The strings GetPageInfo returns belong to the caller, so they are freed here, after the
        // last comparison that reads them.
        SysFreeString(info.title);
        SysFreeString(info.docString);
        SysFreeString(info.helpFile);
    }
}

// At the size the page asks for, every control and label has the room it needs and none lies
// over another, whatever room this style's controls take.
TEST(PropertyPageLayout, NoControlIsSqueezedOrOverlapsAnother)
{
    const CLSID pages[] = { CLSID_CQuillonGeneralPropPage, CLSID_CQuillonDirPropPage,
        CLSID_CQuillonBevelPropPage, CLSID_CQuillonPagesPropPage, CLSID_CQuillonMiscPropPage,
        CLSID_CQuillonProxyPropPage, CLSID_CQuillonPrintPropPage, CLSID_CQuillonEventsPropPage };
    for (const CLSID& clsid : pages) {
        ComPtr<IPropertyPage> page = makePage(clsid);
        ASSERT_TRUE(page);
        PROPPAGEINFO info {};
        ASSERT_EQ(page->GetPageInfo(&info), S_OK);
        // The title is converted to a string of its own for the trace, so it has to be read before
        // the BSTR is freed.
        SCOPED_TRACE(cp1252FromBstr(info.title));
        SysFreeString(info.title);
        SysFreeString(info.docString);
        SysFreeString(info.helpFile);
        QWidget frame;
        // The frame gets exactly the size the page asked for, so any lack of room comes from the
        // page's own figure.
        frame.resize(info.size.cx, info.size.cy);
        frame.show();
        ASSERT_EQ(page->Activate(&frame, { 0, 0, info.size.cx, info.size.cy }, TRUE), S_OK);
        // Layouts settle on posted events; geometry read before this could still be provisional.
        QCoreApplication::sendPostedEvents();

        std::vector<QWidget*> controls;
        for (QWidget* widget : frame.findChildren<QWidget*>()) {
            // Only the widgets a user reads or operates are compared. Plain containers are left
            // out, since they cover their children by design.
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
                || qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
                || qobject_cast<QListWidget*>(widget))
                controls.push_back(widget);
        }
        // With an empty list both loops below would pass without checking anything.
        ASSERT_GT(controls.size(), 2u);
        for (QWidget* control : controls) {
            // The hint depends on the style and font in use, so the test compares against it
            // rather than against fixed pixel sizes.
            const QSize least = control->minimumSizeHint();
            EXPECT_TRUE(control->width() >= least.width() && control->height() >= least.height())
                << control->metaObject()->className() << " " << control->objectName().toStdString()
                << " squeezed";
        }
        // Controls may have different parents, so their rectangles are moved into the frame's
        // coordinates before they are compared.
        const auto placed
            = [&](QWidget* w) { return QRect(w->mapTo(&frame, QPoint()), w->size()); };
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 tests each pair once and never a control with itself: three
            // controls give 0-1, 0-2 and 1-2.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                // A control inside another, such as the edit of an editable combo box, lies over
                // it rightly.
                if (controls[i]->isAncestorOf(controls[j])
                    || controls[j]->isAncestorOf(controls[i]))
                    continue;
                EXPECT_FALSE(placed(controls[i]).intersects(placed(controls[j])))
                    << controls[i]->metaObject()->className() << " "
                    << controls[i]->objectName().toStdString() << " / "
                    << controls[j]->metaObject()->className() << " "
                    << controls[j]->objectName().toStdString();
            }
        }
        // The page is deactivated while the frame that holds its window still exists.
        page->Deactivate();
    }
}

// A page editing the control that shows a page in the test container.
class PageOnAShownControl : public testing::ShownPageTest {
protected:
    // Needs the control to exist already. A failed assertion leaves only this helper, so the test
    // body carries on after it.
    void open(const CLSID& clsid)
    {
        page = makePage(clsid);
        ASSERT_TRUE(page);
        site = makeObject<RecordingPageSite>();
        page->SetPageSite(site.get());
        // SetObjects takes an array, and the address of this single pointer serves as an array of
        // one.
        IUnknown* object = control->identity();
        ASSERT_EQ(page->SetObjects(1, &object), S_OK);
        frame.resize(500, 300);
        frame.show();
        ASSERT_EQ(page->Activate(&frame, { 0, 0, 400, 200 }, FALSE), S_OK);
    }

    // The page lets go of the control before the base class takes its fixture down, and is
    // deactivated while the frame is still alive. The check covers a test that ended before a page
    // was made.
    void TearDown() override
    {
        if (page)
            page->Deactivate();
        page.reset();
        ShownPageTest::TearDown();
    }

    // Reads the raw bytes, with no newline conversion. A file that can't be opened gives an empty
    // string, so compare against text known not to be empty.
    std::string text(const std::filesystem::path& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    QWidget frame;
    ComPtr<IPropertyPage> page;
    ComPtr<RecordingPageSite> site;
};

// Either change alone enables Apply, whose PageURL put loads the start page again.
TEST_F(PageOnAShownControl, GeneralApplyNavigatesToThePageUrlAgain)
{
    // Serves both as the text the page must show and as the target each navigation must name.
    const std::string url = testing::FileUrl((dir() / "page.txt").string());
    // The lambdas capture nothing, so they convert to plain function pointers; the frame is passed
    // in instead.
    struct Change {
        const char* what;
        void (*make)(QWidget& frame);
    };
    const Change changes[] = {
        { "ticking Show Referer",
            [](QWidget& frame) {
                QTest::keyClick(pageControl(&frame, GeneralPage::IDC_SHOWREFERER), Qt::Key_Space);
            } },
        { "another cookie policy",
            [](QWidget& frame) {
                auto* list
                    = static_cast<QComboBox*>(pageControl(&frame, GeneralPage::IDC_COOKIECONTROL));
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Down);
            } },
    };
    open(CLSID_CQuillonGeneralPropPage);
    EXPECT_EQ(shown(&frame, GeneralPage::IDC_PAGEURL), url);
    // Both rounds use the same open page. Clearing the log first makes the count of one below
    // refer to this round's Apply alone.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        log.clear();
        change.make(frame);
        ASSERT_EQ(page->IsPageDirty(), S_OK);
        EXPECT_EQ(page->Apply(), S_OK);
        // The event may arrive only after Apply has returned, so messages are pumped until it is
        // logged.
        EXPECT_TRUE(testsupport::ControlContainer::pumpUntil(
            [&] { return !log.texts("BeforeNavigate").empty(); }));
        ASSERT_EQ(log.texts("BeforeNavigate").size(), 1u);
        for (const testsupport::ControlEventLog::Event& event : log.events()) {
            if (event.name == "BeforeNavigate")
                EXPECT_EQ(event.args.at(0), url);
        }
        // The load is run to its end before the next round, so that the second change doesn't meet
        // a navigation still under way. Current() is asked afresh on each pass and may be null in
        // between.
        EXPECT_TRUE(testsupport::ControlContainer::pumpUntil([&] {
            container.tick();
            return Current() && Current()->GetState() == StateDone;
        }));
    }
}

// The CookiesDir put saves the jar to the file of the old directory, then empties it and loads the
// new directory's file.
TEST_F(PageOnAShownControl, DirectoriesApplyMovesTheCookieJar)
{
    // The page moves the control from the first folder to the second; the third only holds a
    // reference file to compare with.
    const std::filesystem::path oldDir = dir() / "old", newDir = dir() / "new",
                                expectedDir = dir() / "expected";
    for (const auto& folder : { oldDir, newDir, expectedDir })
        std::filesystem::create_directory(folder);
    // The two cookies share domain, path and expiry and differ only in name and value, so the
    // final header tells which of them the jar holds.
    const auto cookie = [](const std::string& nameValue) {
        CHttpCookie made;
        made.nameValue = nameValue;
        made.domain = "web.test";
        made.path = "/";
        made.expiry = 2000000000;
        made.transient = false;
        return made;
    };
    // The jar of the new directory, and what the old one's file must hold once saved.
    const auto writeJar = [&](const std::filesystem::path& folder, const std::string& nameValue) {
        // The jar class writes the reference files itself, so the byte comparisons below don't
        // depend on knowing the file format.
        CCookieJar jar;
        jar.Load(folder.string() + "/");
        ASSERT_TRUE(jar.Add(cookie(nameValue)));
        ASSERT_EQ(jar.Save(), 0);
    };
    writeJar(newDir, "beta=2");
    writeJar(expectedDir, "alpha=1");
    // Kept from before the move, to show later that switching to this folder reads its file
    // without changing it.
    const std::string newFile = text(newDir / "TSLW.CKI");
    ASSERT_FALSE(newFile.empty());

    ASSERT_EQ(control->put_CookiesDir(Bstr::fromCp1252(oldDir.string()).get()), S_OK);
    std::shared_ptr<CCookieJar> jar = control->GetCookieJar();
    ASSERT_TRUE(jar->Add(cookie("alpha=1")));
    // The added cookie is still only in memory. A file found here after Apply must therefore have
    // been written by the directory change.
    ASSERT_FALSE(std::filesystem::exists(oldDir / "TSLW.CKI"));

    // Opened after the direct put, so the page picks up the old folder as its starting text.
    open(CLSID_CQuillonDirPropPage);
    auto* edit = qobject_cast<QLineEdit*>(pageControl(&frame, DirPage::IDC_COOKIESDIR));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), oldDir.string());
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(newDir.string()));
    EXPECT_EQ(page->Apply(), S_OK);

    EXPECT_EQ(text(oldDir / "TSLW.CKI"), text(expectedDir / "TSLW.CKI"));
    EXPECT_EQ(text(newDir / "TSLW.CKI"), newFile);
    // The pointer was taken before Apply, so these checks also show that the same jar object is
    // refilled, not replaced. A header of "beta=2" alone means that "alpha=1" was dropped from
    // memory.
    EXPECT_EQ(jar->GetFilePath(), (newDir / "TSLW.CKI").string());
    EXPECT_EQ(jar->GetCookieHeader("web.test", "/"), "beta=2");
}

} // namespace
} // namespace marvik
