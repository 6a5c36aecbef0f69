// The grammar actions on links, images, sounds, maps, META, BODY, BASE and frames. The
// builder calls follow the pattern of CHtmlParserActions.cpp: attributes fill the tag's pending
// element through its Open operation, the tag takes it.
//
//   production                   calls
//   A attributes 327-333         OpenAnchor (HREF also sets the current style's in-link bit)
//   A 12                         TakeAnchor, AddBreak(0)
//   /A 13                        the current style's in-link bit cleared, AddBreak(0)
//   AREA attributes 335-345      the pending MAP's current area (none without a MAP)
//   AREA 22                      CloseArea of the pending MAP
//   MAP NAME 475                 OpenMap
//   MAP 188, /MAP 189            OpenMap; TakeMap, AddBreak(0)
//   BGSOUND attributes 353-356   OpenSound
//   BGSOUND 31                   OpenSound, TakeSound, AddBreak(0)
//   IMG attributes 429-455, 156  OpenImage
//   IMG 150                      OpenImage, TakeImage, AddBreak(0)
//   META attributes 477, 479     OpenMeta
//   META 195                     OpenMeta, TakeMeta, AddBreak(0)
//   BODY BACKGROUND 358          OpenImage, TakeImage as kind 28, SetBackgroundElementIndex
//   BODY colours 360-368         SetDocumentColour, then the loader (CHtmlParserActions.cpp)
//   BODY 36                      text no longer suppressed, AddBreak(0)
//   /BODY 45                     DetachPendingObject, TakeAnchor, AddBreak(0)
//   BASE HREF 347                AddSideText(22), then the loader (CHtmlParserActions.cpp)
//   BASE TARGET 349              SetBaseTarget
//   FRAMESET attributes 403-409  GetFrameSet
//   FRAMESET 101                 StartFrameSet
//   /FRAMESET 102                EndFrameSet; the outermost one ends the parse
//   FRAME attributes 389-401, 99 GetFrame
//   FRAME 91                     EndFrame; outside a FRAMESET AddBreak(0)
//
// META, /MAP and a FRAME outside any FRAMESET add a break that the table of actions does not
// name: their elements are no text, so the text after them would otherwise belong to an element
// that the layout never shows.
#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/CSoundElement.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/IHtmlLoader.h"
#include "control/url/StringHelpers.h"

