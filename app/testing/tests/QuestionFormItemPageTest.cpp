// The question form's alternate item page: the page shown for each kind, the hot-spot picture
// under it, a stored answer written back into the page or drawn over the picture, the image
// references, and the HTML control's events. The page shown is the text the fake control was given.
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/com/Bstr.h"
#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"
#include "testsupport/FormDriver.h"
#include "testsupport/Pixels.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

const QString kHotSpot
    = QStringLiteral("<p>Click the apex.</p><IMG SRC=\"hot.gif\"><p>Then press Next.</p>");

class ItemPageTest : public QuestionFormTest {
protected:
    void SetUp() override
    {
        QuestionFormTest::SetUp();
        addHotSpotPicture();
    }

    // The file URL of a picture of the program folder's image folder.
    std::string imageUrl(const char* name) const
    {
        return "file://" + (folder() / "images").string() + "/" + name;
    }
};

// A hot-spot page is cut to its text, the longer the taller, with the picture centred right under
// it; the picture tag leaves the page. The rationale panel stays only while a finished test is
// reviewed.
TEST_F(ItemPageTest, AHotSpotPageIsCutToItsTextWithThePictureUnderIt)
{
    openBank({ { "001001", kHotSpot, kItemHotSpotKey } });
    const struct {
        int textLength;
        bool reviewing;
        int height;
    } cases[] = {
        { 99, false, 40 },
        { 100, false, 50 },
        { 246, true, 50 },
        { 247, false, 65 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textLength);
        startTest(kTest, { "001001" });
        testState().gbReviewAnswers = c.reviewing;
        frmQuestions& form = load();
        const std::string text(static_cast<std::size_t>(c.textLength), 'x');
        script(form).ScriptPageText(platform::com::Bstr::fromCp1252(text).get());
        takeControlLog(form);
        form.Show();

        const std::vector<std::string> log = takeControlLog(form);
        EXPECT_NE(std::ranges::find(log, "GetTextSize \"\""), log.end());
        EXPECT_NE(
            std::ranges::find(log, "GetText \"\" 0 " + std::to_string(c.textLength)), log.end());
        EXPECT_EQ(form.QuillonQuestion.Height(), c.height);
        EXPECT_TRUE(form.QuillonQuestion.Visible());
        EXPECT_EQ(form.imgQuestion.Top(), form.QuillonQuestion.Top() + c.height);
        EXPECT_TRUE(form.imgQuestion.Visible());
        EXPECT_EQ(form.imgQuestion.Width(), 320);
        EXPECT_EQ(form.imgQuestion.Left(),
            form.QuillonQuestion.Left() + (form.QuillonQuestion.Width() - 320) / 2);
        EXPECT_EQ(form.lblBackDrop.Height(), 415);
        EXPECT_TRUE(form.lblRemoveBorder.Visible());
        EXPECT_EQ(form.frameRationale.Visible(), c.reviewing);
        EXPECT_EQ(form.lblFix.Visible(), c.reviewing);
        EXPECT_EQ(form.lblDebug.Caption(), "6");
        close();
    }
}

