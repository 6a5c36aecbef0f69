#include "control/shell/QuillonIds.h"
#include "control/shell/pages/CQuillonEventsPropPage.h"
#include "control/shell/pages/CQuillonMiscPropPage.h"
#include "control/shell/pages/CQuillonPagesPropPage.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using Misc = CQuillonMiscPropPage;
using Pages = CQuillonPagesPropPage;
using Events = CQuillonEventsPropPage;

// A field of a page: its control, the property it edits and a value other than the property's
// default, as the control shows it (an edit's text, a box's 1 or 0, a list's index).
struct Field {
    int id;
    const char* property;
    std::string sample;
};

// The fields in the order Apply writes them.
const std::vector<Field> MiscFields = {
    { Misc::IDC_MAXSOCKETS, "MaxSockets", "5" },
    { Misc::IDC_SOCKETTIMEOUT, "SocketTimeout", "45" },
    { Misc::IDC_MENUCONTROL, "MenuControl", "0" },
    { Misc::IDC_STATUSDISPLAY, "StatusDisplay", "0" },
    { Misc::IDC_ANIMATIONCONTROL, "AnimationControl", "3" },
    { Misc::IDC_TOOLTIPSTYLE, "ToolTipStyle", "5" },
    { Misc::IDC_ANCHORUNDERLINE, "AnchorUnderline", "2" },
    { Misc::IDC_TEXTCOPYMODE, "TextCopyMode", "1" },
};

const std::vector<Field> PagesFields = {
    { Pages::IDC_MAXPAGELOADS, "MaxPageLoads", "3" },
    { Pages::IDC_PAGESTOCACHE, "PagesToCache", "20" },
    { Pages::IDC_MARGINHORIZONTAL, "MarginHorizontal", "-4" },
    { Pages::IDC_MARGINVERTICAL, "MarginVertical", "17" },
    { Pages::IDC_NOFRAMES, "NoFrames", "1" },
    { Pages::IDC_KEEPFORWARDHISTORY, "KeepForwardHistory", "0" },
    { Pages::IDC_HYPERLINKONMOUSEDOWN, "HyperlinkOnMouseDown", "1" },
    { Pages::IDC_LOADIMAGES, "LoadImages", "0" },
    { Pages::IDC_IMAGECACHEKB, "ImageCacheKB", "256" },
    { Pages::IDC_IGNOREBASEINFILE, "IgnoreBaseInFile", "1" },
    { Pages::IDC_RELOADINCLUDESOBJECTS, "ReloadIncludesObjects", "0" },
    { Pages::IDC_PALETTEFORCEBACKGROUND, "PaletteForceBackground", "1" },
    { Pages::IDC_IMAGEZOOMFACTOR, "ImageZoomFactor", "150" },
};

// The event boxes in their order, with their labels and bits.
struct EventBox {
    int id;
    const char* label;
    LONG bit;
};

const std::vector<EventBox> EventBoxes = {
    { Events::IDC_BEFORENAVIGATE, "BeforeNavigate", 0x1 },
    { Events::IDC_DOGETIMAGE, "DoGetImage", 0x2 },
    { Events::IDC_FOCUSPAGECHANGE, "FocusPageChange", 0x4 },
    { Events::IDC_HYPERLINKTRANSITION, "HyperlinkTransition", 0x8 },
    { Events::IDC_KEYDOWN, "KeyDown", 0x10 },
    { Events::IDC_KEYUP, "KeyUp", 0x20 },
    { Events::IDC_LAYOUTCOMPUTED, "LayoutComputed", 0x40 },
    { Events::IDC_MOUSEDOWN, "MouseDown", 0x80 },
    { Events::IDC_MOUSEMOVE, "MouseMove", 0x100 },
    { Events::IDC_MOUSEUP, "MouseUp", 0x200 },
    { Events::IDC_OBJECTSTATUSCHANGE, "ObjectStatusChange", 0x400 },
    { Events::IDC_PAGESHOWING, "PageShowing", 0x800 },
    { Events::IDC_PAGESTATUSCHANGE, "PageStatusChange", 0x1000 },
    { Events::IDC_TEXTSELECTIONCHANGE, "TextSelectionChange", 0x2000 },
};

