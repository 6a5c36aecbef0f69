// The field windows as the factory makes them, and the field elements with real windows: texts,
// clicks, focus repaints, measuring with a real font, submission and reset, and windows that the
// view deletes before their elements.
#include "control/document/CDocumentStore.h"
#include "control/document/CFormElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/windows/CFormComboBox.h"
#include "control/document/windows/tests/FieldWindowTest.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Dc.h"
#include "platform/win/tests/PixelCheck.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest/QTest>

#include <functional>

namespace marvik::testing {
namespace {

using platform::base::Rect;
using platform::win::FontPtr;

// The height goes into the LogFont as it is. By the LOGFONT convention a negative height such as
// -13 asks for the character height, a positive one for the height of the whole cell.
FontPtr arial(int height)
{
    platform::win::LogFont description;
    description.lfHeight = height;
    description.lfFaceName = "Arial";
    return platform::win::Font::create(description);
}

// A page with one form, built as the builder builds it.
class FormPage {
public:
    // The form element enters the store before its fields, so it has index 0 and the fields follow
    // from index 1. The store then owns it and form stays as a plain pointer.
    FormPage()
    {
        auto element = std::make_unique<CFormElement>(ElementArgs { FontNormal, KindForm });
        // Taken before the move below, which leaves the local pointer empty.
        form = element.get();
        store.AddElement(std::move(element));
        // The other end of the range, lastIndex, is known when the fields are in and is set by
        // place().
        form->firstIndex = 0;
    }

    // Adds a field that has no window yet. Values such as size, which a test sets through the
    // returned reference, must be set before place() creates and measures the window.
    CInputElement& input(int type, std::string name, std::string value = "", int checked = 0)
    {
        auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
        field->typeCode = type;
        field->name = std::move(name);
        field->value = std::move(value);
        field->checked = checked;
        return add(std::move(field));
    }
    // Builds the four option vectors in step, one entry per label. The option whose index equals
    // flagged is preselected; an index outside the labels, such as -1, preselects none.
    CSelectElement& select(std::string name, std::vector<std::string> labels, int flagged)
    {
        auto field = std::make_unique<CSelectElement>(ElementArgs { FontNormal, KindSelect });
        field->name = std::move(name);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            field->optionValues.emplace_back();
            // The options carry no value of their own, so the label is what gets submitted:
            // choosing "one" in a field "s" gives "s=one".
            field->hasValueFlags.push_back(0);
            field->optionLabels.push_back(labels[i]);
            field->selectedFlags.push_back(static_cast<int>(i) == flagged);
        }
        return add(std::move(field));
    }
    // The default text may use plain "\n" line ends; the query shows them as %0D%0A.
    CTextAreaElement& textArea(std::string name, std::string defaultText)
    {
        auto field = std::make_unique<CTextAreaElement>(ElementArgs { FontNormal, KindTextArea });
        field->name = std::move(name);
        field->defaultText = std::move(defaultText);
        return add(std::move(field));
    }

    // Closes the form and gives every field that shows one its window in the view, at its
    // measured size, one below the other, as the layout does.
    void place(IFormFieldWindowFactory& factory, platform::win::Window& view)
    {
        // The range includes its last index: a form with four fields fills indexes 0 to 4, so
        // lastIndex is 4. Fields added after this call would lie outside the form.
        form->lastIndex = store.GetCount() - 1;
        // One device context measures all the fields, so the font has to be selected again for
        // each of them.
        std::unique_ptr<platform::win::Dc> dc = view.measuringDc();
        int top = 5;
        for (int i = 0; i < store.GetCount(); ++i) {
            // Elements that are not fields, and fields that show no window, are passed over and
            // take up no room in the column.
            auto* field = dynamic_cast<CFormField*>(store.GetAt(i));
            if (!field || !field->NeedsWindow())
                continue;
            // The id is the store index plus 1000, so ids are unique on the page. The form takes
            // index 0, which gives the first field the id 1001.
            field->CreateWindow(factory, &view, arial(-13), 1000 + i);
            // The window must exist by now, because the measuring font is the one the window
            // really uses. With another font selected the size would not fit the text drawn.
            dc->selectFont(field->GetWindow()->GetFont());
            const platform::win::Size size = field->Measure(*dc);
            // The rectangle holds edges, not a width and height, so the measured size is added to
            // the left and top. 500 and 400 are the size of the view the fixture sets up.
            field->SetWindowRect({ 5, top, 5 + size.cx, top + size.cy }, 500, 400);
            // Leaves 5 pixels between fields: after one at top 5 that is 20 high, the next starts
            // at 30.
            top += size.cy + 5;
        }
    }