// The page shown has lost every copy of the picture tag; a page without one shows its text and no
// picture (not the picture of the item before); a picture that cannot be loaded is reported, and
// the item is shown without it. The items follow one another on one form.
TEST_F(ItemPageTest, AHotSpotPageLosesItsPictureTag)
{
    const QString twice = QStringLiteral("<p>Where?</p><img src=\"hot.gif\" alt=\"x\"><br>"
                                         "<img src=\"hot.gif\" alt=\"x\">");
    openBank({
        { "001001", kHotSpot, kItemHotSpotKey },
        { "001002", twice, kItemHotSpotKey },
        { "001003", QStringLiteral("<p>Where?</p>"), kItemHotSpotKey },
        { "001004", QStringLiteral("<p>Where?</p><IMG SRC=\"gone.gif\">"), kItemHotSpotKey },
        { "001005", QStringLiteral("<p>Where?</p><IMG SRC=hot.gif>"), kItemHotSpotKey },
        { "001006", QStringLiteral("<p>Where?</p><IMG SRC=\"hot.gif\""), kItemHotSpotKey },
    });
    const struct {
        const char* key;
        const char* shown;
        bool picture;
        const char* failure; // null: none
    } cases[] = {
        { "001001", "<p>Click the apex.</p><p>Then press Next.</p>", true, nullptr },
        { "001002", "<p>Where?</p><br>", true, nullptr },
        { "001003", "<p>Where?</p>", false, nullptr },
        { "001004", "<p>Where?</p>", false, "Error: 53, File not found" },
        { "001005", "<p>Where?</p>", false, "Error: 53, File not found" },
        // A tag without its end runs to the end of the page.
        { "001006", "<p>Where?</p>", true, nullptr },
    };
    std::vector<QString> keys;
    for (const auto& c : cases)
        keys.push_back(QString::fromLatin1(c.key));
    startTest(kTest, keys);
    frmQuestions& form = load();
    for (int question = 1; question <= static_cast<int>(std::size(cases)); ++question) {
        const auto& c = cases[question - 1];
        SCOPED_TRACE(c.key);
        if (c.failure)
            presenter.answer(vbOK);
        testState().giCurQuestion = question;
        if (question == 1)
            form.Show();
        else
            form.ShowQuestion();
        const std::vector<QString> pages = pagesShown(form);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.back(), c.shown);
        EXPECT_EQ(form.imgQuestion.Visible(), c.picture);
        ASSERT_EQ(presenter.boxes().size(), c.failure ? 1u : 0u);
        if (c.failure) {
            EXPECT_EQ(presenter.boxes()[0].text, c.failure);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        }
        EXPECT_TRUE(form.IsLoaded());
        EXPECT_TRUE(form.QuillonQuestion.Visible());
        presenter.clear();
    }
}