// A user's change of a control: typing into an edit, clicking a box, choosing a neighbouring
// entry of a list.
void change(QWidget* control)
{
    ASSERT_NE(control, nullptr);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QTest::keyClicks(edit, "1");
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
        QTest::keyClick(box, Qt::Key_Space);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setFocus();
        QTest::keyClick(list, list->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    }
}

// Replaces an edit's text as a user would.
void retype(QWidget* control, const char* text)
{
    auto* edit = qobject_cast<QLineEdit*>(control);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

struct MiscPageTest : PropertyPageFixture {
    MiscPageTest()
        : PropertyPageFixture(CLSID_CQuillonMiscPropPage)
    {
    }

    // The first object's samples are shown; one change that leaves every field as it was enables
    // Apply, which writes every field into each object in turn, in the page's order.
    void expectRoundTrip(const std::vector<Field>& fields, int toggledBox)
    {
        for (const Field& field : fields)
            putPropertyText(*objects[0], field.property, field.sample);
        giveAll();
        activate();
        for (const Field& field : fields)
            EXPECT_EQ(shown(&frame, field.id), field.sample) << field.property;
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);
        change(pageControl(&frame, toggledBox));
        change(pageControl(&frame, toggledBox));
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        recorder.clear();
        EXPECT_EQ(page->Apply(), S_OK);
        std::vector<std::string> expected;
        for (const ComPtr<CQuillonPro>& object : objects) {
            for (const Field& field : fields) {
                EXPECT_EQ(propertyText(*object, field.property), field.sample) << field.property;
                expected.push_back(std::string(field.property) + "=" + field.sample);
            }
        }
        EXPECT_EQ(recorder.puts(), expected);
        EXPECT_EQ(page->IsPageDirty(), S_FALSE);
        EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3, 0 }));
    }

    std::string listText(int id)
    {
        return static_cast<QComboBox*>(pageControl(&frame, id))->currentText().toStdString();
    }
};

TEST_F(MiscPageTest, FillAndApplyCarryEveryField)
{
    expectRoundTrip(MiscFields, Misc::IDC_MENUCONTROL);
}

TEST_F(MiscPageTest, ListsOfferTheirEntriesInTheOrderOfTheirValues)
{
    const struct {
        int id;
        QStringList entries;
    } lists[] = {
        { Misc::IDC_STATUSDISPLAY,
            { "Show the Status on the URL/Status BarOnly.", "Display a Status Page." } },
        { Misc::IDC_ANIMATIONCONTROL, { "Off", "On", "Pause", "Never" } },
        { Misc::IDC_TOOLTIPSTYLE,
            { "Off", "Buttons", "Images", "Buttons+Images", "Links", "Links+Buttons",
                "Links+Images", "All" } },
        { Misc::IDC_ANCHORUNDERLINE,
            { "Never Underline Hyperlinks", "Always Underline Hyperlinks",
                "Underline On Mouse Hover" } },
        { Misc::IDC_TEXTCOPYMODE, { "Spaces", "Newlines", "Expand" } },
    };
    giveAll();
    activate();
    for (const auto& c : lists) {
        auto* list = qobject_cast<QComboBox*>(pageControl(&frame, c.id));
        ASSERT_NE(list, nullptr) << c.id;
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        EXPECT_EQ(entries, c.entries) << c.id;
    }
    // The defaults: a menu, a status page, animation on, every tool tip, always underlined, CR-LF.
    EXPECT_EQ(shown(&frame, Misc::IDC_MENUCONTROL), "1");
    EXPECT_EQ(listText(Misc::IDC_STATUSDISPLAY), "Display a Status Page.");
    EXPECT_EQ(listText(Misc::IDC_ANIMATIONCONTROL), "On");
    EXPECT_EQ(listText(Misc::IDC_TOOLTIPSTYLE), "All");
    EXPECT_EQ(listText(Misc::IDC_ANCHORUNDERLINE), "Always Underline Hyperlinks");
    EXPECT_EQ(listText(Misc::IDC_TEXTCOPYMODE), "Expand");
}

