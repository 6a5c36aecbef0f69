/*
 * Drives the printing property page with simulated keystrokes and checks what Apply puts into the
 * edited controls. A test seeds properties through putPropertyText, gives the objects to the page,
 * activates it in the frame, edits a field and applies. Results are read back from the controls
 * and, where the order of puts matters, from the recorder. Seeding puts are recorded too, so the
 * log is cleared just before an Apply whose puts are compared.
 */
#include "control/shell/QuillonIds.h"
#include "control/shell/pages/CQuillonPrintPropPage.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using Page = CQuillonPrintPropPage;

struct PrintPageFixture : PropertyPageFixture {
    PrintPageFixture()
        : PropertyPageFixture(CLSID_CQuillonPrintPropPage)
    {
    }

    // Looked up anew on each call, which also scrolls the list into view; null if the control is
    // missing or is no combo box.
    QComboBox* choices()
    {
        return qobject_cast<QComboBox*>(pageControl(&frame, Page::IDC_BACKGROUNDCOLORS));
    }

    // Values are matched to fields by position without a size check, so pass at least five, in the
    // order of the fields list.
    void setAll(CQuillonPro& object, const std::vector<std::string>& values)
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            putPropertyText(object, fields[i].property, values[i]);
    }

    // The page's fields in the order Apply writes them.
    struct Field {
        int id;
        const char* property;
    };
    // The first test builds its expected put log by walking this list, so a reordering here
    // changes the order it demands of Apply.
    const std::vector<Field> fields = {
        { Page::IDC_HEADER, "PrintHeader" },
        { Page::IDC_FOOTER, "PrintFooter" },
        { Page::IDC_BACKGROUNDCOLORS, "PrintBackgroundColors" },
        { Page::IDC_PAGEBREAKFORIMAGES, "PrintPageBreakForImages" },
        { Page::IDC_PAGEBREAKFORTABLES, "PrintPageBreakForTables" },
    };
};

// With several objects the page shows the first one's settings, and Apply writes what it shows.
TEST_F(PrintPageFixture, TheFirstObjectFillsThePageAndApplyWritesItIntoEveryObject)
{
    setAll(*objects[0], { "Exam &p", "&u", "3", "35", "45" });
    // Differs from the first object in all five fields, so a value taken from the wrong object
    // shows up.
    setAll(*objects[1], { "Other header", "Other footer", "0", "10", "90" });
    give({ objects[0]->identity(), objects[1]->identity() });
    activate();
    const std::vector<std::string> first = { "Exam &p", "&u", "3", "35", "45" };
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(shown(&frame, fields[i].id), first[i]) << fields[i].property;
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    auto* footer = qobject_cast<QLineEdit*>(pageControl(&frame, Page::IDC_FOOTER));
    // With the old text selected, the first key typed replaces "&u" instead of adding to it.
    footer->selectAll();
    QTest::keyClicks(footer, "Page &p of &P");
    // Thirteen keystrokes add a single 3, the dirty and validate bits (1 + 2): the page reports
    // the change from unmodified to modified, not each key.
    EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3 }));
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);

    const std::vector<std::string> written = { "Exam &p", "Page &p of &P", "3", "35", "45" };
    std::vector<std::string> expected;
    // Objects form the outer loop: all five puts of object 0 come before those of object 1, ten in
    // total, the four unedited fields included.
    for (int object : { 0, 1 }) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(propertyText(*objects[object], fields[i].property), written[i])
                << object << " " << fields[i].property;
            expected.push_back(std::string(fields[i].property) + "=" + written[i]);
        }
    }
    EXPECT_EQ(recorder.puts(), expected);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
}

// The five choices in the order of their values; choosing one marks the page and writes its index.
TEST_F(PrintPageFixture, EachChoiceWritesItsIndex)
{
    const std::vector<std::string> texts = { "Never print.", "Always print table/cells.",
        "Print table if color printer.", "Print all backgrounds.", "Print all if color printer." };
    putPropertyText(*objects[0], "PrintBackgroundColors", "0");
    giveAll();
    activate();
    std::vector<std::string> offered;
    for (int i = 0; i < choices()->count(); ++i)
        offered.push_back(choices()->itemText(i).toStdString());
    EXPECT_EQ(offered, texts);
    EXPECT_EQ(shown(&frame, Page::IDC_BACKGROUNDCOLORS), "0");
    choices()->setFocus();
    // Starting from index 0, each Down moves one choice on, so the loop value is also the expected
    // index. Apply has to leave the page unmodified for the next round's dirty check to prove
    // anything.
    for (int value = 1; value <= 4; ++value) {
        SCOPED_TRACE(value);
        QTest::keyClick(choices(), Qt::Key_Down);
        EXPECT_EQ(page->IsPageDirty(), S_OK);
        page->Apply();
        for (const ComPtr<CQuillonPro>& object : objects)
            EXPECT_EQ(propertyText(*object, "PrintBackgroundColors"), std::to_string(value));
    }
}

// A first object without the automation interface leaves the fields empty and no choice
// selected: Apply then writes -1, which the property stores as 0.
TEST_F(PrintPageFixture, AnUnselectedChoiceWritesMinusOne)
{
    // A site object stands in as a COM object that is not a control.
    ComPtr<RecordingPageSite> stranger = makeObject<RecordingPageSite>();
    setAll(*objects[1], { "Header", "Footer", "4", "25", "30" });
    give({ stranger.get(), objects[1]->identity() });
    activate();
    EXPECT_EQ(shown(&frame, Page::IDC_BACKGROUNDCOLORS), "-1");
    EXPECT_EQ(shown(&frame, Page::IDC_HEADER), "");
    QTest::keyClicks(pageControl(&frame, Page::IDC_PAGEBREAKFORIMAGES), "50");
    recorder.clear();
    page->Apply();
    // One set of five puts, as only the second object can take them. The untouched, empty table
    // field is written as 0.
    EXPECT_EQ(recorder.puts(),
        (std::vector<std::string> { "PrintHeader=", "PrintFooter=", "PrintBackgroundColors=-1",
            "PrintPageBreakForImages=50", "PrintPageBreakForTables=0" }));
    EXPECT_EQ(propertyText(*objects[1], "PrintBackgroundColors"), "0");
}

} // namespace
} // namespace marvik