    // Owns the form and the fields, so the references the tests hold are good as long as the page.
    // A page local to a test goes before TearDown destroys the view, hence the elements go before
    // their parent window.
    CDocumentStore store;
    CFormElement* form;

private:
    template <class T> T& add(std::unique_ptr<T> element)
    {
        // The reference is taken while the pointer still holds the element. Moving the pointer
        // passes on ownership and leaves the object where it is.
        T& added = *element;
        store.AddElement(std::move(element));
        return added;
    }
};

} // namespace

// Runs a table of window classes and styles through the factory. The check of each case looks at
// what is special to its widget, and the loop then checks what all of them share: parent, hidden
// state, id, geometry and font.
TEST_F(FieldWindowTest, TheFactoryMakesTheWidgetOfEachClassAndStyle)
{
    struct Case {
        const char* what;
        FormWindowClass windowClass;
        std::uint32_t style;
        // An ASSERT that fails in here returns from the check alone, so the shared checks of the
        // loop still run for that case.
        std::function<void(QWidget*)> check;
    };
    const auto on = Qt::ScrollBarAlwaysOn;
    const auto off = Qt::ScrollBarAlwaysOff;
    const Case cases[] = {
        { "text line", FormWindowClass::Edit, kLineStyle,
            [](QWidget* w) {
                auto* line = qobject_cast<QLineEdit*>(w);
                ASSERT_TRUE(line);
                EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
                EXPECT_TRUE(line->hasFrame());
            } },
        { "password line", FormWindowClass::Edit, kPasswordStyle,
            [](QWidget* w) {
                auto* line = qobject_cast<QLineEdit*>(w);
                ASSERT_TRUE(line);
                // kPasswordStyle differs from kLineStyle in the bit 0x20 alone, so that bit has to
                // switch the echo mode.
                EXPECT_EQ(line->echoMode(), QLineEdit::Password);
            } },
        { "wrapping text area", FormWindowClass::Edit, kAreaStyle,
            [=](QWidget* w) {
                auto* area = qobject_cast<QPlainTextEdit*>(w);
                ASSERT_TRUE(area);
                EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::WidgetWidth);
                EXPECT_EQ(area->verticalScrollBarPolicy(), on);
                EXPECT_EQ(area->horizontalScrollBarPolicy(), off);
                EXPECT_EQ(area->frameShadow(), QFrame::Sunken);
            } },
        { "text area that does not wrap", FormWindowClass::Edit, kScrollingAreaStyle,
            [=](QWidget* w) {
                auto* area = qobject_cast<QPlainTextEdit*>(w);
                ASSERT_TRUE(area);
                // The class is the same as for the wrapping area; the style alone must turn off
                // wrapping and add the horizontal bar.
                EXPECT_EQ(area->lineWrapMode(), QPlainTextEdit::NoWrap);
                EXPECT_EQ(area->verticalScrollBarPolicy(), on);
                EXPECT_EQ(area->horizontalScrollBarPolicy(), on);
            } },
        { "search line", FormWindowClass::IsIndexEdit, kIsIndexStyle,
            [](QWidget* w) { EXPECT_TRUE(qobject_cast<QLineEdit*>(w)); } },
        { "drop-down list", FormWindowClass::ComboBox, kComboStyle,
            [](QWidget* w) {
                auto* combo = qobject_cast<QComboBox*>(w);
                ASSERT_TRUE(combo);
                EXPECT_FALSE(combo->isEditable());
            } },
        { "list box", FormWindowClass::ListBox, kListStyle,
            [=](QWidget* w) {
                auto* list = qobject_cast<QListWidget*>(w);
                ASSERT_TRUE(list);
                EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
                EXPECT_EQ(list->verticalScrollBarPolicy(), on);
                EXPECT_EQ(list->horizontalScrollBarPolicy(), off);
                EXPECT_EQ(list->frameShadow(), QFrame::Sunken);
            } },
        { "list box with MULTIPLE", FormWindowClass::ListBox, kMultipleListStyle,
            [](QWidget* w) {
                auto* list = qobject_cast<QListWidget*>(w);
                ASSERT_TRUE(list);
                // ExtendedSelection lets a plain click replace the selection, while Ctrl and Shift
                // add to it.
                EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
            } },
        { "push button", FormWindowClass::Button, kButtonStyle,
            [](QWidget* w) {
                auto* button = qobject_cast<QPushButton*>(w);
                ASSERT_TRUE(button);
                // In a dialog, Qt lets Enter press an auto-default button that has the focus.
                EXPECT_FALSE(button->autoDefault());
                EXPECT_FALSE(button->isCheckable());
            } },
        { "check box", FormWindowClass::CheckButton, kCheckBoxStyle,
            [](QWidget* w) { EXPECT_TRUE(qobject_cast<QCheckBox*>(w)); } },
        { "radio button", FormWindowClass::CheckButton, kRadioStyle,
            [](QWidget* w) {
                auto* radio = qobject_cast<QRadioButton*>(w);
                ASSERT_TRUE(radio);
                // Qt's own exclusion works among all radio buttons of one parent. The fields of a
                // page share the view as parent, so it would uncheck buttons of other groups; the
                // store does the grouping by CheckRadio instead.
                EXPECT_FALSE(radio->autoExclusive());
            } },
    };
    const FontPtr font = arial(-15);
    for (const Case& c : cases) {
        // Calls the factory directly and not through make(), which would show the window and spoil
        // the check for a hidden one.
        IFormFieldWindow* window = factory.CreateFieldWindow(
            { c.windowClass, c.style, view, 1234, { 10, 20, 110, 45 }, font });
        ASSERT_TRUE(window) << c.what;
        QWidget* w = window->GetWidget();
        c.check(w);
        EXPECT_EQ(w->parentWidget(), view.data()) << c.what;
        EXPECT_TRUE(w->isHidden()) << c.what;
        // The id must be readable from the bare widget as well as from the field window.
        EXPECT_EQ(platform::win::controlId(w), 1234) << c.what;
        EXPECT_EQ(window->GetControlId(), 1234) << c.what;
        // The edges 10, 20, 110, 45 become a position of 10, 20 and a size of 100 × 25.
        EXPECT_EQ(w->geometry(), QRect(10, 20, 100, 25)) << c.what;
        EXPECT_EQ(w->font(), font->qfont()) << c.what;
        EXPECT_EQ(window->GetFont(), font) << c.what;
        // The widget is a child of the view, which would otherwise keep it until TearDown. The
        // window pointer is not used after this.
        delete w;
    }
    // Without a font the windows show the stock system font.
    IFormFieldWindow* window
        = factory.CreateFieldWindow({ FormWindowClass::Edit, kLineStyle, view, 1, {}, nullptr });
    EXPECT_EQ(window->GetFont(), platform::win::systemFont());
    EXPECT_EQ(window->GetWidget()->font(), platform::win::systemFont()->qfont());
}

