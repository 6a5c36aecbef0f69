/*
 * Drives the Display property page the way a user and a property frame would: objects are given to
 * it, activation fills its controls from the first one, clicks and keys edit them, and Apply
 * writes the result to the objects. Two tables, one of fields and one of button boxes, tell the
 * tests which control belongs to which property or mask bits. The button mask is edited as a
 * working copy, while the other fields are read from their controls when Apply runs. Checks look
 * at three places: the controls, the properties of the objects, and the recorded order of the
 * puts.
 */
#include "control/shell/CQuillonPro.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/pages/CQuillonBevelPropPage.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "platform/com/Bstr.h"
#include "platform/com/OleColor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using Page = CQuillonBevelPropPage;

// A field of the Display page in the order Apply writes them: its control, the property it edits
// and a value other than the property's default.
struct Field {
    int id;
    const char* property;
    // Text that serves both as what the control shows and as what the property holds. For a list
    // it is the index of the entry, for a colour its decimal value: 1193046 is 0x123456.
    std::string sample;
};

// The order is part of the contract: tests compare the recorded puts against this table one by
// one, and one test expects BevelWidth at index 2. Insert or move a field only together with
// Apply.
const std::vector<Field>& displayFields()
{
    static const std::vector<Field> fields = {
        { Page::IDC_BEVELSTYLEOUTER, "BevelStyleOuter", "2" },
        { Page::IDC_BEVELSTYLEINNER, "BevelStyleInner", "1" },
        { Page::IDC_BEVELWIDTH, "BevelWidth", "5" },
        { Page::IDC_BEVELCOLORTOP, "BevelColorTop", "1193046" },
        { Page::IDC_BEVELCOLORLIGHT, "BevelColorLight", "65280" },
        { Page::IDC_BEVELCOLORDARK, "BevelColorDark", "8388736" },
        { Page::IDC_TITLEWINDOWSTYLE, "TitleWindowStyle", "2" },
        { Page::IDC_URLWINDOWSTYLE, "UrlWindowStyle", "1" },
        { Page::IDC_SCROLLBARVERTICAL, "ScrollbarStyleVertical", "0" },
        { Page::IDC_SCROLLBARHORIZONTAL, "ScrollbarStyleHorizontal", "1" },
    };
    return fields;
}

// The button boxes: id, label and the ButtonMask bits each stands for.
struct Box {
    int id;
    const char* label;
    LONG bits;
};

// Together these boxes cover bits 0 to 15 exactly once, "Back/Forth" taking two of them. Bits from
// 16 up have no box. The ids do not follow the order of the bits, so look them up here rather than
// compute them.
const Box boxes[] = { { 222, "Home Page", 1 }, { 223, "Open File", 2 }, { 224, "History", 4 },
    { 225, "Status", 8 }, { 226, "Save To Disk", 16 }, { 227, "Back/Forth", 32 | 64 },
    { 228, "Stop/Reload", 128 }, { 229, "Movie", 256 }, { 231, "Open URL", 512 },
    { 232, "Title", 1024 }, { 235, "Print", 2048 }, { 233, "Open Shortcut", 4096 },
    { 234, "New Shortcut", 8192 }, { 236, "Copy", 16384 }, { 237, "Find", 32768 } };

// Bits 16 to 30 mixed, "Back/Forth" by its 64 alone.
constexpr LONG SampleMask = 0x5A3C9A5D;

struct DisplayPage : PropertyPageFixture {
    DisplayPage()
        : PropertyPageFixture(CLSID_CQuillonBevelPropPage)
    {
    }

    // Only the first object receives the samples. The others keep their own values, so a test can
    // tell which object the page was filled from and whether Apply reached the rest.
    void fillFirstWithSamples()
    {
        for (const Field& field : displayFields())
            putPropertyText(*objects[0], field.property, field.sample);
        putPropertyText(*objects[0], "ButtonMask", std::to_string(SampleMask));
    }

    // Gives null if the id is missing or belongs to another kind of control, which is why the fill
    // test asserts the pointer before using it.
    QCheckBox* box(int id) { return qobject_cast<QCheckBox*>(pageControl(&frame, id)); }
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(pageControl(&frame, id)); }
    // On the box's mark: a box wider than its label takes no click beyond the label.
    void click(int id)
    {
        QWidget* control = pageControl(&frame, id);
        QTest::mouseClick(control, Qt::LeftButton, {}, { 4, control->height() / 2 });
    }
    void type(int id, const char* text)
    {
        // Selecting the old text first makes the typed keys replace it. Key events are sent
        // instead of setting the text, so the page sees an edit made by a user.
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), text);
    }
};

