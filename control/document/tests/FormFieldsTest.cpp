// The field elements on their own: what each answers, what Reset puts into a window, what each
// sends, and the encoding of the pairs.
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/FormEncoding.h"
#include "control/document/tests/RecordingDoubles.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <functional>

using namespace marvik;
using namespace marvik::testing;
using platform::base::Rect;

namespace {

// Sets the members directly, with no parsing involved, and leaves the field without a window.
// Tests that need one attach it or have it created.
std::unique_ptr<CInputElement> input(int typeCode, std::string name = "", std::string value = "")
{
    auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
    field->typeCode = typeCode;
    field->name = std::move(name);
    field->value = std::move(value);
    return field;
}

// A SELECT whose options are named by a flag string: "x" a flagged option, "-" another. Option i
// has the VALUE "o<i>".
std::unique_ptr<CSelectElement> select(std::string_view flags, int size = 1, int multiple = 0)
{
    auto field = std::make_unique<CSelectElement>(ElementArgs { FontNormal, KindSelect });
    field->name = "s";
    field->size = size;
    field->multiple = multiple;
    // The four vectors are parallel and share the option's index, so they have to grow together.
    // For "-x" the values are o0 and o1 and the flags 0 and 1. The window type is not chosen here;
    // tests that depend on it call ChooseWindowType themselves.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        field->optionValues.push_back("o" + std::to_string(i));
        field->optionLabels.push_back("label " + std::to_string(i));
        field->hasValueFlags.push_back(1);
        field->selectedFlags.push_back(flags[i] == 'x' ? 1 : 0);
    }
    return field;
}

} // namespace

// A field that shows a window answers with that window's id and needs one until it has it. A
// hidden field has neither need nor id. An image button has no window either, and its id is taken
// from its size member, so it counts as needing a window only while that number is still 0.
TEST(CFormField, WindowsAndControlIdsByType)
{
    struct Case {
        const char* what;
        // A maker instead of a field, because the loop reads the cases as const and has to own a
        // fresh field in each round.
        std::function<std::unique_ptr<CFormField>()> make;
        int windowId; // 0: no window
        bool imageInput;
        bool needsWindow;
        int controlId;
    };
    const Case cases[] = {
        { "text line without window", [] { return input(IFormField::TypeText); }, 0, false, true,
            0 },
        { "text line with window", [] { return input(IFormField::TypeText); }, 5, false, false, 5 },
        { "check box with window", [] { return input(IFormField::TypeCheckBox); }, 9, false, false,
            9 },
        { "hidden field never", [] { return input(IFormField::TypeHidden); }, 0, false, false, 0 },
        { "image button before its number", [] { return input(IFormField::TypeImageButton); }, 0,
            true, true, 0 },
        { "image button numbered by the layout",
            [] {
                // The number stands in size, the same member that holds SIZE for a text line.
                // Setting it to 12 makes GetControlId return 12 and turns NeedsWindow off, though
                // no window is attached.
                auto image = input(IFormField::TypeImageButton);
                image->size = 12;
                return image;
            },
            0, true, false, 12 },
        { "select without window", [] { return select("-"); }, 0, false, true, 0 },
        { "text area with window",
            [] { return std::make_unique<CTextAreaElement>(ElementArgs { .kind = KindTextArea }); },
            3, false, false, 3 },
        { "search line with window",
            [] { return std::make_unique<CIsIndexElement>(ElementArgs { .kind = KindIsIndex }); },
            4, false, false, 4 },
    };
    for (const Case& c : cases) {
        // Declared before the field so that it is destroyed after it: the field releases its
        // window on destruction, and the recording window still writes to the log then.
        Log log;
        std::unique_ptr<CFormField> field = c.make();
        if (c.windowId)
            field->AttachWindow(new RecordingFieldWindow(log, "", c.windowId));
        EXPECT_TRUE(field->IsFormField()) << c.what;
        EXPECT_EQ(field->IsImageInput(), c.imageInput) << c.what;
        EXPECT_EQ(field->NeedsWindow(), c.needsWindow) << c.what;
        EXPECT_EQ(field->GetControlId(), c.controlId) << c.what;
    }
}

// Check boxes and radio buttons get their state from CHECKED, text and password lines get VALUE
// back as their text. The three button types have nothing a user could change, so their Reset
// leaves the window alone.
TEST(CInputElement, ResetPutsTheDocumentDefaultsIntoTheWindow)
{
    struct Case {
        int type;
        int checked;
        Log calls;
    };
    const Case cases[] = {
        { IFormField::TypeCheckBox, 1, { "Check" } },
        { IFormField::TypeCheckBox, 0, { "Uncheck" } },
        { IFormField::TypeRadio, 1, { "Check" } },
        { IFormField::TypeText, 0, { "Text v" } },
        { IFormField::TypePassword, 0, { "Text v" } },
        { IFormField::TypeSubmit, 0, {} },
        { IFormField::TypeReset, 0, {} },
        { IFormField::TypeButton, 0, {} },
    };
    for (const Case& c : cases) {
        Log log;
        auto field = input(c.type, "n", "v");
        field->checked = c.checked;
        // The order matters: this call has to get by without a window, and the second one then has
        // to bring the full list of calls.
        field->Reset(); // without a window: nothing to do
        field->AttachWindow(new RecordingFieldWindow(log, ""));
        field->Reset();
        EXPECT_EQ(log, c.calls) << c.type;
    }
}

