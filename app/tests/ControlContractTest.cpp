/*
 * Checks the HTML control against what the program expects of it, working through the HtmlControl
 * façade on a host form. The first test runs a table of cases one after another on a single
 * control: each acts, sums up the outcome as a string and has it compared with the expected one.
 * The cases share the navigation flags recorded by one handler, so a case that looks at them
 * empties the record first, and their order matters where an earlier display changes a later one's
 * flags. The second test shows the host once for each form's saved values and reads them back by
 * name.
 */
#include "app/core/HtmlControl.h"
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/modLibrary.h"
#include "app/core/tests/frmHtmlHost.h"
#include "app/tests/ControlFixture.h"
#include "platform/base/Error.h"
#include "platform/base/FileUrl.h"
#include "platform/com/Bstr.h"
#include "platform/com/LateBound.h"
#include "platform/forms/Forms.h"
#include "testsupport/PdfTools.h"
#include "testsupport/ScriptedHttpServer.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTest>

using namespace velmora;
using platform::forms::LoadedForm;
using platform::forms::ShowForm;

namespace {

// Only the URL is made here and no file is written; the cases hand the page's text to the control
// along with it.
QString pageUrl(const char* name)
{
    return QString::fromStdString(
        platform::base::fileUrlFromPath((ControlTest::folder() / name).string()));
}

// Part of the control's contract the program relies on, through the façade. Rows marked real-only
// need what only the real control does (loading, layout, forms); the fake answers the rest itself.
TEST_P(BothViewersTest, TheControlKeepsItsContractThroughTheFacade)
{
    frmHtmlHost::reset();
    // The values must be in place before the form is shown, because the control receives them as
    // it is started.
    frmHtmlHost::saved = QuestionsControlValues();
    ShowForm<frmHtmlHost>();
    frmHtmlHost& form = *LoadedForm<frmHtmlHost>();
    HtmlControl& control = form.QuillonPro1;
    ASSERT_TRUE(control.Live()) << control.PanelText().toStdString();
    std::vector<int> flags;
    bool cancel = false;
    // The handler keeps the flags of each navigation and passes on the shared cancel variable, so
    // a case can stop a navigation by setting it beforehand.
    control.onBeforeNavigate(
        [&](QString&, int mFlags, int, QString&, QString&, QString&, bool& Cancel) {
            flags.push_back(mFlags);
            Cancel = cancel;
        });
    // Joins the recorded flags with blanks and empties the record: 8320 and 8336 become "8320
    // 8336", and no navigation gives an empty string. A second call therefore reports only what
    // came after the first.
    const auto flagsSeen = [&] {
        std::string seen;
        for (int f : flags)
            seen += (seen.empty() ? "" : " ") + std::to_string(f);
        flags.clear();
        return seen;
    };
    const auto number = [](int value) { return std::to_string(value); };
    const auto create = [&](const QString& url, const QString& html) {
        return control.Navigate(url, NavCreateFromText, 0, QString(), html, QString());
    };

    testsupport::ScriptedHttpServer server;
    QFile file(QString::fromStdString((folder() / "images" / "chest.gif").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length is carried along with the bytes, so zero bytes inside the picture survive and
    // Content-Length below matches what is sent.
    const std::string picture = file.readAll().toStdString();
    const std::string answer = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: "
        + std::to_string(picture.size()) + "\r\n\r\n" + picture;
    using testsupport::HttpStep;
    server.setScript("/one.gif", { HttpStep::send(answer), HttpStep::close() });
    // The second picture is held back at the await step until goOn is called, which keeps the page
    // loading for as long as the test needs.
    server.setScript("/two.gif", { HttpStep::await(), HttpStep::send(answer), HttpStep::close() });
    const QString origin = QString::fromStdString(server.origin());

    struct Case {
        const char* what;
        bool realOnly;
        std::function<std::string()> act;
        std::string expected;
    };
    // Cases capture the locals above by reference and leave their page in the control for the next
    // one. A case added here should load its own page and empty the flags before reading them.
    const Case cases[] = {
        { "the second text of one URL is shown", true,
            [&] {
                // Both texts use the same URL, so a control that showed its stored copy again
                // would answer "first".
                const QString url = pageUrl("twice.html");
                create(url, QStringLiteral("<p>first</p>"));
                if (!waitLoaded(control))
                    return std::string("first never loaded");
                create(url, QStringLiteral("<p>second</p>"));
                if (!waitLoaded(control))
                    return std::string("second never loaded");
                return control.GetText(QString(), 0, control.GetTextSize(QString()))
                    .trimmed()
                    .toStdString();
            },
            "second" },
        { "the page is loaded once its last picture has arrived", true,
            [&] {
                create(pageUrl("pictures.html"),
                    QStringLiteral("<p>x<img src=\"%1/one.gif\"><img src=\"%1/two.gif\"></p>")
                        .arg(origin));
                // Both requests must have arrived before the status is read; otherwise a status
                // other than 0 would say nothing about the picture held back.
                if (!server.waitForRequests(2))
                    return std::string("pictures never asked for");
                // The first picture has the time to come; the second waits for the test.
                waitFor([] { return false; }, 700);
                // The status is taken while two.gif is still outstanding and must not be 0. Only
                // then is the picture released, after which the page has to reach 0.
                const int loading = control.LoadStatus();
                server.goOn();
                const bool loaded = waitLoaded(control);
                return std::string(loading != 0 ? "loading" : "loaded too early")
                    + (loaded ? ", then 0" : ", never 0 in time");
            },
            "loading, then 0" },
        { "ticked check boxes without values", true,
            [&] {
                // A ticked box without a value sends "On" and an unticked one sends nothing, so
                // box 2 is absent from the result.
                create(pageUrl("boxes.html"),
                    QStringLiteral("<form><input type=checkbox name=1 checked>"
                                   "<input type=checkbox name=2><input type=checkbox name=3 "
                                   "checked></form>"));
                waitLoaded(control);
                return control.GetFormString(0, 0, QString()).toStdString();
            },
            "1=On&3=On" },
        { "a text input", true,
            [&] {
                // The entity makes the value "a b&c". In the form string the blank becomes a plus
                // sign and the ampersand %26, as a bare one would separate two fields.
                create(pageUrl("input.html"),
                    QStringLiteral(
                        "<form><input type=text name=ANSWER value=\"a b&amp;c\"></form>"));
                waitLoaded(control);
                return control.GetFormString(0, 0, QString()).toStdString();
            },
            "ANSWER=a+b%26c" },
        { "scrolling is clamped at both ends", true,
            [&] {
                // The page must be taller than the view. If it were not, the largest position
                // would be 0 and the clamping check would hold without proving anything, which the
                // "no end" result reveals.
                QString tall;
                for (int i = 0; i < 200; ++i)
                    tall += QStringLiteral("<p>line %1</p>").arg(i);
                create(pageUrl("tall.html"), tall);
                waitLoaded(control);
                control.setScrollPosVertical(-1);
                const int top = control.ScrollPosVertical();
                control.setScrollPosVertical(1000000);
                const int largest = control.ScrollPosVertical();
                // One step past the largest position must read back as that same position, just as
                // -1 reads back as 0.
                control.setScrollPosVertical(largest + 1);
                return number(top) + " " + (largest > 0 ? "end" : "no end") + " "
                    + (control.ScrollPosVertical() == largest ? "clamped" : "beyond");
            },
            "0 end clamped" },
        { "every page of a long document is printed", true,
            [&] {
                QString tall;
                for (int i = 0; i < 150; ++i)
                    tall += QStringLiteral("<p>line %1</p>").arg(i);
                create(pageUrl("print.html"), tall);
                waitLoaded(control);
                // Without a header and footer the first words on page 1 are the document's own,
                // which the text check below relies on.
                control.setPrintHeader(QString());
                control.setPrintFooter(QString());
                const int printed = control.DoPrint(0, 0, 0);
                const int pages = testsupport::pdf::pageCount(pdfPath());
                return std::string(printed == pages && pages > 1 ? "all pages" : "not all pages")
                    + ", " + testsupport::pdf::text(pdfPath(), 1).section(u' ', 0, 3).toStdString();
            },
            "all pages, line 0 line 1" },
        { "the built-in empty page cannot be dismissed", false,
            [&] { return number(control.DismissPage(QStringLiteral("Quillon://Internal/315"))); },
            "1" },
        { "an empty URL does nothing", false,
            [&] {
                // Emptying the record first leaves just this call's navigations. The expected "2
                // []" means a result of 2 and no event fired.
                flagsSeen();
                const int result
                    = control.Navigate(QString(), 0, 0, QString(), QString(), QString());
                return number(result) + " [" + flagsSeen() + "]";
            },
            "2 []" },
        { "hiding an unknown page fails in the caller", false,
            [&] {
                // The façade has to turn the failure into an exception that reaches the caller; a
                // silent return gives "no error".
                try {
                    control.SetHiddenFlag(pageUrl("nowhere.html"), 0);
                } catch (const platform::base::Error&) {
                    return std::string("Error");
                }
                return std::string("no error");
            },
            "Error" },
        { "the program's displays", false,
            [&] {
                // This case stands before the one for a cached URL, whose flags are higher by 16:
                // 8336 against 8320.
                flagsSeen();
                ShowHtmlInControl(QStringLiteral("<p>one</p>"), control);
                return flagsSeen();
            },
            "8320" },
        { "a display of a cached URL", true,
            [&] {
                ShowHtmlInControl(QStringLiteral("<p>one</p>"), control);
                ShowHtmlInControl(QStringLiteral("<p>two</p>"), control);
                std::string seen = flagsSeen();
                // Keeps what follows the first blank, that is, the second display's flags: "8320
                // 8336" gives "8336". The first display's flags are not judged, since they depend
                // on what was shown before.
                return seen.substr(seen.find(' ') + 1);
            },
            "8336" },
        { "the user's submission", true,
            [&] {
                create(pageUrl("submit.html"),
                    QStringLiteral(
                        "<form action=\"answer.html\"><input type=text name=ANSWER></form>"));
                waitLoaded(control);
                // Creating the page was itself a navigation, so its flags are removed before the
                // key is pressed.
                flagsSeen();
                QLineEdit* line = shownField<QLineEdit>(control.ControlWindow());
                if (!line)
                    return std::string("no input");
                line->setFocus();
                // Set before the key press so that the handler stops the submission and
                // answer.html is not loaded. It is set back once the event has been seen, or the
                // navigations of later cases would be cancelled too.
                cancel = true;
                QTest::keyClick(line, Qt::Key_Return);
                waitFor([&] { return !flags.empty(); });
                cancel = false;
                return flagsSeen();
            },
            "4160" },
        { "pages and pictures in a folder whose path has a blank and a letter beyond ASCII", true,
            [&] {
                // The case means something only in a folder with such a path, so a plain one fails
                // it instead of letting it pass untested.
                if (folder().string().find(" \u00E9") == std::string::npos)
                    return std::string("the folder's path is plain");
                ShowHtmlInControl(
                    QStringLiteral("<p>x</p><img src=\"images/chest.gif\">"), control);
                // Read straight after the display returns, with no wait: the page must be loaded
                // by then, although its picture may be drawn a little later.
                const int status = control.LoadStatus();
                // The picture takes its place with the control's next layout pass.
                const bool shown = waitFor(
                    [&] {
                        return showsPicture(
                            control.ControlWindow(), folder() / "images" / "chest.gif");
                    },
                    2000);
                return number(status) + (shown ? " shown" : " not shown");
            },
            "0 shown" },
    };
    for (const Case& c : cases) {
        if (c.realOnly && viewer() == Viewer::Fake)
            continue;
        // EXPECT lets the remaining cases run after a failure, and the case's description tells
        // which one it was.
        EXPECT_EQ(c.act(), c.expected) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Viewers, BothViewersTest,
    ::testing::Values(ControlTest::Viewer::Fake, ControlTest::Viewer::Real),
    [](const ::testing::TestParamInfo<ControlTest::Viewer>& info) {
        // These names become the end of the test's name, for which GoogleTest accepts letters and
        // digits but no blanks.
        return info.param == ControlTest::Viewer::Fake ? std::string("Fake") : std::string("Real");
    });

} // namespace

namespace {

// A value as text: fonts by their name, size and style, everything else converted.
std::string textOf(const platform::com::Variant& value)
{
    using namespace platform::com;
    // Two font objects differ as pointers even when they describe the same font, so their
    // properties are compared. An object lacking one of the four gives "no font".
    if (value.vt == VT_DISPATCH) {
        std::string font;
        for (const char16_t* name : { u"Name", u"Size", u"Bold", u"Italic" }) {
            DISPID id = 0;
            Variant part;
            if (FAILED(dispidOfName(value.pdispVal, name, &id))
                || FAILED(getProperty(value.pdispVal, id, part)))
                return "no font";
            font += textOf(part) + " ";
        }
        return font;
    }
    Variant text;
    // Converting to text makes values of different types comparable: a 16-bit 5 and a 32-bit 5
    // both become "5". A value that cannot be converted is represented by its type number.
    if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return "vt " + std::to_string(value.vt);
    return utf8FromBstr(text.bstrVal);
}

// The site starts the control new and puts the form's saved values: read back by name, the
// control holds each of them, on each of the four forms.
TEST_F(ControlTest, TheControlHoldsEachFormsSavedValues)
{
    using Table = std::vector<platform::com::SavedProperty> (*)();
    const Table forms[] = { QuestionsControlValues, StudyAidsControlValues, GlossaryControlValues,
        GlossaryTermControlValues };
    for (Table table : forms) {
        // Clearing the host comes first, then the table, then showing: the control is given
        // whatever the host holds when it starts.
        frmHtmlHost::reset();
        frmHtmlHost::saved = table();
        ShowForm<frmHtmlHost>();
        frmHtmlHost& form = *LoadedForm<frmHtmlHost>();
        platform::com::IDispatch* control = form.QuillonPro1.Object();
        ASSERT_NE(control, nullptr) << form.QuillonPro1.PanelText().toStdString();
        for (const platform::com::SavedProperty& saved : frmHtmlHost::saved) {
            // Copied character by character for the failure messages; the lookup itself uses the
            // wide name.
            const std::string name(saved.name.begin(), saved.name.end());
            platform::com::DISPID id = 0;
            platform::com::Variant value;
            // ASSERT stops the test here, because without a valid id and value the comparison
            // below would have nothing to work on.
            ASSERT_EQ(platform::com::dispidOfName(control, saved.name, &id), platform::com::S_OK)
                << name;
            ASSERT_EQ(platform::com::getProperty(control, id, value), platform::com::S_OK) << name;
            EXPECT_EQ(textOf(value), textOf(saved.value)) << name;
        }
        // The form must be gone before the next round, so that the next table meets a newly
        // started control and no value left over from this one.
        form.Unload();
        destroyUnloaded();
    }
}

} // namespace
