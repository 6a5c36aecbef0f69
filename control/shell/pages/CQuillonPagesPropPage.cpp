/*
 * Edits the control's page loading, image and margin settings, each a numeric property shown in an
 * edit or a check box. BuildControls creates the fields in three groups and keeps their pointers,
 * Fill copies the properties of the first object into them, and ApplyTo writes them back to each
 * object. A new setting needs a step in all three, and one left out of Fill would have its
 * property overwritten with the empty field's value on Apply.
 */
#include "control/shell/pages/CQuillonPagesPropPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace marvik {

using namespace platform::com;

CQuillonPagesPropPage::CQuillonPagesPropPage()
    : CQuillonPropPage("Pages", "Pages Property Page")
{
}

void CQuillonPagesPropPage::BuildControls(QWidget& page)
{
    auto* columns = new QGridLayout(&page);
    columns->setContentsMargins(4, 4, 4, 4);
    // Spans the caption, field and unit columns that AddFieldRow uses in the same grid, so a long
    // check box label does not widen the caption column and push the edits aside.
    const auto box = [](QGridLayout& grid, int line, QCheckBox* check) {
        grid.addWidget(check, line, 0, 1, 3);
    };

    QGridLayout* pages = NewGroup(page, "Pages");
    m_maxPageLoads = NewEdit(page, IDC_MAXPAGELOADS);
    // Rows are numbered by hand: inserting one means renumbering those below it, or two widgets
    // share a cell.
    AddFieldRow(*pages, 0, "Concurrent Loads:", m_maxPageLoads, "Pages.");
    m_pagesToCache = NewEdit(page, IDC_PAGESTOCACHE);
    AddFieldRow(*pages, 1, "Memory Cache:", m_pagesToCache, "Pages.");
    m_noFrames = NewCheckBox(page, IDC_NOFRAMES, "Ignore FrameSet tags.");
    box(*pages, 2, m_noFrames);
    m_keepForwardHistory = NewCheckBox(page, IDC_KEEPFORWARDHISTORY, "Keep \"Forth\" history.");
    box(*pages, 3, m_keepForwardHistory);
    m_hyperlinkOnMouseDown = NewCheckBox(page, IDC_HYPERLINKONMOUSEDOWN, "Link on mouse down.");
    box(*pages, 4, m_hyperlinkOnMouseDown);
    // The parent widget of the grid is the group box that NewGroup made around it.
    columns->addWidget(pages->parentWidget(), 0, 0);

    QGridLayout* images = NewGroup(page, "Images");
    m_loadImages = NewCheckBox(page, IDC_LOADIMAGES, "Load");
    box(*images, 0, m_loadImages);
    m_imageCacheKB = NewEdit(page, IDC_IMAGECACHEKB);
    AddFieldRow(*images, 1, "Cache:", m_imageCacheKB, "KB.");
    m_ignoreBaseInFile = NewCheckBox(page, IDC_IGNOREBASEINFILE, "Ignore base URL for images,");
    box(*images, 2, m_ignoreBaseInFile);
    m_reloadIncludesObjects
        = NewCheckBox(page, IDC_RELOADINCLUDESOBJECTS, "Reload images on page reload.");
    box(*images, 3, m_reloadIncludesObjects);
    m_paletteForceBackground
        = NewCheckBox(page, IDC_PALETTEFORCEBACKGROUND, "Force palette to background.");
    box(*images, 4, m_paletteForceBackground);
    m_imageZoomFactor = NewEdit(page, IDC_IMAGEZOOMFACTOR);
    // The percent sign is a label of its own, so the edit holds only digits that Number can parse:
    // "150" is read as 150, while "150%" would be read as 0.
    AddFieldRow(*images, 5, "Image Zoom:", m_imageZoomFactor, "%");
    columns->addWidget(images->parentWidget(), 0, 1);

    // Both margins on one line under the two groups.
    QGridLayout* margins = NewGroup(page, nullptr);
    // The heading takes column 0, so the first margin starts at column 1. The label has no parent
    // yet; the grid hands it to the group box.
    margins->addWidget(new QLabel("Margins:"), 0, 0);
    // Fills three neighbouring cells, caption, edit and unit, beginning at the given column, and
    // returns the edit for the member that Fill and ApplyTo use.
    const auto margin = [&](int column, const char* label, int id) {
        QLineEdit* edit = NewEdit(page, id);
        margins->addWidget(NewCaption(label, edit), 0, column);
        margins->addWidget(edit, 0, column + 1);
        margins->addWidget(new QLabel("Pixels."), 0, column + 2);
        return edit;
    };
    // Horizontal takes columns 1 to 3, so Vertical starts at 4 and ends at 6.
    m_marginHorizontal = margin(1, "Horizontal:", IDC_MARGINHORIZONTAL);
    m_marginVertical = margin(4, "Vertical:", IDC_MARGINVERTICAL);
    // Row 1 across both columns, below the two groups of row 0.
    columns->addWidget(margins->parentWidget(), 1, 0, 1, 2);
}