TEST(CInputElement, SubmitValueByType)
{
    // Unticked also stands for "has a window" with the types that have no tick, such as the text
    // lines and the buttons.
    enum Window { NoWindow, Unticked, Ticked };
    struct Case {
        int type;
        const char* name;
        const char* value;
        int checked; // the document's CHECKED
        Window window;
        const char* typed; // the window's text
        const char* expected;
    };
    // Once there is a window it decides alone: a box with CHECKED whose window is unticked sends
    // an empty string, and a text line sends what was typed, not its VALUE. Without a window the
    // document's CHECKED and VALUE are used. A ticked box without VALUE sends On. An empty text
    // line still sends "q=", and a line without a name sends its bare encoded value. The button
    // types answer with an empty string, even when named.
    const Case cases[] = {
        { IFormField::TypeCheckBox, "n", "", 0, Ticked, "", "n=On" },
        { IFormField::TypeCheckBox, "n", "yes", 0, Ticked, "", "n=yes" },
        { IFormField::TypeCheckBox, "n", "yes", 1, Unticked, "", "" },
        { IFormField::TypeCheckBox, "n", "", 1, NoWindow, "", "n=On" },
        { IFormField::TypeCheckBox, "n", "", 0, NoWindow, "", "" },
        { IFormField::TypeRadio, "r", "b c", 0, Ticked, "", "r=b+c" },
        { IFormField::TypeHidden, "sid", "a b", 0, NoWindow, "", "sid=a+b" },
        { IFormField::TypeText, "q", "default", 0, Unticked, "typed", "q=typed" },
        { IFormField::TypeText, "q", "default", 0, NoWindow, "", "q=default" },
        { IFormField::TypeText, "q", "", 0, NoWindow, "", "q=" },
        { IFormField::TypeText, "", "v&w", 0, NoWindow, "", "v%26w" },
        { IFormField::TypePassword, "pw", "", 0, Unticked, "s3 cr3t", "pw=s3+cr3t" },
        { IFormField::TypeSubmit, "go", "Go", 0, Unticked, "", "" },
        { IFormField::TypeReset, "r", "", 0, Unticked, "", "" },
        { IFormField::TypeButton, "b", "x", 0, Unticked, "", "" },
        { IFormField::TypeImageButton, "map", "", 0, NoWindow, "", "" },
    };
    for (const Case& c : cases) {
        Log log;
        auto field = input(c.type, c.name, c.value);
        field->checked = c.checked;
        // The window's state is set before it is attached, and the raw pointer is handed over to
        // the field, which releases it. Nothing here deletes it.
        if (c.window != NoWindow) {
            auto* window = new RecordingFieldWindow(log, "");
            window->checked = c.window == Ticked;
            window->text = c.typed;
            field->AttachWindow(window);
        }
        EXPECT_EQ(field->GetSubmitValue(), c.expected) << c.type << " " << c.name;
    }
}

