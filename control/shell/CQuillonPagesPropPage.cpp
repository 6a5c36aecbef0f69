/*
 * Edits thirteen page, margin and image options of an IQuillonPro object through Qt controls.
 * BuildControls creates the controls and keeps pointers to them in members, Fill copies the
 * object's properties into them, and ApplyTo writes their contents back. BuildControls has to run
 * first, because the other two dereference those pointers without a test. A new option needs a
 * control in BuildControls and a matching line in both Fill and ApplyTo.
 */
#include "control/shell/CQuillonPagesPropPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

CQuillonPagesPropPage::CQuillonPagesPropPage()
    : CQuillonPropPage("Pages", "Pages Property Page")
{
}

void CQuillonPagesPropPage::BuildControls(QWidget& page)
{
    // Constructing the layout with the page installs it there and gives the page ownership. A
    // QWidget takes one layout, so this runs once per page.
    auto* column = new QVBoxLayout(&page);

    auto* pages = new QGroupBox("Pages", &page);
    auto* pageGrid = new QGridLayout(pages);
    m_maxPageLoads = NewEdit(page, IDC_MAXPAGELOADS);
    AddFieldRow(*pageGrid, 0, "Concurrent Loads:", m_maxPageLoads, "Pages.");
    m_pagesToCache = NewEdit(page, IDC_PAGESTOCACHE);
    AddFieldRow(*pageGrid, 1, "Memory Cache:", m_pagesToCache, "Pages.");
    m_noFrames = NewCheckBox(page, IDC_NOFRAMES, "Ignore FrameSet tags.");
    // The box is created with the page as parent, but adding it to this grid moves it under the
    // group box, which then deletes it. The span of one row and three columns gives it the whole
    // row.
    pageGrid->addWidget(m_noFrames, 2, 0, 1, 3);
    m_keepForwardHistory = NewCheckBox(page, IDC_KEEPFORWARDHISTORY, "Keep \"Forth\" history.");
    pageGrid->addWidget(m_keepForwardHistory, 3, 0, 1, 3);
    m_hyperlinkOnMouseDown = NewCheckBox(page, IDC_HYPERLINKONMOUSEDOWN, "Link on mouse down.");
    pageGrid->addWidget(m_hyperlinkOnMouseDown, 4, 0, 1, 3);
    column->addWidget(pages);

    // This group box has no title of its own: a label in grid row 0 serves as the heading, so the
    // fields start at row 1.
    auto* margins = new QGroupBox(&page);
    auto* marginGrid = new QGridLayout(margins);
    marginGrid->addWidget(new QLabel("Margins:"), 0, 0, 1, 3);
    m_marginHorizontal = NewEdit(page, IDC_MARGINHORIZONTAL);
    AddFieldRow(*marginGrid, 1, "Horizontal:", m_marginHorizontal, "Pixels.");
    m_marginVertical = NewEdit(page, IDC_MARGINVERTICAL);
    AddFieldRow(*marginGrid, 2, "Vertical:", m_marginVertical, "Pixels.");
    column->addWidget(margins);

    auto* images = new QGroupBox("Images", &page);
    auto* imageGrid = new QGridLayout(images);
    m_loadImages = NewCheckBox(page, IDC_LOADIMAGES, "Load");
    imageGrid->addWidget(m_loadImages, 0, 0, 1, 3);
    m_imageCacheKB = NewEdit(page, IDC_IMAGECACHEKB);
    AddFieldRow(*imageGrid, 1, "Cache:", m_imageCacheKB, "KB.");
    m_ignoreBaseInFile = NewCheckBox(page, IDC_IGNOREBASEINFILE, "Ignore base URL for images,");
    imageGrid->addWidget(m_ignoreBaseInFile, 2, 0, 1, 3);
    m_reloadIncludesObjects
        = NewCheckBox(page, IDC_RELOADINCLUDESOBJECTS, "Reload images on page reload.");
    imageGrid->addWidget(m_reloadIncludesObjects, 3, 0, 1, 3);
    m_paletteForceBackground
        = NewCheckBox(page, IDC_PALETTEFORCEBACKGROUND, "Force palette to background.");
    imageGrid->addWidget(m_paletteForceBackground, 4, 0, 1, 3);
    m_imageZoomFactor = NewEdit(page, IDC_IMAGEZOOMFACTOR);
    AddFieldRow(*imageGrid, 5, "Image Zoom:", m_imageZoomFactor, "%");
    column->addWidget(images);
}

void CQuillonPagesPropPage::Fill(IQuillonPro& object)
{
    // Numbers and check boxes share this reader because their getters have the same signature, an
    // HRESULT result and a LONG out-parameter. A text property's getter takes a BSTR pointer and
    // would not compile here.
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    SetNumber(*m_maxPageLoads, number(&IQuillonPro::get_MaxPageLoads));
    SetNumber(*m_pagesToCache, number(&IQuillonPro::get_PagesToCache));
    SetNumber(*m_marginHorizontal, number(&IQuillonPro::get_MarginHorizontal));
    SetNumber(*m_marginVertical, number(&IQuillonPro::get_MarginVertical));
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
    // Every property is put, changed or not, in the order Fill reads them. A listener set with
    // CQuillonPro::SetPutListener can observe this order, so moving a line changes what it hears.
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