// Check boxes are counted while their names run 1, 2, 3 ... without a gap; the focus goes to the
// parking box, except while the first question is being shown.
TEST_F(ItemPageTest, ACheckBoxPageCountsItsBoxesAndParksTheFocus)
{
    const auto boxes = [](std::initializer_list<int> names) {
        QString page = QStringLiteral("<form>");
        for (int name : names)
            page += QStringLiteral("<input type=\"checkbox\" NAME=\"%1\">").arg(name);
        return page + QStringLiteral("</form>");
    };
    openBank({ { "001001", kItemCheckBoxes, "N1:1,3" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const struct {
        QString page;
        bool activatePending;
        int count;
    } cases[] = {
        { boxes({ 1, 2, 4 }), false, 2 },
        { boxes({ 1, 2, 3, 4, 5, 6, 7, 8, 9 }), true, 9 },
        { boxes({ 3, 1, 2 }), false, 3 },
        { QStringLiteral("<input type=\"checkbox\" name='1'>"), true, 0 },
        { kItemCheckBoxes, false, 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        testState().giNumAnswerBoxes = -1;
        form.bActivatePending = c.activatePending;
        form.cmdHelp.SetFocus();
        takeControlLog(form);
        QString page = c.page;
        form.LoadItemPage(page);
        EXPECT_EQ(testState().giNumAnswerBoxes, c.count);
        EXPECT_EQ(form.lblDebug.Caption(), "4");
        EXPECT_EQ(form.ActiveControl(),
            c.activatePending ? static_cast<Control*>(&form.cmdHelp) : &form.txtNoFocus);
        EXPECT_EQ(form.QuillonQuestion.Height(), 240);
        EXPECT_EQ(form.lblBackDrop.Height(), 270);
        EXPECT_FALSE(form.imgQuestion.Visible());
        EXPECT_FALSE(form.lblRemoveBorder.Visible());
        EXPECT_EQ(pagesShown(form), std::vector<QString> { c.page });
    }
}

// A fill-in item shown holds a single blank until a value is recorded and takes the focus into
// the page; its micro-litre unit becomes the unit's picture and its pictures are found in the
// image folder, also when the page is shown again with the stored value. In Review the answer
// check is offered while nothing is stored.
TEST_F(ItemPageTest, AFillInPageTakesTheFocusAndFindsItsPictures)
{
    const QString withPictures = QStringLiteral(
        "<form>Give 0.5&#956;l <img src=\"a.gif\"> <input name=\"ANSWER\"></form>");
    openBank({ { "001001", kItemFillIn, "N2:40" }, { "001002", withPictures, "N2:.5" } });
    // The page as shown, with what the input's tag holds besides its name.
    const auto shownWith = [this](const char* inInput) {
        return QString::fromStdString("<form>Give 0.5<IMG SRC=\"" + imageUrl("mu-l.gif")
            + "\"> <img src=\"" + imageUrl("a.gif") + "\"> <input name=\"ANSWER\"" + inInput
            + "></form>");
    };
    const struct {
        const char* key;
        int mode;
        const char* stored;
        const char* storedAfter;
        bool check;
        QString shown;
    } cases[] = {
        { "001001", kTest, "", " ", false, kItemFillIn },
        { "001001", kReview, "", " ", true, kItemFillIn },
        { "001001", kReview, " ", " ", true, kItemFillIn },
        { "001002", kReview, "", " ", true, shownWith("") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " mode " << c.mode << " '" << c.stored << "'");
        startTest(c.mode, { c.key });
        store(QString::fromLatin1(c.stored));
        frmQuestions& form = show();
        EXPECT_EQ(storedAnswer(), c.storedAfter);
        EXPECT_EQ(form.ActiveControl(), &form.QuillonQuestion);
        EXPECT_TRUE(form.QuillonQuestion.Visible());
        EXPECT_EQ(form.cmdCheckAnswer.Visible(), c.check);
        const std::vector<QString> pages = pagesShown(form);
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.back(), c.shown);
        close();
    }

    // A stored value: no answer check, and the page is shown again with the value in its input.
    startTest(kReview, { "001002" });
    store(QStringLiteral("N2:5"));
    frmQuestions& form = show();
    EXPECT_FALSE(form.cmdCheckAnswer.Visible());
    const std::vector<QString> pages = pagesShown(form);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back(), shownWith(" value=\"5\" "));
}

// A stored answer written back into the page shown: ticks whatever the order of the list, the
// typed value as one attribute value, nothing for an empty answer. A box the page lacks is said
// once, and the program goes on with the stored answer as it was.
TEST_F(ItemPageTest, AStoredAnswerIsWrittenIntoThePage)
{
    const QString reordered
        = QStringLiteral("<input type=checkbox name=\"2\">b<input type=checkbox name=\"1\">a"
                         "<input type=checkbox name=\"3\">c");
    const QString picture
        = QStringLiteral("<img src=\"a.gif\"><input type=checkbox name=\"1\"><img src=\"a.gif\">");
    const std::string url = imageUrl("a.gif");
    const std::string betweenSources = "\"><input type=checkbox name=\"1\" checked><img src=\"";
    const struct {
        QString page;
        const char* answerChar;
        const char* stored;
        QString shown; // null: nothing shown
        bool internalError;
    } cases[] = {
        { kItemCheckBoxes, "N1:1,3", "N1:1,3",
            "<form><input type=\"checkbox\" name=\"1\" checked>Pallor<input type=\"checkbox\" "
            "name=\"2\">Fever<input type=\"checkbox\" name=\"3\" checked>Rash</form>",
            false },
        { kItemCheckBoxes, "N1:1,3", "N1:3,1",
            "<form><input type=\"checkbox\" name=\"1\" checked>Pallor<input type=\"checkbox\" "
            "name=\"2\">Fever<input type=\"checkbox\" name=\"3\" checked>Rash</form>",
            false },
        { kItemCheckBoxes, "N1:1,3", "N1: 2, 2 ",
            "<form><input type=\"checkbox\" name=\"1\">Pallor<input type=\"checkbox\" "
            "name=\"2\" checked>Fever<input type=\"checkbox\" name=\"3\">Rash</form>",
            false },
        { reordered, "N1:2,1", "N1:1,2",
            "<input type=checkbox name=\"2\" checked>b<input type=checkbox name=\"1\" checked>a"
            "<input type=checkbox name=\"3\">c",
            false },
        { kItemCheckBoxes, "N1:1,3", "N1:1,5",
            "<form><input type=\"checkbox\" name=\"1\" checked>Pallor<input type=\"checkbox\" "
            "name=\"2\">Fever<input type=\"checkbox\" name=\"3\">Rash</form>",
            true },
        { kItemCheckBoxes, "N1:1,3", "N1:", kItemCheckBoxes, false },
        { picture, "N1:1", "N1:1",
            QString::fromStdString("<img src=\"" + url + betweenSources + url + "\">"), false },
        { kItemFillIn, "N2:5ml", "N2: 5 ml ",
            "<form>Dose: <input type=\"text\" name=\"ANSWER1\" value=\"5 ml\" > mL</form>", false },
        { kItemFillIn, "N2:5ml", "N2:a\"b<c>&d",
            "<form>Dose: <input type=\"text\" name=\"ANSWER1\" value=\"a&quot;b&lt;c&gt;&amp;d\" "
            "> mL</form>",
            false },
        { QStringLiteral("<p>No input</p>"), "N2:5", "N2:5", QStringLiteral("<p>No input</p>"),
            false },
        { kItemFillIn, "N2:5ml", "N2: ", QString(), false },
    };
    std::vector<BankItem> bank;
    std::vector<QString> keys;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        keys.push_back(QStringLiteral("0010%1").arg(i + 10));
        bank.push_back({ keys.back(), cases[i].page, QString::fromLatin1(cases[i].answerChar) });
    }
    openBank(bank);
    startTest(kTest, keys);
    frmQuestions& form = show();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.stored);
        testState().giCurQuestion = static_cast<int>(i + 1);
        testState().gsAltAnswerChar = QString::fromLatin1(c.answerChar);
        store(QString::fromLatin1(c.stored));
        takeControlLog(form);
        presenter.clear();
        if (c.internalError)
            presenter.answer(vbOK);

        form.BuildAnswerHtml();

        const std::vector<QString> pages = pagesShown(form);
        if (c.shown.isNull())
            EXPECT_TRUE(pages.empty());
        else
            EXPECT_EQ(pages, std::vector<QString> { c.shown });
        ASSERT_EQ(presenter.boxes().size(), c.internalError ? 1u : 0u);
        if (c.internalError) {
            EXPECT_EQ(presenter.boxes()[0].text,
                "Internal error: there is a problem with question " + keys[i] + ".");
            EXPECT_EQ(presenter.boxes()[0].style, vbOKOnly);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        }
        EXPECT_EQ(storedAnswer(), c.stored);
        EXPECT_TRUE(form.IsLoaded());
        EXPECT_FALSE(App.Ended());
    }
}