TEST(CInputElement, ButtonsShowTheirValueOrADefaultCaption)
{
    // A push button without VALUE shares the default "Submit" with the submit button; only the
    // reset button has its own. A type that is no button has an empty caption.
    struct Case {
        int type;
        const char* value;
        const char* caption;
    };
    const Case cases[] = {
        { IFormField::TypeReset, "", "Reset" },
        { IFormField::TypeSubmit, "", "Submit" },
        { IFormField::TypeButton, "", "Submit" },
        { IFormField::TypeSubmit, "Send it", "Send it" },
        { IFormField::TypeText, "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(input(c.type, "n", c.value)->GetButtonCaption(), c.caption) << c.type;
}

// MULTIPLE or a size above 1 makes a list box, anything else a drop-down list. A size below 1 is
// raised to 1 as part of the choice, with and without MULTIPLE, so code that runs after
// ChooseWindowType can count on at least one line.
TEST(CSelectElement, TheWindowTypeFollowsSizeAndMultiple)
{
    struct Case {
        int size;
        int multiple;
        int type;
        int sizeAfter;
    };
    const Case cases[] = {
        { 1, 0, IFormField::TypeDropDown, 1 },
        { 0, 0, IFormField::TypeDropDown, 1 },
        { -3, 0, IFormField::TypeDropDown, 1 },
        { 2, 0, IFormField::TypeListBox, 2 },
        { 1, 1, IFormField::TypeListBox, 1 },
        { 0, 1, IFormField::TypeListBox, 1 },
    };
    for (const Case& c : cases) {
        auto field = select("--", c.size, c.multiple);
        // Both results come from this one call: the type code is set and size is corrected in
        // place.
        field->ChooseWindowType();
        EXPECT_EQ(field->GetTypeCode(), c.type) << c.size << " " << c.multiple;
        EXPECT_EQ(field->size, c.sizeAfter) << c.size << " " << c.multiple;
    }
}

TEST(CSelectElement, AnOptionsValueIsItsValueOrItsLabel)
{
    auto field = select("");
    // The labels are deliberately one shorter than the other vectors, so index 3 has neither a
    // VALUE nor a label and must still give an empty string. The flag, not the text, tells a
    // missing VALUE from an empty one: options 1 and 2 both hold "", yet only option 1 falls back
    // to its label.
    field->optionValues = { "v", "", "", "" };
    field->hasValueFlags = { 1, 0, 1, 0 };
    field->optionLabels = { "Label A", "Label B", "Label C" }; // the last label not collected yet
    EXPECT_EQ(field->GetOptionValue(0), "v");
    EXPECT_EQ(field->GetOptionValue(1), "Label B");
    EXPECT_EQ(field->GetOptionValue(2), ""); // an explicit empty VALUE stays empty
    EXPECT_EQ(field->GetOptionValue(3), "");
    // Indexes past either end are answered with an empty string, so a window that reports -1 for
    // no selection can be asked about directly.
    EXPECT_EQ(field->GetOptionValue(4), "");
    EXPECT_EQ(field->GetOptionValue(-1), "");
}

// Reset walks the options from the last to the first. Each row also checks that a SELECT without
// a window sends what the reset window sends.
TEST(CSelectElement, ResetSetsTheFlaggedOptionsInTheWindow)
{
    struct Case {
        const char* what;
        int multiple;
        int size; // above 1 or with MULTIPLE: a list box
        const char* flags;
        // The first visible line of the list before the reset, as if the user had scrolled it.
        int topBefore;
        Log calls;
    };
    // Because of the backward walk, a drop-down takes the last flagged option and stops there,
    // while a single-selection list sets each flagged one in turn: for "-x-x" it gets 3, then 1,
    // and 1 remains. With 8 options and size 3 the highest top index is 8 - 3 - 1 = 4, so 6 is
    // lowered to 4 and 2 is kept. With 4 options and size 10 the result would be -7, so it becomes
    // 0. When no option of a list is flagged, the top goes to 0.
    const Case cases[] = {
        { "drop-down, nothing flagged: the first option", 0, 1, "----", 0, { "CurSel 0" } },
        { "drop-down: the last flagged option", 0, 1, "-x-x", 0, { "CurSel 3" } },
        { "drop-down: the first option flagged", 0, 1, "x---", 0, { "CurSel 0" } },
        { "list: the first flagged option ends selected", 0, 2, "-x-x", 0,
            { "CurSel 3", "CurSel 1" } },
        { "list, nothing flagged: no selection, top 0", 0, 2, "----", 2, { "CurSel -1", "Top 0" } },
        { "multiple: every option set", 1, 1, "x-x", 0, { "Sel 2 on", "Sel 1 off", "Sel 0 on" } },
        { "multiple, nothing flagged", 1, 1, "---", 1,
            { "Sel 2 off", "Sel 1 off", "Sel 0 off", "Top 0" } },
        { "list: top index lowered to count - SIZE - 1", 0, 3, "x-------", 6,
            { "CurSel 0", "Top 4" } },
        { "list: top index kept when above it", 0, 3, "---x----", 2, { "CurSel 3" } },
        { "list: top index not below 0", 0, 10, "-x--", 2, { "CurSel 1", "Top 0" } },
    };
    for (const Case& c : cases) {
        Log log;
        auto field = select(c.flags, c.size, c.multiple);
        // Taken before a window exists, so it comes from the flags alone. The comparison at the
        // end of the round keeps the two ways of computing the value in step.
        const std::string windowless = field->GetSubmitValue();
        field->ChooseWindowType();
        auto* window = new RecordingFieldWindow(log, "");
        window->top = c.topBefore;
        // What a user chose before the reset.
        window->current = 1;
        // Gives the reset something to undo. In the "x-x" case options 1 and 2 start selected, so
        // option 1 must be switched off and option 0 switched on; a reset that only set the
        // flagged options would leave option 1 in the submitted value.
        window->selected = { false, true, true };
        field->AttachWindow(window);
        field->Reset();
        EXPECT_EQ(log, c.calls) << c.what;
        EXPECT_EQ(field->GetSubmitValue(), windowless) << c.what;
    }
}

// An empty list has no first option to fall back on, so Reset has to cope with a count of 0 and
// the value is an empty string, not "s=".
TEST(CSelectElement, AnEmptyDropDownSendsNothing)
{
    Log log;
    auto field = select("");
    EXPECT_EQ(field->GetSubmitValue(), "");
    field->ChooseWindowType();
    field->AttachWindow(new RecordingFieldWindow(log, ""));
    field->Reset();
    EXPECT_EQ(field->GetSubmitValue(), "");
}

// Reset changes the field itself: defaultText is rewritten with CR LF line ends, and the same text
// goes into the window.
TEST(CTextAreaElement, ResetStoresTheDefaultTextBackWithCrLf)
{
    struct Case {
        const char* defaultText;
        const char* stored;
        const char* sent;
    };
    // Only a line feed without a carriage return before it is extended. In "a\r\nb\n" the first
    // line end stays as it is and the last one becomes CR LF, so a second reset would add nothing.
    // A carriage return on its own is kept and sent as %0D.
    const Case cases[] = {
        { "a\nb", "a\r\nb", "t=a%0D%0Ab" },
        { "a\r\nb\n", "a\r\nb\r\n", "t=a%0D%0Ab%0D%0A" },
        { "\n\n", "\r\n\r\n", "t=%0D%0A%0D%0A" },
        { "a\rb", "a\rb", "t=a%0Db" },
        { "", "", "t=" },
    };
    for (const Case& c : cases) {
        Log log;
        CTextAreaElement field(ElementArgs { .kind = KindTextArea });
        field.name = "t";
        field.defaultText = c.defaultText;
        // Asked before Reset has rewritten the text, so the line ends must be converted for
        // sending as well. The same string is expected again from the window afterwards.
        EXPECT_EQ(field.GetSubmitValue(), c.sent) << c.defaultText;
        field.AttachWindow(new RecordingFieldWindow(log, ""));
        field.Reset();
        EXPECT_EQ(field.defaultText, c.stored) << c.defaultText;
        EXPECT_EQ(log, Log { std::string("Text ") + c.stored }) << c.defaultText;
        EXPECT_EQ(field.GetSubmitValue(), c.sent) << c.defaultText;
    }
}

// The search line has a name and typed text and still adds nothing to a form's query. Its text
// goes out by another way, the store's SubmitIsIndex. Reset must leave what was typed, hence the
// empty log.
TEST(CIsIndexElement, SendsNothingWithAForm)
{
    Log log;
    CIsIndexElement field(ElementArgs { .kind = KindIsIndex });
    field.name = "n";
    auto* window = new RecordingFieldWindow(log, "");
    window->text = "typed";
    field.AttachWindow(window);
    field.Reset();
    EXPECT_EQ(field.GetSubmitValue(), "");
    EXPECT_TRUE(log.empty());
}

// One field placed again and again in a view of 100 × 50 pixels.
TEST(CFormField, SetWindowRectMovesTheWindowAndShowsItWhileInTheView)
{
    struct Step {
        Rect rect;
        Log calls;
        int visible;
    };
    // The steps build on each other, each starting from the rectangle and visibility the last one
    // left. An unchanged rectangle causes no calls, and Show or Hide comes only when visibility
    // changes. That is why the steps to the right and to the left, after the field is already
    // hidden, just move it. Edges are half open: a right edge at 0 or a left edge at 100 is
    // outside, while a right edge at 1 leaves one pixel in view.
    const Step steps[] = {
        { { 0, 0, 0, 0 }, {}, 0 }, // where it was, out of view
        { { 10, 10, 40, 20 }, { "Move 10,10,40,20", "Invalidate", "Show" }, 1 },
        { { 10, 10, 40, 20 }, {}, 1 },
        { { 20, 10, 50, 20 }, { "Move 20,10,50,20", "Invalidate" }, 1 },
        { { 90, 40, 130, 60 }, { "Move 90,40,130,60", "Invalidate" }, 1 }, // partly inside
        { { 10, 50, 40, 60 }, { "Move 10,50,40,60", "Invalidate", "Hide" }, 0 }, // below
        { { 100, 0, 130, 10 }, { "Move 100,0,130,10", "Invalidate" }, 0 }, // right of it
        { { -30, 0, 0, 10 }, { "Move -30,0,0,10", "Invalidate" }, 0 }, // left of it
        { { -30, 0, 1, 10 }, { "Move -30,0,1,10", "Invalidate", "Show" }, 1 },
        { { 5, -10, 20, 0 }, { "Move 5,-10,20,0", "Invalidate", "Hide" }, 0 }, // above
    };
    Log log;
    auto field = input(IFormField::TypeText);
    // Without a window even the stored rectangle stays empty. If it were kept, the same rectangle
    // given after a window is attached would count as unchanged and the window would not be moved.
    field->SetWindowRect({ 10, 10, 40, 20 }, 100, 50); // no window: nothing happens
    EXPECT_TRUE(field->rect.isEmpty());
    EXPECT_EQ(field->visible, 0);

    field->AttachWindow(new RecordingFieldWindow(log, ""));
    for (const Step& s : steps) {
        // Each step is compared with its own calls only, while the field keeps its state from step
        // to step.
        log.clear();
        field->SetWindowRect(s.rect, 100, 50);
        EXPECT_EQ(log, s.calls) << rectText(s.rect);
        EXPECT_EQ(field->rect, s.rect);
        EXPECT_EQ(field->visible, s.visible) << rectText(s.rect);
    }
}

// Attaching a second window releases the first at once, and the field's destructor releases the
// one it still holds. Both go through DestroyLater, each window once.
TEST(CFormField, ReleasesItsWindowForTheWindowThread)
{
    Log log;
    {
        // The inner scope ends the field's life before the last check, so that the destructor's
        // entry is already in the log.
        auto field = input(IFormField::TypeText);
        field->AttachWindow(new RecordingFieldWindow(log, "a"));
        field->AttachWindow(new RecordingFieldWindow(log, "b"));
        EXPECT_EQ(log, Log { "a DestroyLater" });
    }
    EXPECT_EQ(log, (Log { "a DestroyLater", "b DestroyLater" }));
}

// Each field makes its window with the factory as the layout asks it to, with the control id 7 and
// a font of height -13.
TEST(CFormField, CreateWindowMakesTheWindowOfItsTypeWithTheDocumentDefaults)
{
    using Make = std::function<std::unique_ptr<CFormField>()>;
    // The makers capture by copy because they run later, in the loop, when the arguments of this
    // call are gone. setUp works on the concrete CInputElement, before the field is handed on as
    // its base type.
    const auto inputWith = [](int type, std::string value, auto setUp) -> Make {
        return [=] {
            auto field = input(type, "n", value);
            setUp(*field);
            return std::unique_ptr<CFormField>(std::move(field));
        };
    };
    const auto plain = [](CInputElement&) {};
    const auto textArea = [](int wrap) -> Make {
        return [=] {
            auto field = std::make_unique<CTextAreaElement>(ElementArgs { .kind = KindTextArea });
            field->defaultText = "a\nb";
            field->wrap = wrap;
            return std::unique_ptr<CFormField>(std::move(field));
        };
    };
    struct Case {
        const char* what;
        Make make;
        Log calls;
        // Null means that the VALUE is not checked. It is set only for INPUT rows, which the cast
        // in the loop relies on.
        const char* valueAfter = nullptr; // an INPUT's VALUE after the window is made
    };
    // After the window is created, the fields that have defaults are filled the way Reset fills
    // them: the list rows end with the same CurSel, Sel and Top calls as in the reset test. A list
    // gets its items first, since a selection needs the items to exist. The search line is created
    // and nothing more. In a button's text an ampersand is doubled, as Windows would otherwise
    // show it as an underline mark, while VALUE keeps the single one for sending.
    const Case cases[] = {
        { "checked check box",
            inputWith(IFormField::TypeCheckBox, "", [](CInputElement& f) { f.checked = 1; }),
            { "w7 Create CheckButton 0x44000003 at 0,0,0,0 font -13", "w7 Check" } },
        { "radio button", inputWith(IFormField::TypeRadio, "", plain),
            { "w7 Create CheckButton 0x44000004 at 0,0,0,0 font -13", "w7 Uncheck" } },
        { "password line",
            inputWith(IFormField::TypePassword, "pw", [](CInputElement& f) { f.maxLength = 8; }),
            { "w7 Create Edit 0x448100A0 at 0,0,0,0 font -13", "w7 Limit 8", "w7 Text pw" } },
        { "text line", inputWith(IFormField::TypeText, "v", plain),
            { "w7 Create Edit 0x44810080 at 0,0,0,0 font -13", "w7 Limit 0", "w7 Text v" } },
        { "submit button, ampersands doubled", inputWith(IFormField::TypeSubmit, "A&B", plain),
            { "w7 Create Button 0x44000000 at 0,0,0,0 font -13", "w7 Text A&&B" }, "A&B" },
        { "reset button without VALUE", inputWith(IFormField::TypeReset, "", plain),
            { "w7 Create Button 0x44000000 at 0,0,0,0 font -13", "w7 Text Reset" }, "Reset" },
        { "push button without VALUE", inputWith(IFormField::TypeButton, "", plain),
            { "w7 Create Button 0x44000000 at 0,0,0,0 font -13", "w7 Text Submit" }, "Submit" },
        { "hidden field", inputWith(IFormField::TypeHidden, "h", plain), {} },
        { "image button", inputWith(IFormField::TypeImageButton, "", plain), {} },
        { "drop-down list out of view, last flagged option chosen", [] { return select("-x-x"); },
            { "w7 Create ComboBox 0x44B01003 at -16,-16,0,0 font -13", "w7 Item label 0",
                "w7 Item label 1", "w7 Item label 2", "w7 Item label 3", "w7 CurSel 3" } },
        { "list box", [] { return select("x-", 3); },
            { "w7 Create ListBox 0x44A01000 at -16,-16,0,0 font -13", "w7 Item label 0",
                "w7 Item label 1", "w7 CurSel 0", "w7 Top 0" } },
        { "list box with MULTIPLE", [] { return select("x-", 1, 1); },
            { "w7 Create ListBox 0x44A01800 at -16,-16,0,0 font -13", "w7 Item label 0",
                "w7 Item label 1", "w7 Sel 1 off", "w7 Sel 0 on" } },
        { "wrapping text area", textArea(1),
            { "w7 Create Edit 0x44A01044 at 0,0,0,0 font -13", "w7 Text a\r\nb" } },
        { "text area with WRAP=OFF", textArea(0),
            { "w7 Create Edit 0x44B010C4 at 0,0,0,0 font -13", "w7 Text a\r\nb" } },
        { "search line, not reset",
            [] {
                return std::unique_ptr<CFormField>(
                    std::make_unique<CIsIndexElement>(ElementArgs { .kind = KindIsIndex }));
            },
            { "w7 Create IsIndexEdit 0x44800080 at 0,0,0,0 font -13" } },
    };
    platform::win::LogFont description;
    description.lfHeight = -13;
    const platform::win::FontPtr font = platform::win::Font::create(description);
    for (const Case& c : cases) {
        Log log;
        RecordingFieldWindowFactory factory(log);
        std::unique_ptr<CFormField> field = c.make();
        // Called for every row, the hidden field and the image button included. For those two
        // CreateWindow must do nothing, which the empty call list and the id 0 show.
        field->CreateWindow(factory, nullptr, font, 7);
        EXPECT_EQ(log, c.calls) << c.what;
        EXPECT_EQ(field->GetControlId(), c.calls.empty() ? 0 : 7) << c.what;
        // A button without VALUE takes over its default caption as its value, so "Reset" or
        // "Submit" is what the field holds from then on.
        if (c.valueAfter) {
            EXPECT_EQ(static_cast<CInputElement&>(*field).value, c.valueAfter) << c.what;
        }
    }
}

// When the factory returns null, the field must go on as if it had not been asked: it still needs
// a window, its id is 0 and it sends the document's VALUE. The list box is included because it
// fills in its items after the window is made, a step that has to be skipped here.
TEST(CFormField, AFieldWhoseWindowCannotBeMadeStaysWithout)
{
    struct NoWindows : IFormFieldWindowFactory {
        IFormFieldWindow* CreateFieldWindow(const FormWindowParams&) override { return nullptr; }
    } factory;
    auto text = input(IFormField::TypeText, "n", "v");
    text->CreateWindow(factory, nullptr, nullptr, 7);
    auto list = select("x-", 3);
    list->CreateWindow(factory, nullptr, nullptr, 8);
    // The two fields have different static types, so both are cast to their common base to fit
    // into one list.
    for (CFormField* field :
        { static_cast<CFormField*>(text.get()), static_cast<CFormField*>(list.get()) }) {
        EXPECT_TRUE(field->NeedsWindow());
        EXPECT_EQ(field->GetControlId(), 0);
    }
    EXPECT_EQ(text->GetSubmitValue(), "n=v");
}

// Sizes in a fake context whose font of height h has letters h / 2 wide: with h = 20 the 52
// letters are 520 wide, so the average letter width c is 10; the stock system font is 16 high.
// The metrics are the fixed ones: scroll bars 16, cursor 32 (a fifth 6, a quarter 8), check box
// 13 with an edge of 2.
TEST(CFormField, MeasureSizesEachKindOfField)
{
    using Make = std::function<std::unique_ptr<CFormField>()>;
    const auto inputOf = [](int type, std::string value = "", int size = 0) -> Make {
        return [=] {
            auto field = input(type, "n", value);
            field->size = size;
            return std::unique_ptr<CFormField>(std::move(field));
        };
    };
    // Without labels of its own a list keeps "label 0", "label 1" and so on, seven letters or 70
    // pixels at height 20. Where labels are given, there are as many as flags, since the vectors
    // are parallel.
    const auto selectOf = [](std::string flags, int size, int multiple = 0,
                              std::vector<std::string> labels = {}) -> Make {
        return [=] {
            auto field = select(flags, size, multiple);
            if (!labels.empty())
                field->optionLabels = labels;
            return std::unique_ptr<CFormField>(std::move(field));
        };
    };
    const auto textArea = [](int cols, int rows) -> Make {
        return [=] {
            auto field = std::make_unique<CTextAreaElement>(ElementArgs { .kind = KindTextArea });
            field->cols = cols;
            field->rows = rows;
            return std::unique_ptr<CFormField>(std::move(field));
        };
    };
    struct Case {
        const char* what;
        Make make;
        int fontHeight;
        platform::win::Size size;
        // Measuring a drop-down list also tells its window how high to open: one line more than
        // its options, with at most eight counted. At height 20, two options give 3 × 20 = 60,
        // seven give 160, and eight and nine both give 180. An empty list still gets one line, 20.
        const char* dropDown = nullptr; // the drop-down height set, if any
    };
    // Text line, SIZE 20, height 20: 10 × 22 = 220 wide and 20 + 16 / 2 = 28 high; at height 10
    // the smaller value is the font's own, so 10 + 5 = 15. "Go&Go" counts six letters because the
    // ampersand is doubled in the window: 60 + 30 = 90. The drop-down with "longer" is 16 + 60 +
    // 12 = 88 wide. The text area of 32 by 8 is 16 + 340 = 356 by 16 + 160 + 8 = 184. Results stop
    // at 32767 and do not drop below 0, so huge sizes must not overflow on the way.
    const Case cases[] = {
        // Check boxes and radio buttons: the text height, at least the box with its edge.
        { "check box", inputOf(IFormField::TypeCheckBox), -20, { 20, 20 } },
        { "radio button in a small font", inputOf(IFormField::TypeRadio), -12, { 15, 15 } },
        // Lines: c × (SIZE + 2) wide, the text height and half the smaller of it and the stock
        // font's high.
        { "text line", inputOf(IFormField::TypeText, "", 20), -20, { 220, 28 } },
        { "text line without SIZE", inputOf(IFormField::TypeText), -20, { 0, 28 } },
        { "text line with a negative SIZE", inputOf(IFormField::TypeText, "", -5), -20, { 0, 28 } },
        { "text line in a small font", inputOf(IFormField::TypeText, "", 20), -10, { 110, 15 } },
        { "password line in a large font", inputOf(IFormField::TypePassword, "", 1), -40,
            { 60, 48 } },
        { "text line with a huge SIZE", inputOf(IFormField::TypeText, "", 999999999), -20,
            { 32767, 28 } },
        { "text line with the largest SIZE", inputOf(IFormField::TypeText, "", 2147483647), -20,
            { 32767, 28 } },
        // Buttons: the caption as the window holds it and 3c; the text height and a fifth of the
        // cursor.
        { "submit button", inputOf(IFormField::TypeSubmit, "Go&Go"), -20, { 90, 26 } },
        { "reset button", inputOf(IFormField::TypeReset), -20, { 80, 26 } },
        { "push button", inputOf(IFormField::TypeButton), -20, { 90, 26 } },
        // No window: nothing to measure.
        { "hidden field", inputOf(IFormField::TypeHidden, "v"), -20, { 0, 0 } },
        { "image button", inputOf(IFormField::TypeImageButton), -20, { 0, 0 } },
        // Lists: the scroll bar, the widest label (at least "X") and two fifths of the cursor;
        // the lines and a fifth of the cursor.
        { "drop-down list", selectOf("--", 1, 0, { "a", "longer" }), -20, { 88, 26 }, "60" },
        { "drop-down list of eight", selectOf("--------", 1), -20, { 98, 26 }, "180" },
        { "drop-down list of nine", selectOf("---------", 1), -20, { 98, 26 }, "180" },
        { "drop-down list of seven", selectOf("-------", 1), -20, { 98, 26 }, "160" },
        { "empty drop-down list", selectOf("", 1), -20, { 38, 26 }, "20" },
        { "list box", selectOf("---", 4, 0, { "a", "b", "c" }), -20, { 38, 86 } },
        { "list box of one line with MULTIPLE", selectOf("---", 1, 1, { "a", "b", "c" }), -20,
            { 38, 26 } },
        { "list box of at most 128 lines", selectOf("-", 1000, 0, { "a" }), -20, { 38, 2566 } },
        // Text areas: the scroll bar and COLS + 2 letters X; the scroll bar, ROWS lines and a
        // quarter of the cursor.
        { "text area", textArea(32, 8), -20, { 356, 184 } },
        { "text area of one letter", textArea(0, 1), -20, { 36, 44 } },
        { "text area with huge COLS and ROWS", textArea(2147483647, 999999999), -20,
            { 32767, 32767 } },
        { "text area with negative COLS and ROWS", textArea(-100, -5), -20, { 0, 0 } },
        { "search line",
            [] {
                return std::unique_ptr<CFormField>(
                    std::make_unique<CIsIndexElement>(ElementArgs { .kind = KindIsIndex }));
            },
            -20, { 0, 0 } },
    };
    for (const Case& c : cases) {
        Log log;
        RecordingFieldWindowFactory factory(log);
        std::unique_ptr<CFormField> field = c.make();
        platform::win::FakeDc dc;
        platform::win::LogFont description;
        // A negative lfHeight asks for the character height in Windows, so -20 gives a text height
        // of 20. The table uses the same sign.
        description.lfHeight = c.fontHeight;
        const platform::win::FontPtr font = platform::win::Font::create(description);
        dc.selectFont(font);
        // Asked of each kind before its window exists: the size is empty then, whatever its
        // attributes say.
        EXPECT_EQ(field->Measure(dc), (platform::win::Size {})) << c.what << " without a window";
        if (field->NeedsWindow())
            field->CreateWindow(factory, nullptr, font, 7);
        // Drops the calls made while the window was created, so that the log shows only what
        // Measure itself does to the window.
        log.clear();
        const platform::win::Size size = field->Measure(dc);
        EXPECT_EQ(size.cx, c.size.cx) << c.what;
        EXPECT_EQ(size.cy, c.size.cy) << c.what;
        EXPECT_EQ(log, c.dropDown ? Log { std::string("w7 DropDown ") + c.dropDown } : Log {})
            << c.what;
        // Measuring may select other fonts into the context, such as the stock one, and the
        // caller's font has to be back afterwards, or later measurements would use the wrong one.
        // The metrics give the height as a positive number, hence the minus sign.
        EXPECT_EQ(dc.textMetrics().tmHeight, -c.fontHeight) << c.what << ": font put back";
    }
}

TEST(UrlEncode, EncodesTheListedCharactersAndBlanks)
{
    // Strings and not C string pointers, because one case has a zero byte in the middle, which
    // would end a pointer's text after "a".
    struct Case {
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        { "\t", "%09" },
        { "\n", "%0A" },
        { "\r", "%0D" },
        { "!", "%21" },
        { "\"", "%22" },
        { "#", "%23" },
        { "$", "%24" },
        { "%", "%25" },
        { "&", "%26" },
        { "'", "%27" },
        { "(", "%28" },
        { ")", "%29" },
        { "+", "%2B" },
        { ",", "%2C" },
        { "/", "%2F" },
        { ":", "%3A" },
        { ";", "%3B" },
        { "<", "%3C" },
        { "=", "%3D" },
        { ">", "%3E" },
        { "?", "%3F" },
        { "[", "%5B" },
        { "\\", "%5C" },
        { "]", "%5D" },
        { "^", "%5E" },
        { "`", "%60" },
        { "{", "%7B" },
        { "|", "%7C" },
        { "}", "%7D" },
        { "~", "%7E" },
        { " ", "+" },
        // "%" is encoded before the codes are written, blanks after: neither is encoded twice.
        { "%20 %2B", "%2520+%252B" },
        { "50% off & more", "50%25+off+%26+more" },
        { "a+b c", "a%2Bb+c" },
        // Not listed: letters, digits, "-", ".", "_", "*", "@" and the bytes above 127.
        { "aZ09-._*@", "aZ09-._*@" },
        { "caf\xe9 \x80\xff", "caf\xe9+\x80\xff" },
        { std::string("a\0b", 3), std::string("a\0b", 3) },
        { "", "" },
    };
    for (const Case& c : cases) {
        // UrlEncode works in place and the cases are const, so each one is encoded in a copy.
        std::string text = c.text;
        UrlEncode(text);
        EXPECT_EQ(text, c.encoded) << c.text;
    }
}

// Name and value are encoded separately and joined afterwards, so the "=" between them stays plain
// while one inside the value becomes %3D. Without a name the "=" is dropped too and the value
// stands alone.
TEST(UrlEncode, PairsJoinNameAndValue)
{
    EXPECT_EQ(FormatFormPair("n", "v w"), "n=v+w");
    EXPECT_EQ(FormatFormPair("n", ""), "n=");
    EXPECT_EQ(FormatFormPair("", "v"), "v");
    EXPECT_EQ(FormatFormPair("", ""), "");
    EXPECT_EQ(FormatFormPair("a&b", "c=d"), "a%26b=c%3Dd");

    // An image button sends two pairs, one for each coordinate of the click. The name is encoded,
    // the ".x" and ".y" are added to it, and without a name the dot goes as well. Coordinates can
    // be 0 or negative and are written as they are.
    EXPECT_EQ(FormatImagePair("map", 3, 7), "map.x=3&map.y=7");
    EXPECT_EQ(FormatImagePair("", 3, 7), "x=3&y=7");
    EXPECT_EQ(FormatImagePair("a b", 0, -2), "a+b.x=0&a+b.y=-2");
}