// Limits from 1 to 32767 are taken as they are. Zero and negative limits mean the largest length,
// and larger ones are cut down to it, so 40000 gives 32767.
TEST_F(FieldWindowTest, ALineTakesAtMostItsLimitAndOtherwiseTheLargest)
{
    struct Case {
        int limit;
        int maxLength;
    };
    const Case cases[]
        = { { 5, 5 }, { 0, 32767 }, { -1, 32767 }, { 32767, 32767 }, { 40000, 32767 } };
    for (const Case& c : cases) {
        CFormWindow* window = make(FormWindowClass::Edit, kLineStyle, 1, { 0, 0, 100, 20 });
        window->SetTextLimit(c.limit);
        EXPECT_EQ(static_cast<QLineEdit*>(window->GetWidget())->maxLength(), c.maxLength)
            << c.limit;
        delete window->GetWidget();
    }
}

// Texts are Windows-1252 on the program's side and Unicode in the widgets.
TEST_F(FieldWindowTest, TextsCrossTheWidgetBoundaryInTheCodePage)
{
    // set holds the bytes given to SetText, shown the Unicode text the widget must then hold, and
    // got the bytes GetText must return. The byte 0x80, for example, is shown as the euro sign and
    // comes back as 0x80.
    struct Case {
        const char* what;
        FormWindowClass windowClass;
        std::uint32_t style;
        std::string set;
        QString shown;
        std::string got;
    };
    // The literals with \xA0 are split because a hex escape takes in all hex digits after it, and
    // the "c" would be one of them.
    const Case cases[] = {
        { "line", FormWindowClass::Edit, kLineStyle, "caf\xE9 \x80", QString::fromUtf8("café €"),
            "caf\xE9 \x80" },
        { "text area keeps CR LF and no-break spaces", FormWindowClass::Edit, kAreaStyle,
            "a\r\nb\xA0"
            "c\r\n",
            QString::fromUtf8("a\nb\u00A0c\n"),
            "a\r\nb\xA0"
            "c\r\n" },
        { "search line", FormWindowClass::IsIndexEdit, kIsIndexStyle, "\xBD",
            QString::fromUtf8("½"), "\xBD" },
        { "button caption, & doubled", FormWindowClass::Button, kButtonStyle, "R&&D \x93q\x94",
            QString::fromUtf8("R&&D “q”"), "R&&D \x93q\x94" },
    };
    for (const Case& c : cases) {
        CFormWindow* window = make(c.windowClass, c.style, 1, { 0, 0, 200, 60 });
        window->SetText(c.set);
        QWidget* w = window->GetWidget();
        // For a text area the raw text is read, since toPlainText would turn no-break spaces into
        // ordinary ones. Raw text parts its paragraphs with U+2029, which is replaced by "\n" for
        // the comparison.
        QString shown;
        if (auto* line = qobject_cast<QLineEdit*>(w))
            shown = line->text();
        else if (auto* area = qobject_cast<QPlainTextEdit*>(w))
            shown = area->document()->toRawText().replace(QChar::ParagraphSeparator, '\n');
        else
            shown = static_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(window->GetText(), c.got) << c.what;
        delete w;
    }
    // Typed characters the code page lacks come back as "?".
    CFormWindow* line = make(FormWindowClass::Edit, kLineStyle, 1, { 0, 0, 200, 24 });
    QTest::keyClick(line->GetWidget(), Qt::Key_A);
    // The event carries its text explicitly, because no Qt key code stands for this letter and the
    // line inserts the text of the event.
    QTest::sendKeyEvent(
        QTest::Click, line->GetWidget(), Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
    EXPECT_EQ(line->GetText(), "a?");

    CFormWindow* combo = make(FormWindowClass::ComboBox, kComboStyle, 2, { 0, 30, 200, 54 });
    combo->AddItem("\xE9t\xE9");
    // The text of a drop-down list is that of its current item, so one is selected before it is
    // read.
    combo->SetCurrentSelection(0);
    EXPECT_EQ(static_cast<QComboBox*>(combo->GetWidget())->currentText(), QString::fromUtf8("été"));
    EXPECT_EQ(combo->GetText(), "\xE9t\xE9");
    CFormWindow* list = make(FormWindowClass::ListBox, kListStyle, 3, { 0, 60, 200, 120 });
    list->AddItem("\xE0");
    EXPECT_EQ(
        static_cast<QListWidget*>(list->GetWidget())->item(0)->text(), QString::fromUtf8("à"));
}

// The password line draws a "*" for each character whatever the style's own choice: it looks
// like a plain line holding stars.
TEST_F(FieldWindowTest, APasswordShowsAStarForEachCharacter)
{
    // Both lines measure 150 × 24, so their pictures can be compared pixel by pixel.
    CFormWindow* password = make(FormWindowClass::Edit, kPasswordStyle, 1, { 5, 5, 155, 29 });
    CFormWindow* stars = make(FormWindowClass::Edit, kLineStyle, 2, { 5, 40, 155, 64 });
    password->SetText("abc");
    stars->SetText("***");
    // The same style for both, so only the text can differ.
    stars->GetWidget()->setStyle(password->GetWidget()->style());
    // grab() draws the widget into a picture of its own, so neighbours or other windows cannot
    // show up in it.
    const QImage shown = password->GetWidget()->grab().toImage();
    EXPECT_TRUE(
        platform::win::test::samePixels(shown, stars->GetWidget()->grab().toImage(), "password"));
    // The counter-check: the same letters unmasked must look different, or the comparison above
    // would prove nothing.
    stars->SetText("abc");
    EXPECT_NE(shown, stars->GetWidget()->grab().toImage());
}

// The height set includes one line beyond the options to be shown. The popup is then opened and
// its visible rows are counted.
TEST_F(FieldWindowTest, ADropDownListOpensAsManyLinesAsItHasOptionsUpToEight)
{
    // Covers counts below, at and above the limit of eight rows.
    for (int options : { 1, 3, 8, 12 }) {
        CFormWindow* window = make(FormWindowClass::ComboBox, kComboStyle, 1, { 5, 5, 155, 29 });
        for (int i = 0; i < options; ++i)
            window->AddItem("option " + std::to_string(i));
        // With 3 options the height is 20 * 4 = 80. With 8 and with 12 it is 20 * 9 = 180, so both
        // must open with eight rows.
        window->SetDropDownHeight(20 * std::min(options + 1, 9));
        auto* combo = static_cast<QComboBox*>(window->GetWidget());
        EXPECT_EQ(static_cast<CFormComboBox*>(window)->GetDropDownHeight(),
            20 * std::min(options + 1, 9));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        // The popup may take some event processing to appear, and its height means nothing before
        // that.
        ASSERT_TRUE(platform::win::test::processUntil([&] { return list->isVisible(); }));
        // Rows are counted by their real height, which depends on font and style and need not be
        // the 20 used above.
        const int rowHeight = list->sizeHintForRow(0);
        EXPECT_EQ(list->viewport()->height() / rowHeight, std::min(options, 8)) << options;
        combo->hidePopup();
        delete combo;
    }
}

// The top index can go no further than where the last item reaches the bottom of the list.
TEST_F(FieldWindowTest, AListBoxScrollsItsTopIndexAsFarAsItCan)
{
    CFormWindow* window = make(FormWindowClass::ListBox, kListStyle, 1, { 5, 5, 155, 105 });
    for (int i = 0; i < 20; ++i)
        window->AddItem("item " + std::to_string(i));
    auto* list = static_cast<QListWidget*>(window->GetWidget());
    // The whole division counts full rows only; a row cut off at the bottom is left out.
    const int shown = list->viewport()->height() / list->sizeHintForRow(0);
    // With a single row in sight, 19 would be a valid top index and the limit below would not be
    // tested.
    ASSERT_GT(shown, 1);
    window->SetTopIndex(5);
    EXPECT_EQ(window->GetTopIndex(), 5);
    // Asks the widget itself which row lies at its top left corner, so the check does not rest on
    // GetTopIndex alone.
    EXPECT_EQ(list->indexAt(QPoint(2, 2)).row(), 5);
    window->SetTopIndex(19);
    // If 6 rows fit, asking for 19 gives 14, and the items 14 to 19 fill the list.
    EXPECT_EQ(window->GetTopIndex(), 20 - shown);
    window->SetTopIndex(0);
    EXPECT_EQ(window->GetTopIndex(), 0);
}

// A click posts the control id with code 0 for all three kinds of button. A check box also changes
// its own mark, while a radio button waits for the page to do it.
TEST_F(FieldWindowTest, ClicksPostZeroAndOnlyCheckBoxesCheckThemselves)
{
    FormPage page;
    CInputElement& a = page.input(IFormField::TypeRadio, "r", "a");
    // Shares the name "r" with the button before it, which puts both in one group, and starts out
    // checked.
    CInputElement& b = page.input(IFormField::TypeRadio, "r", "b", 1);
    CInputElement& box = page.input(IFormField::TypeCheckBox, "c");
    CInputElement& go = page.input(IFormField::TypeSubmit, "go", "Go");
    page.place(factory, *view);
    // Control ids come from the windows, so they are read after place().
    const std::string aId = std::to_string(a.GetControlId());

    QTest::mouseClick(a.GetFieldWindow(), Qt::LeftButton);
    // posted() delivers the waiting commands and empties the record, so this compares the messages
    // of the last click alone.
    EXPECT_EQ(posted(), aId + ":0");
    // The click has changed neither button yet: the mark is still on the second one.
    EXPECT_FALSE(a.GetWindow()->IsChecked());
    EXPECT_TRUE(b.GetWindow()->IsChecked());
    // The page checks the clicked button in its group.
    page.store.CheckRadio(*page.form, page.store.FindFormFieldByWindow(a.GetControlId()));
    EXPECT_TRUE(a.GetWindow()->IsChecked());
    EXPECT_FALSE(b.GetWindow()->IsChecked());

    QTest::mouseClick(box.GetFieldWindow(), Qt::LeftButton);
    EXPECT_EQ(posted(), std::to_string(box.GetControlId()) + ":0");
    EXPECT_TRUE(box.GetWindow()->IsChecked());
    // The second click takes the mark away again and posts the same code, so the code does not
    // tell the new state.
    QTest::mouseClick(box.GetFieldWindow(), Qt::LeftButton);
    EXPECT_EQ(posted(), std::to_string(box.GetControlId()) + ":0");
    EXPECT_FALSE(box.GetWindow()->IsChecked());

    QTest::mouseClick(go.GetFieldWindow(), Qt::LeftButton);
    EXPECT_EQ(posted(), std::to_string(go.GetControlId()) + ":0");
}

// The page draws the focus frame of a check box or radio button around it, so a change of focus
// repaints the view 3 pixels around the button.
TEST_F(FieldWindowTest, ACheckButtonsFocusChangeRepaintsItsSurroundings)
{
    for (std::uint32_t style : { kCheckBoxStyle, kRadioStyle }) {
        CFormWindow* button = make(FormWindowClass::CheckButton, style, 1, { 50, 60, 65, 75 });
        // Lets the painting caused by showing the button finish, so that it is not counted as a
        // result of the focus change.
        platform::win::test::processFor(50);
        // Empties the painted region, makes the change, waits for the view to paint and returns
        // the rectangle around all that was painted.
        const auto repaintedOn = [&](const std::function<void()>& change) {
            view->painted = QRegion();
            const int erases = view->erases;
            change();
            EXPECT_TRUE(
                platform::win::test::processUntil([&] { return !view->painted.isEmpty(); }));
            // Gives further paints time to arrive, so the returned rectangle covers the whole
            // repaint and not just its first part.
            platform::win::test::processFor(20);
            // The background must be erased too, or an old focus frame would stay visible after
            // the focus has left.
            EXPECT_GT(view->erases, erases);
            return view->painted.boundingRect();
        };
        // The button covers 50, 60 to 65, 75, which is 15 × 15. Three more pixels on each side
        // give 47, 57 and 21 × 21.
        EXPECT_EQ(repaintedOn([&] { button->GetWidget()->setFocus(); }), QRect(47, 57, 21, 21))
            << style;
        // A widget has the focus only in the active window, which is why SetUp waits for the view
        // to become active.
        EXPECT_TRUE(button->GetWidget()->hasFocus());
        EXPECT_EQ(repaintedOn([&] { button->GetWidget()->clearFocus(); }), QRect(47, 57, 21, 21))
            << style;
        delete button->GetWidget();
    }
}

// With a real font: each letter of SIZE or COLS widens the field by the same amount.
TEST_F(FieldWindowTest, MeasuringWithARealFontGrowsWithSizeAndCols)
{
    FormPage page;
    std::vector<CInputElement*> lines;
    std::vector<CTextAreaElement*> areas;
    // The lengths are evenly spaced, so the two steps in width can be compared.
    for (int letters : { 10, 20, 30 }) {
        lines.push_back(&page.input(IFormField::TypeText, "t"));
        lines.back()->size = letters;
        areas.push_back(&page.textArea("a", ""));
        areas.back()->cols = letters;
    }
    page.place(factory, *view);
    std::unique_ptr<platform::win::Dc> dc = view->measuringDc();
    // Measures again what place() has measured, once more with the font of each window selected
    // first. The loop variable is a CFormField pointer, so both vectors can be passed.
    const auto widths = [&](const auto& fields) {
        std::vector<int> measured;
        for (CFormField* field : fields) {
            dc->selectFont(field->GetWindow()->GetFont());
            measured.push_back(field->Measure(*dc).cx);
        }
        return measured;
    };
    for (const std::vector<int>& w : { widths(lines), widths(areas) }) {
        // Ten more letters must add over 40 pixels, more than 4 for each letter.
        EXPECT_GT(w[1] - w[0], 10 * 4);
        // Fixed parts such as frames and scroll bars cancel out in the differences. Widths of 80,
        // 150 and 220 would pass, with a step of 70 both times.
        EXPECT_EQ(w[2] - w[1], w[1] - w[0]);
    }
}

// Compares the query three times: with the defaults, after input through real key and mouse
// events, and after the reset.
TEST_F(FieldWindowTest, WhatTheUserEntersIsSubmittedAndResetBringsBackTheDefaults)
{
    FormPage page;
    CInputElement& text = page.input(IFormField::TypeText, "q", "first");
    CSelectElement& choice = page.select("s", { "one", "two", "three" }, 0);
    CInputElement& box = page.input(IFormField::TypeCheckBox, "c");
    CTextAreaElement& area = page.textArea("t", "a\nb");
    page.input(IFormField::TypeSubmit, "go", "Go");
    page.place(factory, *view);
    // The unchecked box and the submit button are left out, and the "\n" of the default text is
    // sent as CR LF.
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "q=first&s=one&t=a%0D%0Ab");

    // Selects the whole text, so that the typing replaces "first" and is not added to it.
    QTest::keyClick(text.GetFieldWindow(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(text.GetFieldWindow(), "a b&c");
    // Down moves the choice in the closed list one option at a time, so two presses lead from
    // "one" to "three".
    QTest::keyClick(choice.GetFieldWindow(), Qt::Key_Down);
    QTest::keyClick(choice.GetFieldWindow(), Qt::Key_Down);
    QTest::mouseClick(box.GetFieldWindow(), Qt::LeftButton);
    auto* areaWidget = static_cast<QPlainTextEdit*>(area.GetFieldWindow());
    // Without this the new line and the "z" could land before the existing text.
    areaWidget->moveCursor(QTextCursor::End);
    QTest::keyClick(areaWidget, Qt::Key_Return);
    QTest::keyClicks(areaWidget, "z");
    // Blanks are sent as "+" and "&" as %26, since a bare "&" would start a new field. The box has
    // an empty value and is sent as "On".
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "q=a+b%26c&s=three&c=On&t=a%0D%0Ab%0D%0Az");
    // Naming the submit button adds its name and value at the end; the rest of the query stays the
    // same.
    EXPECT_EQ(page.store.GetFormQuery(0, "go"), "q=a+b%26c&s=three&c=On&t=a%0D%0Ab%0D%0Az&go=Go");

    page.store.ResetForm(*page.form);
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "q=first&s=one&t=a%0D%0Ab");
    // The reset has to reach the widgets the user sees, not just the query.
    EXPECT_EQ(static_cast<QLineEdit*>(text.GetFieldWindow())->text(), "first");
    EXPECT_EQ(areaWidget->toPlainText(), "a\nb");
}