// The correct rectangle around the key's area of the picture; "off" hides its edges where they
// stand. A corner that is not a number counts as 0.
TEST_F(ItemPageTest, TheCorrectRectangleIsLaidOutAroundTheArea)
{
    openBank({ { "001001", kItemCheckBoxes, "N1:1" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    form.imgQuestion.Move(100, 50);
    struct Edge {
        float left, top, width, height;
    };
    const struct {
        const char* key;
        Edge edges[4];
    } cases[] = {
        { "N3:10,20;110,80",
            { { 110, 70, 100, 3 }, { 210, 70, 3, 60 }, { 110, 130, 103, 3 }, { 110, 70, 3, 60 } } },
        { "N3:a,b;110,80;5,5",
            { { 100, 50, 110, 3 }, { 210, 50, 3, 80 }, { 100, 130, 113, 3 }, { 100, 50, 3, 80 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        testState().gsAltAnswerChar = QString::fromLatin1(c.key);
        form.ShowHotSpots(QStringLiteral("on"));
        for (int i = 0; i < 4; ++i) {
            const Edge& e = c.edges[i];
            EXPECT_TRUE(form.showCorrectLoc(i).Visible()) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Left(), e.left) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Top(), e.top) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Height(), e.height) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Width(), e.width) << i;
        }
        form.ShowHotSpots(QStringLiteral("off"));
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(form.showCorrectLoc(i).Visible()) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Left(), c.edges[i].left) << i;
            EXPECT_EQ(form.showCorrectLoc(i).Top(), c.edges[i].top) << i;
        }
    }
}

