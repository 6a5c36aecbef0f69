// The flow layout's objects: pictures inline and floating, sounds, the page background picture and
// form fields, and the floats a finished line hands to its sides.
//
// Element fields are read and written under the store's lock, and the page is asked only outside
// it (its own lock comes first). The flags written here (a picture's placeholder flag, a float's
// at-line-start flag, an image input's control number) are the window thread's: only passes and
// painting read them.
#include "control/render/CFlowLayout.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFormField.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/IFormFieldWindow.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "control/render/LayoutNumbers.h"
#include "platform/com/FontToQFont.h"
#include "platform/win/Dc.h"
#include "platform/win/FontFaces.h"

#include <QFont>

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace marvik {

using platform::base::Rect;
using platform::win::Size;

struct CFlowLayout::ImageView {
    int kind = 0;
    std::string url; // DYNSRC for a video, else SRC
    bool video = false;
    Size extent; // a video's own size, from its player
    int widthPixels = 0;
    int widthPercent = 0;
    int heightPixels = 0;
    int heightPercent = 0;
    int border = 0;
    int hspace = 0;
    int vspace = 0;
    int alignment = CImageElement::ImageAlignBottom;
    bool floatLeft = false;
    bool floatRight = false;
};

namespace {

// A length times a length over a length, in 64 bits, cut to a layout length.
int Scale(std::int64_t length, std::int64_t times, std::int64_t over)
{
    return over > 0 ? ClampLength(length * times / over) : 0;
}

Size ClampSize(Size size)
{
    return { ClampLength(size.cx), ClampLength(size.cy) };
}

} // namespace

// Pictures ----------------------------------------------------------------------------------------

bool CFlowLayout::ReadImage(ImageView& view) const
{
    std::lock_guard guard(m_document->GetLock());
    const auto* image = dynamic_cast<const CImageElement*>(m_document->GetAt(m_current));
    if (!image)
        return false;
    view.kind = image->kind;
    view.url = image->GetText();
    view.video = image->IsVideo();
    const Rect extent = image->GetObjectExtent();
    view.extent = { extent.width(), extent.height() };
    view.widthPixels = ClampLength(image->widthPixels);
    view.widthPercent = ClampPercent(image->widthPercent);
    view.heightPixels = ClampLength(image->heightPixels);
    view.heightPercent = ClampPercent(image->heightPercent);
    view.border = ClampLength(image->border);
    view.hspace = ClampLength(image->hspace);
    view.vspace = ClampLength(image->vspace);
    view.alignment = image->alignment;
    view.floatLeft = image->IsFloatLeft();
    view.floatRight = image->IsFloatRight();
    return true;
}

// What a cell pass takes a picture's HEIGHT in percent of: its cell's inner height, 0 until the
// table has placed the cell once.
int CFlowLayout::EnclosingCellHeight() const
{
    std::lock_guard guard(m_document->GetLock());
    const auto* cell = dynamic_cast<const CTableCellElement*>(m_document->GetAt(m_cell));
    return cell ? ClampLength(cell->innerHeight) : 0;
}

// The box of a picture: its attributes, else its natural size; one attribute alone keeps the
// natural aspect, and a known picture is zoomed; then border and spacing on both sides.
Size CFlowLayout::ImageSize(const ImageView& image, Size natural, bool placeholder) const
{
    int height = 0;
    bool heightGiven = true;
    if (image.heightPercent > 0) {
        if (m_passKind == PassCell) {
            const int inner = EnclosingCellHeight();
            height = inner > 0 ? ClampLength(PercentOf(inner, image.heightPercent)) : 1;
        } else {
            height = ClampLength(PercentOf(m_host->GetClientSize().cy, image.heightPercent));
        }
    } else if (image.heightPixels > 0) {
        height = image.heightPixels;
    } else {
        height = natural.cy;
        heightGiven = false;
    }
    int width = 0;
    bool widthGiven = true;
    if (image.widthPercent > 0)
        width = ClampLength(PercentOf(std::int64_t { m_right } - m_left, image.widthPercent));
    else if (image.widthPixels > 0)
        width = image.widthPixels;
    else {
        width = natural.cx;
        widthGiven = false;
    }

    if (natural.cx > 0 && natural.cy > 0 && !placeholder) {
        if (widthGiven && !heightGiven)
            height = Scale(width, natural.cy, natural.cx);
        else if (heightGiven && !widthGiven)
            width = Scale(natural.cx, height, natural.cy);
        int zoom = m_host->GetImageZoomFactor();
        if (zoom <= 0)
            zoom = 100;
        width = Scale(width, zoom, 100);
        height = Scale(height, zoom, 100);
    }
    return { ClampLength(width + 2 * (std::int64_t { image.border } + image.hspace)),
        ClampLength(height + 2 * (std::int64_t { image.border } + image.vspace)) };
}

void CFlowLayout::PlaceObject()
{
    ImageView image;
    if (!ReadImage(image))
        return;
    // The page background picture is only loaded; painting tiles it.
    if (image.kind == KindBackgroundImage) {
        m_page->RegisterObject(image.url);
        return;
    }
    LayoutObject object = m_page->RegisterObject(image.url);
    Size natural = ClampSize(image.video ? image.extent : object.pictureSize);
    bool placeholder = false;
    if (natural.cx <= 0 || natural.cy <= 0) {
        // Nothing to measure yet: the placeholder the page shows in its place gives the size, and
        // a page that shows the loading one is not laid out completely.
        object = m_page->LookUpObject(image.url);
        m_placeholderSeen = m_placeholderSeen || object.loadingPlaceholder;
        natural = ClampSize(object.pictureSize);
        placeholder = object.loadingPlaceholder && image.widthPixels == 0 && image.widthPercent == 0
            && image.heightPixels == 0 && image.heightPercent == 0;
    }
    {
        std::lock_guard guard(m_document->GetLock());
        if (auto* element = dynamic_cast<CImageElement*>(m_document->GetAt(m_current)))
            element->placeholder = placeholder ? 1 : 0;
    }
    // The cell's height is known only once its table places it: the table lays such a cell out
    // again then.
    if (image.heightPercent > 0 && m_passKind == PassCell)
        m_heightFromCell = true;
    const Size size = ImageSize(image, natural, object.placeholder);
    if (image.floatLeft || image.floatRight) {
        PlaceFloat(image.floatLeft, size.cx, size.cy);
        return;
    }
    if (!PlaceBox(size))
        return;
    m_lineItems.back().picture = true;
    m_lineItems.back().imageAlignment = image.alignment;
}

// A float at the left or right edge of the line, appended at once and moved down by FinishLine:
// beside this line when nothing stands before it on the line's side, else below the line. At
// the start of the line it moves the line's edge at once.
void CFlowLayout::PlaceFloat(bool left, int width, int height)
{
    StartItem();
    m_item->element = m_current;
    bool atLineStart = false;
    if (left) {
        m_item->rect = { m_left, 0, AddPosition(m_left, width), height };
        atLineStart = m_cursor == m_left;
        if (atLineStart) {
            m_left = AddPosition(m_left, width);
            m_itemStartX = AddPosition(m_itemStartX, width);
            m_cursor = AddPosition(m_cursor, width);
        }
    } else {
        m_item->rect = { AddPosition(m_right, -std::int64_t { width }), 0, m_right, height };
        atLineStart = m_item->rect.left >= m_cursor;
        m_right = m_item->rect.left;
    }
    {
        std::lock_guard guard(m_document->GetLock());
        CHtmlElement* element = m_document->GetAt(m_current);
        if (auto* image = dynamic_cast<CImageElement*>(element))
            image->floatPlaced = atLineStart ? 1 : 0;
        else if (auto* table = dynamic_cast<CTableElement*>(element))
            table->floatPlaced = atLineStart ? 1 : 0;
    }
    m_lineItems.push_back({ m_font, m_style, false, m_centred, currentAlignment(m_style) });
    m_lineItems.back().floating = true;
    m_list->Add(std::move(m_item));
}

// An inline box: on a new line when it does not fit and the line may wrap, else where a no-wrap
// run began, else past the right edge.
bool CFlowLayout::PlaceBox(Size size)
{
    if (Overflows(size.cx)) {
        if (CanWrap())
            FinishLine();
        else if (BacktrackLine())
            return false;
    }
    StartItem();
    m_cursor = AddPosition(m_cursor, size.cx);
    AddItem(size.cy);
    m_word = true;
    return true;
}

void CFlowLayout::StartRun()
{
    std::string url;
    {
        std::lock_guard guard(m_document->GetLock());
        const CHtmlElement* sound = m_document->GetAt(m_current);
        if (!sound)
            return;
        url = sound->GetText();
    }
    m_page->RegisterObject(url);
    StartItem();
    AddItem(0);
}

// The floats of the line, in the order placed: a float placed at the line's start stands beside
// the line from its top, any other below its baseline; each narrows the lines beside it.
void CFlowLayout::PlaceLineFloats(int base)
{
    for (int i = m_firstItem; i < m_list->GetCount(); ++i) {
        const std::size_t at = i - m_firstItem;
        if (at >= m_lineItems.size() || !m_lineItems[at].floating)
            continue;
        CDisplayItem& item = *m_list->GetAt(i);
        bool left = true;
        bool atLineStart = false;
        {
            std::lock_guard guard(m_document->GetLock());
            const CHtmlElement* element = m_document->GetAt(item.element);
            if (!element)
                continue;
            left = element->IsFloatLeft();
            atLineStart = element->GetFloatPlaced();
        }
        const int top = atLineStart ? m_y : base;
        item.rect = { item.rect.left, AddPosition(item.rect.top, top), item.rect.right,
            AddPosition(item.rect.bottom, top) };
        m_list->UniteBoundingRect(item.rect);
        const int width = item.rect.width();
        (left ? m_leftFloats : m_rightFloats).AddFloat(width, item.rect.top, item.rect.bottom);
        // Without wrapping, what stands at the right edge widens the content by its own width.
        if (!left && !m_wrap && m_contentWidth != 0)
            m_contentWidth = AddPosition(m_contentWidth, width);
        else
            m_contentWidth = std::max(m_contentWidth, AddPosition(m_margin, width));
    }
}

// Form fields ---------------------------------------------------------------------------------

void CFlowLayout::CreateFieldWindow(CFormField& field, int controlId)
{
    IFormFieldWindowFactory* factory = m_host->GetFieldWindowFactory();
    if (!factory)
        return;
    if (!m_controlFont) {
        // The control's font property as the window layer's font, once a pass.
        platform::com::IFont* property = m_host->GetControlFont();
        if (property)
            m_controlFont = platform::win::Font::create(
                platform::win::logFontOf(platform::com::toQFont(property)));
    }
    field.CreateWindow(*factory, m_host->GetView(), m_controlFont, controlId);
}

// A field measures itself with its window's font selected.
Size CFlowLayout::FieldSize(CFormField& field)
{
    IFormFieldWindow* window = field.GetWindow();
    if (!window)
        return field.Measure(*m_dc);
    platform::win::FontPtr font = window->GetFont();
    platform::win::FontPtr previous
        = m_dc->selectFont(font ? std::move(font) : platform::win::systemFont());
    const Size size = field.Measure(*m_dc);
    m_dc->selectFont(std::move(previous));
    return size;
}

// The search line: a line of its own, three units high, between two finished lines; its window
// has the control id the control's search command answers to.
void CFlowLayout::PlaceIsIndex(CFormField& field)
{
    {
        std::lock_guard guard(m_document->GetLock());
        if (field.NeedsWindow() && m_host->GetFieldWindowFactory())
            CreateFieldWindow(field, CIsIndexElement::ControlId);
    }
    FinishLine();
    StartItem();
    m_itemStartX = m_left;
    m_cursor = std::max(m_right, m_left);
    AddItem(ClampLength(std::int64_t { m_unit } * 3));
    m_lineItems.back().field = true;
    FinishLine();
}

// A field gets its window (and a control number from the store) from the first pass that meets it;
// an image input only its number, and the size of its picture.
void CFlowLayout::PlaceFormField()
{
    SelectFont(FontListing);
    CFormField* field = nullptr;
    std::string pictureUrl;
    {
        std::lock_guard guard(m_document->GetLock());
        field = dynamic_cast<CFormField*>(m_document->GetAt(m_current));
        if (!field)
            return;
        if (field->IsImageInput())
            pictureUrl = static_cast<const CInputElement*>(field)->src;
    }
    if (field->kind == KindIsIndex) {
        PlaceIsIndex(*field);
        return;
    }
    const bool imageInput = field->IsImageInput();
    const Size picture = imageInput ? m_page->RegisterObject(pictureUrl).pictureSize : Size {};
    Size size;
    int alignment = 0;
    {
        std::lock_guard guard(m_document->GetLock());
        if (imageInput) {
            auto& input = static_cast<CInputElement&>(*field);
            if (input.size == 0)
                input.size = m_document->TakeControlNumber();
            alignment = input.imageAlignment;
            size = ClampSize(picture);
        } else {
            if (field->NeedsWindow() && m_host->GetFieldWindowFactory())
                CreateFieldWindow(*field, m_document->TakeControlNumber());
            size = ClampSize(FieldSize(*field));
        }
        if (size.cx == 0 && field->typeCode != IFormField::TypeHidden)
            size.cx = ClampLength(std::int64_t { m_unit } * 12);
    }
    if (!PlaceBox(size))
        return;
    LineItem& item = m_lineItems.back();
    item.picture = imageInput;
    item.imageAlignment = alignment;
    item.field = !imageInput;
}

} // namespace marvik