namespace marvik {

namespace {

CDocumentStore::DocumentColour documentColour(int production)
{
    switch (production) {
    case ProdBodyBgcolorText:
        return CDocumentStore::ColourBackground;
    case ProdBodyTextText:
        return CDocumentStore::ColourText;
    case ProdBodyLinkText:
        return CDocumentStore::ColourLink;
    case ProdBodyAlinkText:
        return CDocumentStore::ColourActiveLink;
    default:
        return CDocumentStore::ColourVisitedLink;
    }
}

} // namespace

bool CHtmlParser::isFrameProduction(int production)
{
    return (production >= ProdFrame && production <= ProdFramesetFrameborder)
        || (production >= ProdFrameSrcText && production <= ProdFramesetFrameborderNone);
}

// With the no-frames setting on, FRAMESET and FRAME build nothing. Asks the loader, so outside
// the store's lock.
bool CHtmlParser::framesHidden()
{
    ReleaseDocument();
    return loader->GetNoFrames();
}

void CHtmlParser::setDocumentColour(int production)
{
    document->SetDocumentColour(documentColour(production), AttrColour());
}

CMapElement* CHtmlParser::pendingMap() const
{
    return dynamic_cast<CMapElement*>(document->Pending().map);
}

bool CHtmlParser::actOnObject(int production)
{
    switch (production) {
    // Links.
    case ProdAHrefText: {
        CAnchorElement* anchor = builder->OpenAnchor();
        anchor->hasHref = 1;
        anchor->href = AttrText(true);
        document->GetCurrentStyle() |= StyleInLink;
        break;
    }
    case ProdANameText:
        builder->OpenAnchor()->name = AttrText(true);
        break;
    case ProdATargetText:
        builder->OpenAnchor()->target = AttrText(true);
        break;
    case ProdATitleText:
        builder->OpenAnchor()->title = AttrText(true);
        break;
    case ProdA:
        builder->TakeAnchor();
        document->AddBreak(BreakNone);
        break;
    case ProdEndA:
        document->GetCurrentStyle() &= ~StyleInLink;
        document->AddBreak(BreakNone);
        break;

    // Image maps: areas belong to the MAP being parsed, and outside one they are dropped.
    case ProdAreaCoordsText:
        if (CMapElement* map = pendingMap())
            map->ParseCoords(AttrText(false));
        break;
    case ProdAreaHrefText:
        if (CMapElement* map = pendingMap())
            map->GetCurrentArea().href = AttrText(true);
        break;
    case ProdAreaShapeRect:
    case ProdAreaShapeCirc:
    case ProdAreaShapePoly:
        // RECT, CIRC and POLY come in the order of the shape codes.
        static_assert(ProdAreaShapeCirc - ProdAreaShapeRect == MapArea::ShapeCircle
            && ProdAreaShapePoly - ProdAreaShapeRect == MapArea::ShapePolygon);
        if (CMapElement* map = pendingMap())
            map->GetCurrentArea().shape = MapArea::ShapeRect + (production - ProdAreaShapeRect);
        break;
    case ProdAreaTargetText:
        if (CMapElement* map = pendingMap())
            map->GetCurrentArea().target = AttrText(true);
        break;
    case ProdAreaAltText:
        if (CMapElement* map = pendingMap())
            map->GetCurrentArea().alt = AttrText(true);
        break;
    case ProdArea:
        if (CMapElement* map = pendingMap())
            map->CloseArea();
        break;
    case ProdMapNameText:
        builder->OpenMap()->name = AttrText(true);
        break;
    case ProdMap:
        builder->OpenMap();
        break;
    case ProdEndMap:
        if (builder->TakeMap())
            document->AddBreak(BreakNone);
        break;

    // Sounds and images.
    case ProdBgsoundSrcText:
        builder->OpenSound()->sourceUrl = AttrText(true);
        break;
    case ProdBgsoundLoopNumber:
        builder->OpenSound()->loopCount = AttrNumberAtLeast(1);
        break;
    case ProdBgsoundLoopInfinite:
        builder->OpenSound()->loopCount = -1;
        break;
    case ProdBgsound:
        builder->OpenSound();
        builder->TakeSound();
        document->AddBreak(BreakNone);
        break;
    case ProdImgAlignText:
        if (const std::optional<int> value = LookupImageAlign(AttrText(false)))
            builder->OpenImage()->alignment = *value;
        break;
    case ProdImgSrcText:
        builder->OpenImage()->src = AttrText(true);
        break;
    case ProdImgAltText:
        builder->OpenImage()->alt = AttrText(true);
        break;
    case ProdImgDynsrcText:
        builder->OpenImage()->sourceUrl = AttrText(true);
        break;
    case ProdImgUsemapText:
        builder->OpenImage()->useMap = AttrText(false);
        break;
    case ProdImgHspaceNumber:
        builder->OpenImage()->hspace = AttrNumberAtLeast(0);
        break;
    case ProdImgVspaceNumber:
        builder->OpenImage()->vspace = AttrNumberAtLeast(0);
        break;
    case ProdImgBorderNumber:
        builder->OpenImage()->border = AttrNumberAtLeast(0);
        break;
    case ProdImgBorderNone:
        builder->OpenImage()->border = 1;
        break;
    case ProdImgHeightNumber: {
        CImageElement* image = builder->OpenImage();
        AttrSize(image->heightPixels, image->heightPercent);
        break;
    }
    case ProdImgWidthNumber: {
        CImageElement* image = builder->OpenImage();
        AttrSize(image->widthPixels, image->widthPercent);
        break;
    }
    case ProdImgLoopNumber:
        builder->OpenImage()->loopCount = AttrNumberAtLeast(1);
        break;
    case ProdImgLoopInfinite:
    case ProdImgLoopNone:
        builder->OpenImage()->loopCount = -1;
        break;
    case ProdImgStartFileopen:
        builder->OpenImage()->startFileOpen = 1;
        break;
    case ProdImgStartMouseover:
        builder->OpenImage()->startMouseOver = 1;
        break;
    case ProdImgIsmap:
        builder->OpenImage()->isMap = 1;
        break;
    case ProdImg:
        builder->OpenImage();
        builder->TakeImage();
        document->AddBreak(BreakNone);
        break;

    // The page.
    case ProdMetaHttpEquivText:
        builder->OpenMeta()->httpEquiv = AttrText(false);
        break;
    case ProdMetaContentText:
        builder->OpenMeta()->content = AttrText(false);
        break;
    case ProdMeta:
        builder->OpenMeta();
        builder->TakeMeta();
        document->AddBreak(BreakNone);
        break;
    case ProdBodyBackgroundText:
        setBackground();
        break;
    case ProdBody:
        document->SetTextSuppressed(false);
        document->AddBreak(BreakNone);
        break;
    case ProdEndBody:
        builder->DetachPendingObject();
        builder->TakeAnchor();
        document->AddBreak(BreakNone);
        break;
    case ProdBaseTargetText:
        document->SetBaseTarget(AttrText(true));
        break;

    // Frames.
    case ProdFramesetRowsText:
        builder->GetFrameSet()->rowsText = AttrText(false);
        break;
    case ProdFramesetColsText:
        builder->GetFrameSet()->colsText = AttrText(false);
        break;
    case ProdFramesetBorderNumber:
        builder->GetFrameSet()->border = AttrNumberAtLeast(0);
        break;
    case ProdFramesetFrameborderText:
        builder->GetFrameSet()->frameBorder
            = EqualsNoCase(AttrText(false), "yes") ? 0 : AttrNumberAtLeast(0);
        break;
    case ProdFrameset:
        builder->StartFrameSet();
        break;
    case ProdEndFrameset:
        endFrameSet();
        break;
    case ProdFrameSrcText: {
        CFrameElement* frame = builder->GetFrame();
        frame->src = AttrText(true);
        frame->loadedUrl = frame->src;
        break;
    }
    case ProdFrameNameText:
        builder->GetFrame()->name = AttrText(true);
        break;
    case ProdFrameMarginwidthNumber:
        builder->GetFrame()->marginWidth = AttrNumberAtLeast(0);
        break;
    case ProdFrameMarginheightNumber:
        builder->GetFrame()->marginHeight = AttrNumberAtLeast(0);
        break;
    case ProdFrameScrollingYes:
        builder->GetFrame()->scrolling = CFrameElement::ScrollingYes;
        break;
    case ProdFrameScrollingNo:
        builder->GetFrame()->scrolling = CFrameElement::ScrollingNo;
        break;
    case ProdFrameScrollingAuto:
        builder->GetFrame()->scrolling = CFrameElement::ScrollingAuto;
        break;
    case ProdFrameNoresize:
        builder->GetFrame()->noResize = 1;
        break;
    case ProdFrameFrameborderText:
        builder->GetFrame()->frameBorder = AttrNumberAtLeast(0);
        break;
    case ProdFrame:
        builder->EndFrame();
        if (document->FrameSetDepth() == 0)
            document->AddBreak(BreakNone);
        break;

    default:
        return actOnForm(production) || actOnTable(production);
    }
    return true;
}

// The first BODY BACKGROUND is the page's background picture, an image of its own kind that the
// layout only registers. It is complete at once: a pending image would keep the store frozen and
// take the attributes of the next IMG.
void CHtmlParser::setBackground()
{
    if (document->GetBackgroundElementIndex() != 0 || document->Pending().image)
        return;
    CImageElement* image = builder->OpenImage();
    image->kind = KindBackgroundImage;
    image->src = AttrText(true);
    // The image is the last element: its append may first have opened a table cell.
    document->SetBackgroundElementIndex(document->GetCount() - 1);
    builder->TakeImage();
}

// The outermost FRAMESET's end leaves a frameset document whose further text is dropped, and
// ends the parse.
void CHtmlParser::endFrameSet()
{
    if (builder->EndFrameSet() != 1)
        return;
    document->SetFramesetDocument(true);
    document->SetTextSuppressed(true);
    framesetEnded = true;
}

} // namespace marvik
