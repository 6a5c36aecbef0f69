// The control's dialogs and choosers, reached through its members with a scripted presenter that
// presses their buttons, over pages of the scripted server and of the test's folder.
#include "control/shell/ControlDialogs.h"
#include "control/load/CHistoryList.h"
#include "control/load/CHtmlPage.h"
#include "control/load/CNavigation.h"
#include "control/load/CPageManager.h"
#include "control/load/LoadStates.h"
#include "control/load/NavigateRequest.h"
#include "control/load/PageSaving.h"
#include "control/shell/CFindDialog.h"
#include "control/shell/COpenLocationDialog.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "platform/base/Cp1252.h"
#include "platform/com/LateBound.h"
#include "platform/win/MessageBox.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "testsupport/HttpStep.h"

#include <QAbstractButton>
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

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::string Shortcut(const std::string& url)
{
    return "[InternetShortcut]\r\nURL=" + url + "\r\n";
}

void Press(QDialog& dialog, int id)
{
    QAbstractButton* button = DialogButton(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    button->click();
}

class ControlDialogsTest : public PageQueryTest {
protected:
    void SetUp() override
    {
        PageQueryTest::SetUp();
        fs::create_directory(dir() / "shortcuts");
        fs::create_directory(dir() / "downloads");
        setup.savedProperties = { SavedText(u"ShortcutDir", (dir() / "shortcuts").string()),
            SavedText(u"DownloadDir", (dir() / "downloads").string()) };
    }
    void Start()
    {
        create();
        control->onBeforeNavigate = [this](NavigateRequest& request) {
            navigated.push_back(request.url);
            // Web addresses typed in a dialog go no further than the container.
            request.cancel = request.url.starts_with("http://www.");
        };
    }
    LONG Result(std::u16string_view member, std::vector<Variant> arguments)
    {
        return call(member, std::move(arguments)).lVal;
    }

    ScriptedCommonDialogs dialogs;
    std::vector<std::string> navigated;
};

TEST_F(ControlDialogsTest, WithoutTheWindowNothingIsShown)
{
    const std::string url = serve("/page.htm", "text/html", PageText("Page"));
    std::vector<LONG> results;
    setup.beforeWindow = [&](testsupport::ControlContainer& c) {
        const auto number = [&](std::u16string_view member, std::vector<Variant> arguments) {
            Variant result;
            EXPECT_EQ(invokeMethodByName(c.dispatch(), member, std::move(arguments), &result), S_OK)
                << std::string(member.begin(), member.end());
            results.push_back(result.vt == VT_EMPTY ? 99 : result.lVal);
        };
        number(u"ShowURLDialog", { Text("http://a.test/") });
        number(u"ShowOpenFileDialog", { Text("a.htm") });
        number(u"FindString", { Number(1), Text("a"), Number(0), Number(0) });
        number(u"AboutBox", {});
        number(u"AddToFavorites", { Text(""), Number(1) });
        number(u"ShowFavoritesDialog", {});
        number(u"SaveObjectToFile", { Text(url), Text(""), Number(1) });
    };
    Start();
    EXPECT_EQ(results, (std::vector<LONG> { 0, 0, 0, 99, -1, 0, 1 }));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(ControlDialogsTest, OpenUrlOffersTheWebHistoryAndNavigatesToWhatWasTyped)
{
    Start();
    const std::string longUrl = "http://b.test/long.htm";
    CHistoryList& history = control->pageManager().GetHistory();
    history.RemoveAll();
    for (const char* url : { "Quillon://Internal/History.htm", "http://a.test/", "x.htm" })
        history.AppendVisit(url, "");
    history.AppendVisit(longUrl, "");

    QStringList offered;
    QString selected;
    dialogs.onDialog([&](QDialog& dialog) {
        auto* combo = dialog.findChild<QComboBox*>(DialogControlName(COpenLocationDialog::ComboId));
        for (int i = 0; combo && i < combo->count(); ++i)
            offered << combo->itemText(i);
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
        navigated.clear();
        dialogs.onDialog([&](QDialog& dialog) {
            auto* combo
                = dialog.findChild<QComboBox*>(DialogControlName(COpenLocationDialog::ComboId));
            combo->setEditText(QString::fromStdString(c.typed));
            Press(dialog, DialogOk);
            return dialog.result();
        });
        EXPECT_EQ(Result(u"ShowURLDialog", { Text("") }), c.result);
        EXPECT_EQ(navigated,
            c.navigated.empty() ? std::vector<std::string> {}
                                : std::vector<std::string> { c.navigated });
    }
    ASSERT_TRUE(tickUntil([&] {
        return current() && current()->GetState() == StateDone
            && CHtmlPage::UrlText(current()->GetUrl()) == FileUrl(file);
    }));
}

TEST_F(ControlDialogsTest, OpenFileShowsTheChosenFile)
{
    Start();
    const std::string file = writeFile("chosen.htm", PageText("Chosen")).string();
    dialogs.cancelFile();
    EXPECT_EQ(Result(u"ShowOpenFileDialog", { Text("start.htm") }), 0);
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const platform::win::FileDialogData& request = dialogs.fileRequests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.fileName, "start.htm");
    EXPECT_EQ(request.flags, 0x81004u);
    EXPECT_EQ(request.filter,
        "HTML files (*.htm, *.html, *.htx, *.alx, *.stm, *.shtml, *.asp)"
        "|*.htm;*.html;*.htx;*.alx;*.stm;*.shtml;*.asp|GIF images (*.gif)|*.gif"
        "|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||");
    EXPECT_TRUE(navigated.empty());

    dialogs.confirmFile(file);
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
        if (auto* label = dialog.findChild<QLabel*>(DialogControlName(237)))
            line = label->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        Press(dialog, DialogOk);
        return dialog.result();
    });
    EXPECT_EQ(call(u"AboutBox", {}).vt, VT_EMPTY);
    EXPECT_EQ(dialogs.shown(), std::vector<std::string> { "dialog About Quillon Pro" });
    EXPECT_TRUE(QRegularExpression("^Build date: (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                                   "[ 1-3][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")
                    .match(line)
                    .hasMatch())
        << line.toStdString();
    EXPECT_TRUE(texts.contains("The Quillon Pro Control (Norvan)"));
    EXPECT_TRUE(texts.contains("V3.1"));
}

} // namespace
} // namespace marvik::testing