TEST_F(DisplayPage, FillShowsTheFirstObjectOnlyWithEveryLabelAsWritten)
{
    fillFirstWithSamples();
    giveAll();
    activate();
    for (const Field& field : displayFields())
        EXPECT_EQ(shown(&frame, field.id), field.sample) << field.property;
    for (const Box& b : boxes) {
        ASSERT_NE(box(b.id), nullptr) << b.label;
        EXPECT_EQ(box(b.id)->text(), b.label);
        // Any bit of the box is enough to tick it. The sample mask has 64 but not 32, and
        // "Back/Forth" must still show as ticked.
        EXPECT_EQ(box(b.id)->isChecked(), (SampleMask & b.bits) != 0) << b.label;
    }
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    // One status of 0 in total: filling the controls changes their contents, but must not be
    // reported to the site as an edit.
    EXPECT_EQ(site->statuses, std::vector<DWORD> { 0 });

    const auto* outer = qobject_cast<QComboBox*>(pageControl(&frame, Page::IDC_BEVELSTYLEOUTER));
    EXPECT_EQ(outer->itemText(1), "Indented");
    EXPECT_EQ(outer->itemText(2), "Outdented");
    const auto* vertical
        = qobject_cast<QComboBox*>(pageControl(&frame, Page::IDC_SCROLLBARVERTICAL));
    EXPECT_EQ(vertical->itemText(2), "Auto");
    const auto* titleBar
        = qobject_cast<QComboBox*>(pageControl(&frame, Page::IDC_TITLEWINDOWSTYLE));
    EXPECT_EQ(titleBar->itemText(2), "Bottom");
    std::vector<std::string> labels;
    for (const QLabel* label : frame.findChildren<QLabel*>())
        labels.push_back(label->text().toStdString());
    for (const char* label : { "Outer:", "Inner:", "Width:", "pixels",
             "Top:", "Light:", "Dark:", "Title Bar", "Status/URL Bar", "Vertical", "Horizontal" })
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
    for (int chooser : { Page::IDC_CHOOSE_BEVELCOLORTOP, Page::IDC_CHOOSE_BEVELCOLORLIGHT,
             Page::IDC_CHOOSE_BEVELCOLORDARK })
        EXPECT_EQ(pageControl(&frame, chooser)->property("text").toString(), "...");
}

TEST_F(DisplayPage, ApplyAfterOneChangeWritesEveryFieldIntoEachObjectInOrder)
{
    fillFirstWithSamples();
    giveAll();
    activate();
    // One change that leaves every value as it was: a box unticked and ticked again.
    click(222);
    // The second click restores the tick but not the clean state: the page goes by the fact that
    // something was edited, not by a comparison of values.
    click(222);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    // Drops the puts made while preparing the first object, leaving only those of Apply.
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);
    // Eleven puts per object: the ten fields in table order, then ButtonMask. One object is
    // finished before the next begins.
    std::vector<std::string> expected;
    for (const ComPtr<CQuillonPro>& object : objects) {
        for (const Field& field : displayFields()) {
            EXPECT_EQ(propertyText(*object, field.property), field.sample) << field.property;
            expected.push_back(std::string(field.property) + "=" + field.sample);
        }
        EXPECT_EQ(propertyText(*object, "ButtonMask"), std::to_string(SampleMask));
        expected.push_back("ButtonMask=" + std::to_string(SampleMask));
    }
    EXPECT_EQ(recorder.puts(), expected);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    // Activation reports 0, the first click 3 and Apply 0 again. The second click adds nothing,
    // since the page was already dirty.
    EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3, 0 }));
}