// The tool-tip list is indexed by the style's bits; a style with bits beyond them selects no entry
// and is written back as -1.
TEST_F(MiscPageTest, ToolTipStyleShowsTheEntryOfItsBits)
{
    const struct {
        const char* style;
        const char* shown;
        const char* written;
    } cases[] = {
        { "7", "All", "7" },
        { "0", "Off", "0" },
        { "5", "Links+Buttons", "5" },
        { "32767", "", "-1" },
    };
    giveAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        putPropertyText(*objects[0], "ToolTipStyle", c.style);
        activate();
        EXPECT_EQ(listText(Misc::IDC_TOOLTIPSTYLE), c.shown);
        change(pageControl(&frame, Misc::IDC_MENUCONTROL));
        page->Apply();
        EXPECT_EQ(propertyText(*objects[2], "ToolTipStyle"), c.written);
    }
}

// Every control of every page tells the site of the user's first change, and of that one only.
TEST_F(MiscPageTest, EveryControlMarksThePageDirty)
{
    const struct {
        CLSID clsid;
        const std::vector<Field>& fields;
    } pages[] = { { CLSID_CQuillonMiscPropPage, MiscFields },
        { CLSID_CQuillonPagesPropPage, PagesFields } };
    for (const auto& p : pages) {
        for (const Field& field : p.fields) {
            SCOPED_TRACE(field.property);
            open(p.clsid);
            giveAll();
            activate();
            change(pageControl(&frame, field.id));
            change(pageControl(&frame, field.id));
            EXPECT_EQ(page->IsPageDirty(), S_OK);
            EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3 }));
        }
    }
    for (const EventBox& box : EventBoxes) {
        SCOPED_TRACE(box.label);
        open(CLSID_CQuillonEventsPropPage);
        giveAll();
        activate();
        change(pageControl(&frame, box.id));
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3 }));
    }
}

// Out-of-range numbers are written as typed; the control's put rules decide what is stored.
TEST_F(MiscPageTest, OutOfRangeNumbersAreWrittenAsTypedAndStoredByThePutRules)
{
    const struct {
        CLSID clsid;
        int id;
        const char* property;
        const char* typed;
        const char* written;
        const char* stored;
    } cases[] = {
        { CLSID_CQuillonPagesPropPage, Pages::IDC_PAGESTOCACHE, "PagesToCache", "0", "0", "1" },
        { CLSID_CQuillonPagesPropPage, Pages::IDC_IMAGEZOOMFACTOR, "ImageZoomFactor", "0", "0",
            "100" },
        { CLSID_CQuillonPagesPropPage, Pages::IDC_IMAGEZOOMFACTOR, "ImageZoomFactor", "-30", "-30",
            "100" },
        { CLSID_CQuillonPagesPropPage, Pages::IDC_MAXPAGELOADS, "MaxPageLoads", "-2", "-2", "1" },
        { CLSID_CQuillonPagesPropPage, Pages::IDC_IMAGECACHEKB, "ImageCacheKB", "abc", "0", "0" },
        { CLSID_CQuillonMiscPropPage, Misc::IDC_MAXSOCKETS, "MaxSockets", "0", "0", "1" },
        { CLSID_CQuillonMiscPropPage, Misc::IDC_SOCKETTIMEOUT, "SocketTimeout", "-1", "-1", "-1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.typed);
        open(c.clsid);
        giveAll();
        activate();
        retype(pageControl(&frame, c.id), c.typed);
        recorder.clear();
        page->Apply();
        const std::string prefix = std::string(c.property) + "=";
        std::vector<std::string> written;
        for (const std::string& put : recorder.puts()) {
            if (put.starts_with(prefix))
                written.push_back(put);
        }
        EXPECT_EQ(written, std::vector<std::string>(3, prefix + c.written));
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, c.property), c.stored);
    }
}