// Every picture source becomes the file URL of its name in the image folder, exactly once; a
// source without double quotes is left as it stands. The micro-litre unit becomes its picture.
TEST_F(ItemPageTest, PictureSourcesPointIntoTheImageFolder)
{
    const std::string a = imageUrl("a.gif");
    const std::string b = imageUrl("b.gif");
    const struct {
        std::string html;
        std::string fixed;
    } cases[] = {
        { "<p>none</p>", "<p>none</p>" },
        { "<img src=\"a.gif\">", "<img src=\"" + a + "\">" },
        { "<img src=\"a.gif\"> and <IMG SRC=\"b.gif\" ALT=\"b\">",
            "<img src=\"" + a + "\"> and <IMG SRC=\"" + b + "\" ALT=\"b\">" },
        { "<img alt=\"x\" src=\"a.gif\">", "<img alt=\"x\" src=\"" + a + "\">" },
        { "<img src=\"my pic.gif\">", "<img src=\"" + imageUrl("my%20pic.gif") + "\">" },
        { "<img src=a.gif>", "<img src=a.gif>" },
        { "<img src=a.gif><img src=\"b.gif\">", "<img src=a.gif><img src=\"" + b + "\">" },
        { "<img src=\"a.gif>", "<img src=\"a.gif>" },
        { "0.5&#956;l", "0.5<IMG SRC=\"" + imageUrl("mu-l.gif") + "\">" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        const QString html = QString::fromStdString(c.html);
        EXPECT_EQ(frmQuestions::fixHTML(html).toStdString(), c.fixed);
        if (html.contains(QStringLiteral("&#956;")))
            continue;
        QString page = html;
        frmQuestions::FixImages(page);
        EXPECT_EQ(page.toStdString(), c.fixed);
    }
}

// A press on the picture of a hot-spot item puts the marker on the point and gives it the focus;
// on any other item it does nothing.
TEST_F(ItemPageTest, APressOnTheHotSpotPicturePlacesTheMarker)
{
    openBank({ { "001001", kHotSpot, kItemHotSpotKey } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    ASSERT_TRUE(form.imgQuestion.Visible());
    const struct {
        const char* key;
        bool placed;
    } cases[] = { { "N1:1,3", false }, { "N2:40", false }, { "N3:10,20;110,80", true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        testState().gsAltAnswerChar = QString::fromLatin1(c.key);
        form.cmdHelp.SetFocus();
        driver::pressMouse(form.imgQuestion, QPoint(30, 40));
        EXPECT_EQ(form.showClickedHere.Visible(), c.placed);
        if (!c.placed) {
            EXPECT_EQ(form.ActiveControl(), &form.cmdHelp);
            continue;
        }
        EXPECT_EQ(form.ActiveControl(), &form.showClickedHere);
        EXPECT_EQ(form.showClickedHere.Left(), form.imgQuestion.Left() + 20);
        EXPECT_EQ(form.showClickedHere.Top(), form.imgQuestion.Top() + 30);
        EXPECT_EQ(form.showClickedHere.Width(), 20);
        EXPECT_EQ(form.showClickedHere.Height(), 20);
    }
}

// Enter in the page moves to Next without answering; the page taking the focus leaves every button
// normal; the control's other events change nothing.
TEST_F(ItemPageTest, TheControlsEventsReachTheForm)
{
    openBank({ { "001001", kItemFillIn, "N2:40" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    testsupport::fake::IFakeControlScript& fake = script(form);
    const platform::com::Bstr url(u"file:///a.gif");
    const struct {
        const char* event;
        std::function<void()> fire;
        Control* focusAfter; // null: unchanged
    } cases[] = {
        { "KeyDown 13",
            [&] {
                short after = 0;
                fake.FireKeyDown(13, 0, &after);
            },
            &form.cmdNext },
        { "KeyDown 65",
            [&] {
                short after = 0;
                fake.FireKeyDown(65, 0, &after);
            },
            nullptr },
        { "MouseMove", [&] { fake.FireMouse(testsupport::fake::DISPID_MOUSEMOVE, 0, 0, 30, 40); },
            nullptr },
        { "ObjectStatusChange", [&] { fake.FireObjectStatusChange(url.get(), 0); }, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        form.cmdHelp.SetFocus();
        c.fire();
        EXPECT_EQ(form.ActiveControl(), c.focusAfter ? c.focusAfter : &form.cmdHelp);
        EXPECT_EQ(storedAnswer(), " ");
    }

    form.cmdHelp.SetFocus();
    ASSERT_TRUE(form.cmdHelp.Selected());
    form.QuillonQuestion.SetFocus();
    ASSERT_EQ(form.ActiveControl(), &form.QuillonQuestion);
    for (CommandButton* button : { &form.cmdHelp, &form.cmdNext, &form.cmdMainMenu })
        EXPECT_FALSE(button->Selected()) << button->Name().toStdString();
    form.cmdMainMenu.SetFocus();
    EXPECT_TRUE(form.cmdMainMenu.Selected()) << "the page losing the focus leaves the highlight";
}

// A hot-spot answer restored while a finished test is reviewed: the marker on the point stored and
// the correct rectangle around the area, drawn over the picture without showing the page again;
// as painted, the picture, the green edges and the marker stand where the geometry says.
TEST_F(ItemPageTest, ARestoredHotSpotAnswerIsDrawnOverThePicture)
{
    using namespace testsupport::pixels;
    // A plain blue picture, so that what is drawn over it stands out.
    QImage blue(320, 240, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(
        blue.save(QString::fromStdString((folder() / "images" / "blue.bmp").string()), "BMP"));
    openBank({ { "001001", QStringLiteral("<p>Click the apex.</p><IMG SRC=\"blue.bmp\">"),
        kItemHotSpotKey } });
    startTest(kTest, { "001001" });
    testState().gbReviewAnswers = true;
    store(QStringLiteral("N3: 120,45 [correct]"));
    frmQuestions& form = load();
    takeControlLog(form);
    form.Show();

    const std::vector<QString> pages = pagesShown(form);
    ASSERT_EQ(pages.size(), 2u) << "the empty page and the item's, and no other";
    const float left = form.imgQuestion.Left();
    const float top = form.imgQuestion.Top();
    EXPECT_TRUE(form.showClickedHere.Visible());
    EXPECT_EQ(form.showClickedHere.Left(), left + 110);
    EXPECT_EQ(form.showClickedHere.Top(), top + 35);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(form.showCorrectLoc(i).Visible()) << i;
    EXPECT_EQ(form.showCorrectLoc(0).Left(), left + 10);
    EXPECT_EQ(form.showCorrectLoc(0).Top(), top + 20);

    const QImage image = driver::renderedPng(form, "questions-hot-spot-restored.png");
    ASSERT_FALSE(image.isNull());
    const QPoint origin = form.imgQuestion.widget()->geometry().topLeft();
    const auto isGreen
        = [](const QColor& c) { return c.green() >= 100 && c.red() <= 80 && c.blue() <= 80; };
    const auto isPictureBlue = [](const QColor& c) { return c == QColor(0, 0, 255); };
    // Each edge is green along its length, the picture blue inside the rectangle and outside it.
    const QRect edges[] = { QRect(10, 20, 100, 3), QRect(110, 20, 3, 60), QRect(10, 80, 103, 3),
        QRect(10, 20, 3, 60) };
    for (const QRect& edge : edges) {
        const QRect onForm = edge.translated(origin);
        EXPECT_GT(countPixels(image, onForm, isGreen), onForm.width() * onForm.height() / 2)
            << onForm.x() << "," << onForm.y();
    }
    const QRect inside = QRect(60, 60, 20, 15).translated(origin);
    EXPECT_EQ(countPixels(image, inside, isPictureBlue), inside.width() * inside.height());
    const QRect outside = QRect(200, 150, 60, 60).translated(origin);
    EXPECT_EQ(countPixels(image, outside, isPictureBlue), outside.width() * outside.height());
    // The marker covers the picture around the point (120, 45).
    const QRect marker = QRect(112, 37, 16, 16).translated(origin);
    EXPECT_EQ(countPixels(image, marker, isPictureBlue), 0);
}

} // namespace