// Clicks on the boxes edit the working copy; the bits no box shows keep what Fill read.
TEST_F(DisplayPage, BoxClicksSetAndClearTheirBitsOfTheMaskAsRead)
{
    struct Case {
        const char* what;
        LONG read;
        std::vector<int> clicks;
        bool backForthShown;
        LONG written;
    };
    // A click on "Back/Forth" treats its two bits as one. Read as 64 alone it shows ticked, so one
    // click clears both and gives 0; read as 32, two clicks go through 0 to 96. From 0x7FFFFFFF,
    // clearing 0x60 leaves 0x7FFFFF9F. In the last row that box is not clicked, so 64 stays
    // without 32.
    const Case cases[] = {
        { "the default, Back/Forth unchecked", 0x7FFFFFFF, { 227 }, true, 0x7FFFFF9F },
        { "only Forth set shows Back/Forth", 64, { 227 }, true, 0 },
        { "only Back set shows Back/Forth", 32, { 227, 227 }, true, 96 },
        { "Back/Forth checked sets both", 0, { 227 }, false, 96 },
        { "high bits survive a click", 0x7FFF0000, { 237, 222 }, false, 0x7FFF8001 },
        { "low bits as read beside a click", SampleMask, { 236 }, true, SampleMask | 16384 },
    };
    giveAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        putPropertyText(*objects[0], "ButtonMask", std::to_string(c.read));
        // Activating again refills the page from the first object, which has just been given this
        // row's mask. The result of the previous row is thereby discarded.
        activate();
        EXPECT_EQ(box(227)->isChecked(), c.backForthShown);
        for (int id : c.clicks)
            click(id);
        EXPECT_EQ(page->Apply(), S_OK);
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, "ButtonMask"), std::to_string(c.written));
    }
}

// A first object without the automation interface leaves every field empty and the working copy
// clear: a click then writes that box's bits alone.
TEST_F(DisplayPage, AFirstObjectWithoutTheInterfaceLeavesTheFieldsEmpty)
{
    // The page is first filled with samples, so that empty fields afterwards prove a real clearing
    // and not just a page that had never been filled.
    fillFirstWithSamples();
    giveAll();
    activate();
    ComPtr<RecordingPageSite> stranger = makeObject<RecordingPageSite>();
    give({ stranger.get(), objects[1]->identity() });
    activate();
    for (const Field& field : displayFields()) {
        const bool list = qobject_cast<QComboBox*>(pageControl(&frame, field.id)) != nullptr;
        // A list with nothing selected reports index -1, an edit field an empty text.
        EXPECT_EQ(shown(&frame, field.id), list ? "-1" : "") << field.property;
    }
    for (const Box& b : boxes)
        EXPECT_FALSE(box(b.id)->isChecked()) << b.label;
    click(227);
    type(Page::IDC_BEVELWIDTH, "3");
    EXPECT_EQ(page->Apply(), S_OK);
    // 96 is 32 | 64 and nothing more. Had the working copy kept the earlier sample mask, its other
    // bits would show up here.
    EXPECT_EQ(propertyText(*objects[1], "ButtonMask"), "96");
    EXPECT_EQ(propertyText(*objects[1], "BevelWidth"), "3");
}

// A control that reports ButtonMask with bit 31 set, which no stored value has.
class TopBitControl final : public CQuillonPro {
public:
    HRESULT get_ButtonMask(LONG* value) noexcept override
    {
        // The bit is added on the way out only, so the stored value stays as it was. The OR is
        // done unsigned because 0x80000000 does not fit into a LONG.
        const HRESULT hr = CQuillonPro::get_ButtonMask(value);
        *value = static_cast<LONG>(static_cast<ULONG>(*value) | 0x80000000u);
        return hr;
    }
};

TEST_F(DisplayPage, BitThirtyOneAsReadIsWrittenAndClearedByThePut)
{
    ComPtr<TopBitControl> first = makeObject<TopBitControl>();
    putPropertyText(*first, "ButtonMask", "1");
    give({ first->identity(), objects[1]->identity() });
    activate();
    click(224);
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);
    // The mask is read as 0x80000001, and the click on "History" adds 4. As a signed LONG,
    // 0x80000005 prints as -2147483643, the form the recorder is expected to hold.
    const LONG given = static_cast<LONG>(0x80000000u | 1 | 4);
    EXPECT_EQ(recorder.puts().back(), "ButtonMask=" + std::to_string(given));
    // The put was handed bit 31 but the object stores 5, so it is the control that drops the bit
    // and not the page.
    EXPECT_EQ(propertyText(*objects[1], "ButtonMask"), "5");
}

TEST_F(DisplayPage, ATypedColourMarksNothingAndIsWrittenWithTheNextChange)
{
    giveAll();
    activate();
    type(Page::IDC_BEVELCOLORTOP, "255");
    type(Page::IDC_BEVELCOLORLIGHT, "65535");
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(site->statuses, std::vector<DWORD> { 0 });
    // On a page that is not dirty, Apply succeeds without writing. The second object therefore
    // still has its untouched colour, 12632256 or 0xC0C0C0, despite the 255 typed above.
    EXPECT_EQ(page->Apply(), S_OK);
    EXPECT_EQ(propertyText(*objects[1], "BevelColorTop"), "12632256");

    // An edit of the width does mark the page dirty. Apply then writes all fields from their
    // current text, which carries the two typed colours along.
    type(Page::IDC_BEVELWIDTH, "4");
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    EXPECT_EQ(page->Apply(), S_OK);
    for (const ComPtr<CQuillonPro>& object : objects) {
        EXPECT_EQ(propertyText(*object, "BevelColorTop"), "255");
        EXPECT_EQ(propertyText(*object, "BevelColorLight"), "65535");
        EXPECT_EQ(propertyText(*object, "BevelWidth"), "4");
    }
}