// The view deletes its child windows with itself, maybe before the elements go.
TEST_F(FieldWindowTest, AFieldWhoseWindowIsGoneAnswersFromItsDefaults)
{
    // This field lives outside any store, so its life can be ended by hand below, after that of
    // its window.
    auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
    field->name = "q";
    field->value = "v";
    field->CreateWindow(factory, view, nullptr, 1001);
    field->GetWindow()->SetText("typed");
    // While the window exists its text counts, not the value "v".
    EXPECT_EQ(field->GetSubmitValue(), "q=typed");

    view->destroyWindow();
    // Deferred deletions are delivered here explicitly, because otherwise they wait for the event
    // loop to come round.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(view.isNull());
    // The field has to notice by itself that its window has gone; nothing here tells it.
    EXPECT_EQ(field->GetWindow(), nullptr);
    EXPECT_EQ(field->GetFieldWindow(), nullptr);
    EXPECT_EQ(field->GetControlId(), 0);
    // The typed text went with the window, so the field falls back to its value.
    EXPECT_EQ(field->GetSubmitValue(), "q=v");
    // From here to the end of the field, the calls must cope with having no window. They pass if
    // nothing touches the deleted widget.
    field->SetWindowRect({ 0, 0, 10, 10 }, 100, 100);
    field->Reset();
    field.reset();
    // Runs events that may still be queued, now that both the window and the field are gone.
    QCoreApplication::processEvents();
}

// An element that goes first leaves its window to be destroyed on the window thread.
TEST_F(FieldWindowTest, AFieldThatGoesDestroysItsWindow)
{
    auto field = std::make_unique<CTextAreaElement>(ElementArgs { FontNormal, KindTextArea });
    field->CreateWindow(factory, view, nullptr, 1001);
    // Becomes null when the widget is deleted, which lets the test watch it without owning it.
    QPointer<QWidget> widget = field->GetFieldWindow();
    ASSERT_TRUE(widget);
    field.reset();
    // The widget need not be gone when reset() returns, so events are processed until it is.
    EXPECT_TRUE(platform::win::test::processUntil([&] { return widget.isNull(); }));
}

} // namespace marvik::testing
