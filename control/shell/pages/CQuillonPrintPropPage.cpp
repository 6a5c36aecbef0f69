/*
 * Edits the control's printing settings: a list for the backgrounds, two texts and two
 * percentages. The base class has BuildControls create the fields, then Fill loads them from the
 * first object, and on Apply ApplyTo writes all of them to each object. Text goes through BSTRs
 * and the rest through LONGs.
 */
#include "control/shell/pages/CQuillonPrintPropPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

CQuillonPrintPropPage::CQuillonPrintPropPage()
    : CQuillonPropPage("Printing", "Printing Property Page")
{
}

void CQuillonPrintPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);
    // Made without a parent, the grid and the captions in it get their owner only when addLayout
    // hands them to the page.
    auto* texts = new QGridLayout;
    // Indexed by the property's value.
    m_backgroundColors = NewList(page, IDC_BACKGROUNDCOLORS,
        { "Never print.", "Always print table/cells.", "Print table if color printer.",
            "Print all backgrounds.", "Print all if color printer." });
    AddFieldRow(*texts, 0, "Table cell background colors:", m_backgroundColors);
    m_header = NewEdit(page, IDC_HEADER);
    AddFieldRow(*texts, 1, "Header:", m_header);
    m_footer = NewEdit(page, IDC_FOOTER);
    AddFieldRow(*texts, 2, "Footer:", m_footer);
    column->addLayout(texts);

    // A plain group box with the style's own spacing, not the tight one of NewGroup; AddFieldRow
    // works with either grid.
    auto* breaks = new QGroupBox("Break to a new page when the object does not fit:", &page);
    auto* breakGrid = new QGridLayout(breaks);
    m_breakForImages = NewEdit(page, IDC_PAGEBREAKFORIMAGES);
    AddFieldRow(*breakGrid, 0, "Break for images at:", m_breakForImages, "%");
    m_breakForTables = NewEdit(page, IDC_PAGEBREAKFORTABLES);
    AddFieldRow(*breakGrid, 1, "Break for tables at:", m_breakForTables, "%");
    column->addWidget(breaks);
}

void CQuillonPrintPropPage::Fill(IQuillonPro& object)
{
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    FillText(*m_header, object, &IQuillonPro::get_PrintHeader);
    FillText(*m_footer, object, &IQuillonPro::get_PrintFooter);
    // A value of 2 selects the third entry, "Print table if color printer."; a value outside 0 to
    // 4 selects none.
    SetSelection(*m_backgroundColors, number(&IQuillonPro::get_PrintBackgroundColors));
    SetNumber(*m_breakForImages, number(&IQuillonPro::get_PrintPageBreakForImages));
    SetNumber(*m_breakForTables, number(&IQuillonPro::get_PrintPageBreakForTables));
}

void CQuillonPrintPropPage::ApplyTo(IQuillonPro& object)
{
    // The temporary BSTR is released when the statement ends, after the put has returned.
    object.put_PrintHeader(Text(*m_header).get());
    object.put_PrintFooter(Text(*m_footer).get());
    object.put_PrintBackgroundColors(Selection(*m_backgroundColors));
    object.put_PrintPageBreakForImages(Number(*m_breakForImages));
    object.put_PrintPageBreakForTables(Number(*m_breakForTables));
}

} // namespace marvik