void CQuillonPagesPropPage::Fill(IQuillonPro& object)
{
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    // Setting an edit's text fires textChanged even from code; the base class's m_filling flag
    // keeps these calls from marking the page dirty.
    SetNumber(*m_maxPageLoads, number(&IQuillonPro::get_MaxPageLoads));
    SetNumber(*m_pagesToCache, number(&IQuillonPro::get_PagesToCache));
    SetNumber(*m_marginHorizontal, number(&IQuillonPro::get_MarginHorizontal));
    SetNumber(*m_marginVertical, number(&IQuillonPro::get_MarginVertical));
    // Any value but 0 checks the box, and ApplyTo writes a checked box as 1, so a property of 5
    // comes back as 1.
    SetCheck(*m_noFrames, number(&IQuillonPro::get_NoFrames));
    SetCheck(*m_keepForwardHistory, number(&IQuillonPro::get_KeepForwardHistory));
    SetCheck(*m_hyperlinkOnMouseDown, number(&IQuillonPro::get_HyperlinkOnMouseDown));
    SetCheck(*m_loadImages, number(&IQuillonPro::get_LoadImages));
    SetNumber(*m_imageCacheKB, number(&IQuillonPro::get_ImageCacheKB));
    SetCheck(*m_ignoreBaseInFile, number(&IQuillonPro::get_IgnoreBaseInFile));
    SetCheck(*m_reloadIncludesObjects, number(&IQuillonPro::get_ReloadIncludesObjects));
    SetCheck(*m_paletteForceBackground, number(&IQuillonPro::get_PaletteForceBackground));
    SetNumber(*m_imageZoomFactor, number(&IQuillonPro::get_ImageZoomFactor));
}

void CQuillonPagesPropPage::ApplyTo(IQuillonPro& object)
{
    // Each field is written whether or not the user touched it. With several objects, each one
    // ends up with all the values on the page.
    object.put_MaxPageLoads(Number(*m_maxPageLoads));
    object.put_PagesToCache(Number(*m_pagesToCache));
    object.put_MarginHorizontal(Number(*m_marginHorizontal));
    object.put_MarginVertical(Number(*m_marginVertical));
    object.put_NoFrames(Check(*m_noFrames));
    object.put_KeepForwardHistory(Check(*m_keepForwardHistory));
    object.put_HyperlinkOnMouseDown(Check(*m_hyperlinkOnMouseDown));
    object.put_LoadImages(Check(*m_loadImages));
    object.put_ImageCacheKB(Number(*m_imageCacheKB));
    object.put_IgnoreBaseInFile(Check(*m_ignoreBaseInFile));
    object.put_ReloadIncludesObjects(Check(*m_reloadIncludesObjects));
    object.put_PaletteForceBackground(Check(*m_paletteForceBackground));
    object.put_ImageZoomFactor(Number(*m_imageZoomFactor));
}

} // namespace marvik