// A container that lets go of an active page without deactivating it: the page's controls go with
// it, and the frame's next page works alone.
TEST_F(MiscPageTest, APageReleasedWhileActiveTakesItsControlsAlong)
{
    giveAll();
    activate();
    QPointer<QWidget> released = pageControl(&frame, Misc::IDC_MAXSOCKETS);
    ASSERT_TRUE(released);
    open(CLSID_CQuillonMiscPropPage);
    EXPECT_FALSE(released);
    giveAll();
    activate();
    retype(pageControl(&frame, Misc::IDC_MAXSOCKETS), "9");
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    page->Apply();
    EXPECT_EQ(propertyText(*objects[1], "MaxSockets"), "9");
}

struct PagesPageTest : MiscPageTest {
    PagesPageTest() { open(CLSID_CQuillonPagesPropPage); }
};

TEST_F(PagesPageTest, FillAndApplyCarryEveryField)
{
    expectRoundTrip(PagesFields, Pages::IDC_NOFRAMES);
}

struct EventsPageTest : MiscPageTest {
    EventsPageTest() { open(CLSID_CQuillonEventsPropPage); }

    // The mask the boxes show.
    LONG shownMask()
    {
        LONG mask = 0;
        for (const EventBox& box : EventBoxes) {
            if (shown(&frame, box.id) == "1")
                mask |= box.bit;
        }
        return mask;
    }

    // Applies after one change that leaves every box as it was; the mask written into each object.
    std::vector<std::string> applyUnchanged()
    {
        change(pageControl(&frame, Events::IDC_MOUSEUP));
        change(pageControl(&frame, Events::IDC_MOUSEUP));
        recorder.clear();
        page->Apply();
        return recorder.puts();
    }
};

// Each box stands for its own bit: a mask of that bit alone checks that box alone, and the box
// alone writes it back.
TEST_F(EventsPageTest, EachBoxStandsForItsBit)
{
    giveAll();
    for (const EventBox& box : EventBoxes) {
        SCOPED_TRACE(box.label);
        putPropertyText(*objects[0], "EventEnableMask", std::to_string(box.bit));
        activate();
        auto* control = qobject_cast<QCheckBox*>(pageControl(&frame, box.id));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->text().toStdString(), box.label);
        EXPECT_EQ(shownMask(), box.bit);
        const std::string written = "EventEnableMask=" + std::to_string(box.bit);
        EXPECT_EQ(applyUnchanged(), std::vector<std::string>(3, written));
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, "EventEnableMask"), std::to_string(box.bit));
    }
}

// Bits that no box shows are dropped; only the boxes' bits are written.
TEST_F(EventsPageTest, TheMaskIsBuiltFromTheBoxesAlone)
{
    const struct {
        const char* what;
        LONG mask;
        int untick; // 0: no box unticked
        LONG written;
    } cases[] = {
        { "every bit", 0x7FFFFFFF, 0, 0x3FFF },
        { "every bit, KeyUp unticked", 0x7FFFFFFF, Events::IDC_KEYUP, 0x3FDF },
        { "the default, KeyUp unticked", 0x3FFF, Events::IDC_KEYUP, 0x3FDF },
        { "bits beyond the boxes only", 0x7FFFC000, 0, 0 },
        { "a mixed mask", 0x4A5, 0, 0x4A5 },
    };
    giveAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putPropertyText(*objects[0], "EventEnableMask", std::to_string(c.mask));
        activate();
        EXPECT_EQ(shownMask(), c.mask & 0x3FFF);
        if (c.untick)
            change(pageControl(&frame, c.untick));
        const std::string written = "EventEnableMask=" + std::to_string(c.written);
        EXPECT_EQ(applyUnchanged(), std::vector<std::string>(3, written));
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, "EventEnableMask"), std::to_string(c.written));
    }
}

} // namespace
} // namespace marvik