// Each "..." chooser starts at its field's colour, a system colour translated; OK writes the
// chosen colour's decimal value and marks the page dirty, Cancel changes nothing.
TEST_F(DisplayPage, TheColourChooserWritesTheChosenColoursDecimalValue)
{
    struct Case {
        int button;
        int field;
        const char* property;
        OLE_COLOR filled;
    };
    // The middle row has its high bit set, which marks a system colour index instead of an RGB
    // value. It makes sure the chooser is opened with a translated colour.
    const Case cases[] = {
        { Page::IDC_CHOOSE_BEVELCOLORTOP, Page::IDC_BEVELCOLORTOP, "BevelColorTop", 0x00123456 },
        { Page::IDC_CHOOSE_BEVELCOLORLIGHT, Page::IDC_BEVELCOLORLIGHT, "BevelColorLight",
            0x8000000F },
        { Page::IDC_CHOOSE_BEVELCOLORDARK, Page::IDC_BEVELCOLORDARK, "BevelColorDark", 0x00000080 },
    };
    giveAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        putPropertyText(*objects[0], c.property, std::to_string(c.filled));
        activate();
        const std::string before = shown(&frame, c.field);
        COLORREF start = 0;
        // A plain RGB value comes through translation unchanged, so 0x00123456 is expected as it
        // is; only the system colour turns into something else.
        ASSERT_EQ(OleTranslateColor(c.filled, &start), S_OK);

        dialogs.cancelColor();
        click(c.button);
        EXPECT_EQ(dialogs.colorRequests().back().color, start);
        EXPECT_EQ(shown(&frame, c.field), before);
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);

        dialogs.confirmColor(0x00ABCDEF);
        click(c.button);
        // Starting at the same colour again shows that the cancelled dialog left no trace in the
        // field.
        EXPECT_EQ(dialogs.colorRequests().back().color, start);
        EXPECT_EQ(shown(&frame, c.field), "11259375");
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        // Apply also leaves the page clean, which the next row needs for its check that Cancel
        // marks nothing.
        EXPECT_EQ(page->Apply(), S_OK);
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, c.property), "11259375");
    }
}

TEST_F(DisplayPage, BevelWidthIsWrittenAsTypedAndNoNumberAsZero)
{
    const struct {
        const char* typed;
        const char* written;
    } cases[] = { { "-3", "-3" }, { "abc", "0" }, { "12", "12" } };
    giveAll();
    activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(Page::IDC_BEVELWIDTH, c.typed);
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        recorder.clear();
        EXPECT_EQ(page->Apply(), S_OK);
        // Index 2 is BevelWidth's place in the order of the puts. The page does no range check: -3
        // passes through, and text that is no number arrives as 0.
        EXPECT_EQ(recorder.puts()[2], std::string("BevelWidth=") + c.written);
        EXPECT_EQ(propertyText(*objects[2], "BevelWidth"), c.written);
    }
}

// Each list marks the page dirty when the user picks another entry, which Apply writes.
TEST_F(DisplayPage, PickingAnotherEntryOfAListEnablesApply)
{
    giveAll();
    activate();
    for (const Field& field : displayFields()) {
        auto* list = qobject_cast<QComboBox*>(pageControl(&frame, field.id));
        // The table also holds edit fields, for which the cast gives null; they are skipped here.
        if (!list)
            continue;
        SCOPED_TRACE(field.property);
        const int before = list->currentIndex();
        list->setFocus();
        // From the first entry the key goes down, from any other up, so the selection can move
        // wherever the list starts, provided it has at least two entries.
        QTest::keyClick(list, before == 0 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_NE(list->currentIndex(), before);
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        EXPECT_EQ(page->Apply(), S_OK);
        // The property's value is the index of the chosen entry. Checking the third object shows
        // that the choice reaches more than the one the page was filled from.
        EXPECT_EQ(propertyText(*objects[2], field.property), std::to_string(list->currentIndex()));
    }
}

} // namespace
} // namespace marvik
