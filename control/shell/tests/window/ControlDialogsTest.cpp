// The control's dialogs and choosers, reached through its members with a scripted presenter that
// presses their buttons, over pages of the scripted server and of the test's folder.
#include "control/shell/dialogs/ControlDialogs.h"
#include "control/load/host/NavigateRequest.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/page/CHistoryList.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/dialogs/CFindDialog.h"
#include "control/shell/dialogs/COpenLocationDialog.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "platform/base/Cp1252.h"
#include "platform/com/LateBound.h"
#include "platform/win/MessageBox.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "testsupport/HttpStep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace marvik::testing {
namespace {

using namespace platform::com;
using platform::win::ScriptedCommonDialogs;
using testsupport::HttpStep;
namespace fs = std::filesystem;

// Reads the whole file in binary, so the line ends of a shortcut and the zero bytes of a picture
// compare exactly. A file that cannot be opened gives an empty string, so a missing file shows up
// as a mismatch in the caller's comparison.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The exact bytes expected of a shortcut file: one section, one URL line, and CR LF after each.
std::string Shortcut(const std::string& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

// ASSERT_NE returns from this helper alone, so after a failure the dialog callback goes on to its
// own next step. The enabled check matters because Qt's click() does nothing on a disabled button,
// and the test would then fail somewhere less clear.
void Press(QDialog& dialog, int id)
{
    QAbstractButton* button = DialogButton(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

// Holds the scripted answers and the log of addresses that the control asked to navigate to. SetUp
// only prepares folders and saved properties; the control exists once Start has run.
class ControlDialogsTest : public PageQueryTest {
protected:
    void SetUp() override
    {
        PageQueryTest::SetUp();
        fs::create_directory(dir() / "shortcuts");
        fs::create_directory(dir() / "downloads");
        // Filled in before create() is called, so the control starts with both folders pointing
        // into the test's own directory.
        setup.savedProperties = { SavedText(u"ShortcutDir", (dir() / "shortcuts").string()),
            SavedText(u"DownloadDir", (dir() / "downloads").string()) };
    }
    // Kept apart from SetUp so that a test can still change the setup first, as the test without a
    // window does with its beforeWindow hook.
    void Start()
    {
        create();
        // Logs the address before deciding about it, so cancelled navigations are in the list too.
        control->onBeforeNavigate = [this](NavigateRequest& request) {
            navigated.push_back(request.url);
            // Web addresses typed in a dialog go no further than the container.
            request.cancel = request.url.starts_with("http://www.");
        };
    }
    // Reads lVal without looking at the variant's type, so it suits only members that return a
    // long. AboutBox returns nothing and is therefore checked through call() itself.
    LONG Result(std::u16string_view member, std::vector<Variant> arguments)
    {
        return call(member, std::move(arguments)).lVal;
    }

    ScriptedCommonDialogs dialogs;
    // Grows over the whole test, page loads included; clear it before comparing it with the
    // outcome of a single step.
    std::vector<std::string> navigated;
};

// Calls the members from the hook that runs before the window exists. Each must return its
// "nothing done" value, and no dialog may reach the presenter.
TEST_F(ControlDialogsTest, WithoutTheWindowNothingIsShown)
{
    const std::string url = serve("/page.htm", "text/html", PageText("Page"));
    std::vector<LONG> results;
    // Must be set before Start(), which triggers it. If the hook did not run, the results would
    // stay empty and the comparison below would fail.
    setup.beforeWindow = [&](testsupport::ControlContainer& c) {
        const auto number = [&](std::u16string_view member, std::vector<Variant> arguments) {
            Variant result;
            EXPECT_EQ(invokeMethodByName(c.dispatch(), member, std::move(arguments), &result), S_OK)
                << std::string(member.begin(), member.end());
            // 99 marks a member that returned no value, which keeps it apart from a returned 0. In
            // the expected list it stands fourth, for AboutBox.
            results.push_back(result.vt == VT_EMPTY ? 99 : result.lVal);
        };
        number(u"ShowURLDialog", { Text("http://a.test/") });
        number(u"ShowOpenFileDialog", { Text("a.htm") });
        number(u"FindString", { Number(1), Text("a"), Number(0), Number(0) });
        number(u"AboutBox", {});
        number(u"AddToFavorites", { Text(""), Number(1) });
        number(u"ShowFavoritesDialog", {});
        // The address is served but was not loaded, and the result is 1, the same as the save test
        // expects for an unknown address. The last argument asks for a dialog, yet none is shown.
        number(u"SaveObjectToFile", { Text(url), Text(""), Number(1) });
    };
    Start();
    EXPECT_EQ(results, (std::vector<LONG> { 0, 0, 0, 99, -1, 0, 1 }));
    EXPECT_TRUE(dialogs.shown().empty());
}

// Checks first what the dialog offers and then, case by case, what its text turns into when OK is
// pressed.
TEST_F(ControlDialogsTest, OpenUrlOffersTheWebHistoryAndNavigatesToWhatWasTyped)
{
    Start();
    const std::string longUrl = "http://b.test/long.htm";
    CHistoryList& history = control->pageManager().GetHistory();
    // Empties the list so that the four visits added below are its whole content. Of these the
    // dialog offers the two http addresses, newest first; the internal page and the bare "x.htm"
    // are left out.
    history.RemoveAll();
    for (const char* url : { "Quillon://Internal/History.htm", "http://a.test/", "x.htm" })
        history.AppendVisit(url, "");
    history.AppendVisit(longUrl, "");

    QStringList offered;
    QString selected;
    dialogs.onDialog([&](QDialog& dialog) {
        // The loop and the selection below allow for a missing combo box: it leaves the list
        // empty, and the test fails by comparison and not by a crash.
        auto* combo = dialog.findChild<QComboBox*>(DialogControlName(COpenLocationDialog::ComboId));
        for (int i = 0; combo && i < combo->count(); ++i)
            offered << combo->itemText(i);
        // The caller's text has to be selected in full, not merely present, so that typing
        // replaces it.
        selected = combo ? combo->lineEdit()->selectedText() : QString();
        Press(dialog, DialogCancel);
        return dialog.result();
    });
    EXPECT_EQ(Result(u"ShowURLDialog", { Text("http://c.test/start.htm") }), 0);
    EXPECT_EQ(offered, QStringList({ QString::fromStdString(longUrl), "http://a.test/" }));
    EXPECT_EQ(selected, "http://c.test/start.htm");
    EXPECT_EQ(dialogs.shown(), std::vector<std::string> { "dialog Open URL" });
    EXPECT_TRUE(navigated.empty());

    const std::string file = writeFile("typed.htm", PageText("Typed")).string();
    struct Case {
        std::string typed;
        std::string navigated; // empty: none
        LONG result;
    };
    const Case cases[] = {
        { "www.example.test/a.htm", "http://www.example.test/a.htm", 1 },
        { FileUrl(file), FileUrl(file), 1 },
        { file, FileUrl(file), 1 },
        { "", "", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Drops the previous case's address, so the comparison sees only what this case caused.
        navigated.clear();
        dialogs.onDialog([&](QDialog& dialog) {
            auto* combo
                = dialog.findChild<QComboBox*>(DialogControlName(COpenLocationDialog::ComboId));
            combo->setEditText(QString::fromStdString(c.typed));
            Press(dialog, DialogOk);
            return dialog.result();
        });
        EXPECT_EQ(Result(u"ShowURLDialog", { Text("") }), c.result);
        // An empty expected address has to become an empty list, not a list holding one empty
        // string.
        EXPECT_EQ(navigated,
            c.navigated.empty() ? std::vector<std::string> {}
                                : std::vector<std::string> { c.navigated });
    }
    // The www address was cancelled, so the file is what must finally load. current() is tested
    // first because there may be no page yet while ticking.
    ASSERT_TRUE(tickUntil([&] {
        return current() && current()->GetState() == StateDone
            && CHtmlPage::UrlText(current()->GetUrl()) == FileUrl(file);
    }));
}

// Cancels the chooser once to look at what it was asked to show, then confirms a file and follows
// it until the page is loaded.
TEST_F(ControlDialogsTest, OpenFileShowsTheChosenFile)
{
    Start();
    const std::string file = writeFile("chosen.htm", PageText("Chosen")).string();
    dialogs.cancelFile();
    EXPECT_EQ(Result(u"ShowOpenFileDialog", { Text("start.htm") }), 0);
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    // All reads through this reference come before the next chooser call, which adds a request and
    // might move the earlier ones.
    const platform::win::FileDialogData& request = dialogs.fileRequests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.fileName, "start.htm");
    EXPECT_EQ(request.flags, 0x81004u);
    // Pairs of caption and patterns separated by "|", with "||" at the end. The captions list the
    // extensions with commas, the patterns with semicolons.
    EXPECT_EQ(request.filter,
        "HTML files (*.htm, *.html, *.htx, *.alx, *.stm, *.shtml, *.asp)"
        "|*.htm;*.html;*.htx;*.alx;*.stm;*.shtml;*.asp|GIF images (*.gif)|*.gif"
        "|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||");
    EXPECT_TRUE(navigated.empty());

    dialogs.confirmFile(file);
    // The chooser hands back a plain path, and the control must turn it into a file address before
    // navigating.
    EXPECT_EQ(Result(u"ShowOpenFileDialog", { Text("") }), 1);
    EXPECT_EQ(navigated, std::vector<std::string> { FileUrl(file) });
    ASSERT_TRUE(tickUntil([&] {
        return current() && current()->GetState() == StateDone && current()->GetTitle() == "Chosen";
    }));
}

TEST_F(ControlDialogsTest, TheAboutBoxShowsTheBuild)
{
    Start();
    QString line;
    QStringList texts;
    dialogs.onDialog([&](QDialog& dialog) {
        // The build line is looked up by its control number, while the other texts are sought
        // among all labels, wherever they stand. Without this label the line stays empty and the
        // pattern fails.
        if (auto* label = dialog.findChild<QLabel*>(DialogControlName(237)))
            line = label->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        Press(dialog, DialogOk);
        return dialog.result();
    });
    EXPECT_EQ(call(u"AboutBox", {}).vt, VT_EMPTY);
    EXPECT_EQ(dialogs.shown(), std::vector<std::string> { "dialog About Quillon Pro" });
    // The day may start with a space, because the compiler's __DATE__ pads days below ten that
    // way.
    EXPECT_TRUE(QRegularExpression("^Build date: (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                   "[ 1-3][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")
                    .match(line)
                    .hasMatch())
        << line.toStdString();
    EXPECT_TRUE(texts.contains("The Quillon Pro Control (Norvan)"));
    EXPECT_TRUE(texts.contains("V3.1"));
}

// Starts the control on a page whose text begins "alpha Alpha ALPHA". Each word takes five
// characters and a space, so the matches lie at offsets 0, 6 and 12, the numbers the find tests
// expect.
class FindDialogTest : public ControlDialogsTest {
protected:
    void SetUp() override
    {
        ControlDialogsTest::SetUp();
        Start();
        std::string body = "<HTML><BODY><P>alpha Alpha ALPHA";
        // Enough paragraphs to make the page taller than the window, with "omega" at its very end,
        // so that a find there has to scroll.
        for (int i = 0; i < 80; ++i)
            body += "<P>line " + std::to_string(i);
        body += "<P>omega</BODY></HTML>";
        show(serve("/find.htm", "text/html", body));
        // Qt gives keyboard focus only within the active window, so the container is activated
        // before the control's window takes focus.
        QApplication::setActiveWindow(&container.widget());
        container.controlWindow()->setFocus();
    }
    LONG Scroll() { return container.getNumber(u"ScrollPosVertical"); }
    LONG SelectionStart() { return container.getNumber(u"SelectionStartOffset"); }
    // Sets both the text and the case box on each call, so no step inherits a setting from the one
    // before. The press comes last because it runs the search, and callers read the outcome
    // straight afterwards.
    static void Search(QDialog& dialog, const QString& text, bool matchCase, int button)
    {
        dialog.findChild<QLineEdit*>(DialogControlName(CFindDialog::TextId))->setText(text);
        dialog.findChild<QCheckBox*>(DialogControlName(CFindDialog::MatchCaseId))
            ->setChecked(matchCase);
        Press(dialog, button);
    }
    // The tests expect this button to be off when the dialog opens, on after a match, and off
    // again once Top or Bottom has cleared the selection.
    static bool SelectionEnabled(QDialog& dialog)
    {
        return DialogButton(dialog, CFindDialog::SelectionId)->isEnabled();
    }
};

TEST_F(FindDialogTest, NextAndPrevSearchAndAMissIsToldWithTheDialogOpen)
{
    platform::win::ScriptedMessageBox boxes;
    struct Step {
        const char* text;
        bool matchCase;
        int button;
        int result;
    };
    // Each search goes on from the current selection. Next gives 0, 6 and 12, and Prev returns to
    // 6. "Alpha" with case matched then misses, since its one occurrence is the selection itself
    // and nothing before it fits. From there "ALPHA" is found at 12 and "alpha" backwards at 0.
    const Step steps[] = {
        { "alpha", false, CFindDialog::NextId, 0 },
        { "alpha", false, CFindDialog::NextId, 6 },
        { "alpha", false, CFindDialog::NextId, 12 },
        { "alpha", false, CFindDialog::PrevId, 6 },
        { "Alpha", true, CFindDialog::PrevId, -1 },
        { "ALPHA", true, CFindDialog::NextId, 12 },
        { "alpha", true, CFindDialog::PrevId, 0 },
    };
    std::vector<int> results;
    std::vector<int> starts;
    bool finished = false;
    dialogs.onDialog([&](QDialog& dialog) {
        // Watches for the dialog closing: the miss on "zebra" must not end it, and OK must.
        QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
        auto& find = dynamic_cast<CFindDialog&>(dialog);
        EXPECT_FALSE(SelectionEnabled(dialog));
        for (const Step& step : steps) {
            Search(dialog, step.text, step.matchCase, step.button);
            results.push_back(find.LastResult());
            starts.push_back(SelectionStart());
        }
        EXPECT_TRUE(SelectionEnabled(dialog));
        Search(dialog, "zebra", false, CFindDialog::NextId);
        EXPECT_LT(find.LastResult(), 0);
        EXPECT_FALSE(finished) << "a miss leaves the dialog open";
        Press(dialog, DialogOk);
        EXPECT_TRUE(finished);
        return dialog.result();
    });
    // The dialog closes with OK, yet the member returns the outcome of the last search, here the
    // miss on "zebra". The text "first" was only the starting proposal.
    EXPECT_LT(Result(u"FindString", { Number(1), Text("first"), Number(0), Number(0) }), 0)
        << "the result of the last search";
    std::vector<int> expected;
    for (const Step& step : steps)
        expected.push_back(step.result);
    EXPECT_EQ(results, expected);
    // Two misses, two boxes: the case-matched "Alpha" among the steps and "zebra" after them. The
    // count is asserted before the entries are indexed.
    ASSERT_EQ(boxes.boxes().size(), 2u);
    EXPECT_EQ(boxes.boxes()[0].text, QString("Cannot find the string \"Alpha\"."));
    EXPECT_EQ(boxes.boxes()[1].text, QString("Cannot find the string \"zebra\"."));
    EXPECT_EQ(boxes.boxes()[1].icon(), platform::win::MB_ICONINFORMATION);
}

TEST_F(FindDialogTest, TopBottomAndSelectionJumpAndTheTextStaysForF3)
{
    platform::win::ScriptedMessageBox boxes;
    // A position far past the end is cut to the last possible one. Reading it back gives the
    // bottom without knowing the page's height.
    ASSERT_EQ(container.put(u"ScrollPosVertical", Variant::i4(1000000)), S_OK);
    const LONG bottom = Scroll();
    ASSERT_GT(bottom, 0);
    // Back to the top, so that reaching the bottom later can only come from the find.
    ASSERT_EQ(container.put(u"ScrollPosVertical", Variant::i4(0)), S_OK);

    dialogs.onDialog([&](QDialog& dialog) {
        Search(dialog, "omega", true, CFindDialog::NextId);
        EXPECT_TRUE(SelectionEnabled(dialog));
        EXPECT_EQ(Scroll(), bottom) << "the find scrolls to what it found";
        // Top does more than scroll: it also drops the selection, which turns the Selection button
        // off.
        Press(dialog, CFindDialog::TopId);
        EXPECT_EQ(Scroll(), 0);
        EXPECT_FALSE(SelectionEnabled(dialog));
        EXPECT_EQ(container.getNumber(u"SelectionState"), 0);

        Search(dialog, "omega", true, CFindDialog::NextId);
        // Scrolls away through the property, which leaves the selection in place, so the button
        // pressed next has something to return to.
        EXPECT_EQ(container.put(u"ScrollPosVertical", Variant::i4(0)), S_OK);
        Press(dialog, CFindDialog::SelectionId);
        EXPECT_EQ(Scroll(), bottom);

        // Backwards from "omega" and ignoring case, the nearest match is "ALPHA" at 12. Bottom
        // then clears the selection but not this result, which FindString returns below.
        Search(dialog, "alpha", false, CFindDialog::PrevId);
        Press(dialog, CFindDialog::BottomId);
        EXPECT_EQ(Scroll(), bottom);
        EXPECT_FALSE(SelectionEnabled(dialog));
        EXPECT_EQ(container.getNumber(u"SelectionState"), 0);
        Press(dialog, DialogOk);
        return dialog.result();
    });
    EXPECT_EQ(Result(u"FindString", { Number(1), Text("start"), Number(0), Number(0) }), 12);
    // What is kept is the text last searched for in the dialog, not the "start" that the caller
    // passed in.
    EXPECT_EQ(control->LastFind(), "alpha");
    EXPECT_FALSE(control->LastFindMatchCase());

    // F3 searches on with the dialog's text; Shift+F3 backwards.
    EXPECT_EQ(Result(u"SelectText", { Number(6), Number(5) }), 5);
    // From "Alpha" at 6 the next match is "ALPHA" at 12, which is found only because the dialog's
    // setting to ignore case is kept as well.
    QTest::keyClick(container.controlWindow(), Qt::Key_F3);
    EXPECT_EQ(SelectionStart(), 12);
    // F3 moved the selection to 12, and going backwards from there would stop at 6. Selecting
    // "Alpha" again makes 0 the expected match.
    EXPECT_EQ(Result(u"SelectText", { Number(6), Number(5) }), 5);
    QTest::keyClick(container.controlWindow(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(SelectionStart(), 0);
    EXPECT_TRUE(boxes.boxes().empty());
    // Still the one dialog from FindString: F3 searches without opening it again.
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(FindDialogTest, ALongTextIsOfferedByItsFirst512Bytes)
{
    platform::win::ScriptedMessageBox boxes;
    std::string offered;
    dialogs.onDialog(CloseDialog(&offered));
    EXPECT_EQ(
        Result(u"FindString", { Number(1), Text(std::string(600, 'q')), Number(0), Number(0) }), 0);
    // 600 characters go in and 512 come out, both in the dialog and in the text remembered for the
    // next search.
    EXPECT_EQ(offered, std::string(512, 'q'));
    EXPECT_EQ(control->LastFind(), std::string(512, 'q'));
}

// A picture of one pixel.
const std::string Gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01"
                      "\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
    43);

TEST_F(ControlDialogsTest, SaveObjectWritesThePageOrPictureWhereTheNameSays)
{
    Start();
    server.setScript("/pic.gif",
        { HttpStep::send(Head("image/gif", static_cast<long>(Gif.size())) + Gif),
            HttpStep::close() });
    const std::string body = PageText("Saved", "<IMG SRC=\"pic.gif\">");
    const std::string page = serve("/saved.htm", "text/html", body);
    show(page);
    // The picture loads separately from the page that shows it, so it needs a wait of its own
    // before it can be saved.
    ASSERT_TRUE(tickUntil([&] {
        const CLoadable* picture
            = control->pageManager().GetPageByUrl(server.origin() + "/pic.gif", true);
        return picture && picture->GetState() == StateDone;
    }));
    const fs::path other = dir() / "other";
    fs::create_directory(other);
    struct Case {
        const char* name;
        std::string url;
        std::string fileName;
        int dialog; // 0 none, 1 cancelled, 2 confirmed with the path below
        LONG result;
        fs::path written; // empty: nothing
        std::string bytes;
    };
    // A bare name goes into DownloadDir, and a name with a directory is used as it stands. With no
    // name, the last part of the address serves, so "/saved.htm" becomes "saved.htm". Results are
    // 0 for saved, 1 for an address the control does not know and 3 for a cancelled dialog.
    const Case cases[] = {
        { "unknown", "http://nowhere.test/x.htm", "", 0, 1, {}, {} },
        { "cancelled", page, "", 1, 3, {}, {} },
        { "into DownloadDir", page, "kept.htm", 0, 0, dir() / "downloads" / "kept.htm", body },
        { "URL's name", page, "", 0, 0, dir() / "downloads" / "saved.htm", body },
        { "own directory", page, (other / "mine.htm").string(), 0, 0, other / "mine.htm", body },
        { "picture", server.origin() + "/pic.gif", "", 0, 0, dir() / "downloads" / "pic.gif", Gif },
        { "chosen", page, "", 2, 0, other / "chosen.htm", body },
        { "no such directory", page, (dir() / "none" / "x.htm").string(), 0, SaveCannotCreate, {},
            {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer has to be scripted before the call, since the dialog is answered while the
        // member runs.
        if (c.dialog == 1)
            dialogs.cancelFile();
        if (c.dialog == 2)
            dialogs.confirmFile((other / "chosen.htm").string());
        EXPECT_EQ(
            Result(u"SaveObjectToFile", { Text(c.url), Text(c.fileName), Number(c.dialog != 0) }),
            c.result);
        // Compares the whole content: the file must hold the body as it was served, without the
        // HTTP head.
        if (!c.written.empty())
            EXPECT_EQ(ReadFile(c.written), c.bytes);
    }
    // Only the two cases that asked for a dialog may have opened one. The first request belongs to
    // the cancelled case, so its name comes from the address and its directory from DownloadDir.
    ASSERT_EQ(dialogs.fileRequests().size(), 2u);
    const platform::win::FileDialogData& request = dialogs.fileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Save Object");
    EXPECT_EQ(request.filter, "All Files (*.*)|*.*||");
    EXPECT_EQ(request.fileName, "saved.htm");
    EXPECT_EQ(request.initialDirectory, (dir() / "downloads").string());
    EXPECT_EQ(request.flags, 0x8080Eu);

    // A page still loading.
    server.setScript("/slow.htm", { HttpStep::send(Head("text/html", 1000)), HttpStep::hold() });
    navigate(server.origin() + "/slow.htm");
    // The reply promises 1000 bytes and then stalls, so the page never finishes. It must be in the
    // cache before the call, or the result could be that of an unknown address and not the 2 for a
    // page still loading.
    ASSERT_TRUE(tickUntil([&] { return cached(server.origin() + "/slow.htm") != nullptr; }));
    EXPECT_EQ(Result(u"SaveObjectToFile",
                  { Text(server.origin() + "/slow.htm"), Text("s.htm"), Number(0) }),
        2);
}

TEST_F(ControlDialogsTest, FavoritesAreWrittenAsShortcutsAndPickedToNavigate)
{
    Start();
    const fs::path shortcuts = dir() / "shortcuts";
    // The title holds "/" and ":", which cannot stand in a file name; both become "_", giving
    // "a_b_c.URL". The empty address passed below means the page now shown.
    const std::string titled = FileUrl(writeFile("titled.htm", PageText("a/b:c")).string());
    show(titled);
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(0) }), 0);
    EXPECT_EQ(ReadFile(shortcuts / "a_b_c.URL"), Shortcut(titled));

    // With neither a title nor a file name in the address, the shortcut is named after the host,
    // without the port.
    const std::string root = serve("/", "text/html", "<HTML><BODY>No title</BODY></HTML>");
    show(root);
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(0) }), 0);
    EXPECT_EQ(ReadFile(shortcuts / "127.0.0.1.URL"), Shortcut(root));

    // With the dialog: the extension once, in any case.
    dialogs.confirmFile((shortcuts / "Mine.url").string());
    // The three scripted answers are used up in order by the three calls below. "Mine.url" keeps
    // its extension, "Other" gets ".URL", and the cancelled dialog gives -1.
    dialogs.confirmFile((shortcuts / "Other").string());
    dialogs.cancelFile();
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(1) }), 0);
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(1) }), 0);
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(1) }), -1);
    EXPECT_EQ(ReadFile(shortcuts / "Mine.url"), Shortcut(root));
    EXPECT_EQ(ReadFile(shortcuts / "Other.URL"), Shortcut(root));
    EXPECT_FALSE(fs::exists(shortcuts / "Mine.url.URL"));
    // The two earlier calls passed 0 and so added no request; entry 0 is the first call with a
    // dialog.
    ASSERT_EQ(dialogs.fileRequests().size(), 3u);
    EXPECT_EQ(dialogs.fileRequests()[0].title, "Add To Favorites");
    EXPECT_EQ(dialogs.fileRequests()[0].fileName, "127.0.0.1");
    EXPECT_EQ(dialogs.fileRequests()[0].defaultExtension, "URL");
    EXPECT_EQ(dialogs.fileRequests()[0].filter, "Internet Shortcuts (*.url)|*.url||");
    EXPECT_EQ(dialogs.fileRequests()[0].initialDirectory, shortcuts.string() + "/");

    // A directory that is not there.
    ASSERT_EQ(container.put(u"ShortcutDir", Text((dir() / "none").string())), S_OK);
    EXPECT_EQ(Result(u"AddToFavorites", { Text(""), Number(0) }), 1);
    // The folder is still missing here, yet the result is -1 and not 1: an address the control
    // does not know is turned down before any file is written.
    EXPECT_EQ(Result(u"AddToFavorites", { Text("http://unknown.test/"), Number(0) }), -1);

    // The picker.
    navigated.clear();
    dialogs.cancelFile();
    EXPECT_EQ(Result(u"ShowFavoritesDialog", {}), 0);
    // Confirming without a file name still returns 1, but nothing is navigated to.
    dialogs.confirmFile("");
    EXPECT_EQ(Result(u"ShowFavoritesDialog", {}), 1);
    EXPECT_TRUE(navigated.empty());
    // Picked by its full path, so it does not matter that ShortcutDir now names a missing folder.
    // The address comes from the shortcut written at the start of this test.
    dialogs.confirmFile((shortcuts / "a_b_c.URL").string());
    EXPECT_EQ(Result(u"ShowFavoritesDialog", {}), 1);
    EXPECT_EQ(dialogs.fileRequests().back().title, "Select URL from Favorites");
    EXPECT_EQ(dialogs.fileRequests().back().flags, 0x18100Cu);
    EXPECT_EQ(dialogs.fileRequests().back().filter, "URL Shortcuts (*.url)|*.url||");
    // The page shown until now has no title, so this title proves that the shortcut's address was
    // loaded.
    ASSERT_TRUE(tickUntil([&] { return current() && current()->GetTitle() == "a/b:c"; }));
}

} // namespace
} // namespace marvik::testing
