// The grammar actions: what each reduced production does to the document. Text and references
// are in CHtmlParserText.cpp, style contexts and fonts in CHtmlParserStyles.cpp, links, objects
// and frames in CHtmlParserObjects.cpp, forms in CHtmlParserForms.cpp, tables in
// CHtmlParserTables.cpp.
//
// Builder calls, one pattern for every tag with a pending element: an attribute production takes
// the tag's pending element from the tag's Open operation, which makes it on first use; the tag
// production calls Open (for a tag written without attributes) and then Take. End tags pop what
// their start pushed.
//
//   production                   calls
//   text 5-9                     AppendText, AppendSpace (or the title)
//   unknown tags 10, 11; BASE 46 AddBreak(0)
//   ADDRESS 20, PRE 220          NewElement(13 or 10, kind 0, break 1), PushBlockCopy
//   /ADDRESS 21, /PRE 221        PopFont(13 or 10), AddCopy(top, 1 or 2)
//   BLOCKQUOTE 292               IncreaseIndent, NewElement(8, kind 0, 2 or 1), PushBlockCopy
//   /BLOCKQUOTE 293              PopFont(8), DecreaseIndent, AddCopy(top, 2 or 1)
//   H1-H6 ALIGN 411-421          OpenElementOfKind(0-5, kind 0, line, alignment)
//   H1-H6 109-134                NewElementOfKind(0-5, kind 0, line), PushBlockCopy
//   /H1-/H6 113-138              PopFont(0-5), SetAlignment(8), AddCopy(top, 2)
//   P ALIGN 491                  OpenElementOfKind(template, kind 0, line, alignment)
//   P 215                        NewElementOfKind(template, kind 0, line)
//   /P 219                       SetAlignment(8), AddBreak(2)
//   DIV ALIGN 374                OpenAlignedBlock(alignment)
//   DIV 66                       OpenAlignedBlock(8), AddBreak(1)
//   /DIV 67                      PopAutoBlock, AddBreak(1)
//   CENTER 294                   SetAlignment(2), NewElement(template, 7, 1), PushBlockCopy
//   /CENTER 295                  PopKind(7), SetAlignment(the one before), AddCopy(top, 1)
//   UL, DIR, MENU 282, 64, 193   OpenList, TakeList (OpenList pushes the list stack)
//   OL TYPE, START 483-489       OpenOrderedList
//   OL 209                       OpenOrderedList, TakeOrderedList
//   /UL, /DIR, /MENU, /OL        PopList, DecreaseIndent, AddCopy(top, 2 or 1)
//   LI VALUE 473                 (the OL's counter)
//   LI 183                       AddBreak(1); under an OL AppendText(number), AddBreak(0)
//   DL 72                        NewElementOfKind(template, 4, 2 or 1), PushBlockCopy
//   DT 74, DD 71                 SetIndentTop, NewElementOfKind(template, 5 or 6, line)
//   /DL 73                       PopKind(4), SetIndentTop, AddCopy(top, 2 or 1)
//   FONT attributes 376-380      OpenFont
//   FONT 77                      OpenFont, TakeFont, PushBlockCopy, NewElement(its class)
//   BIG, SMALL, SUB, SUP         as FONT 77, with a size of their own
//   /FONT 83                     PopKind(9), SetCurrentColour, AddCopy(top, 0)
//   EM, B, CODE and the like     NewElement(derived class, kind 0, 0), PushBlockCopy
//   their end tags               PopFont, AddCopy(top, 0)
//   HR attributes 423-427        OpenRule
//   HR 141                       OpenRule, TakeRule, AddBreak(1)
//   BR CLEAR 370, 371            OpenClearBreak
//   BR 55                        OpenClearBreak, TakeClearBreak, AddBreak(0)
//   NOBR 200, /NOBR 201          the current style's no-wrap bit, AddBreak(0)
//   PAGEBREAK 287                AddBreak(0), made a page break
//   HEAD 139, /HEAD 140          the text-suppressed flag
//   STYLE 308, NOFRAMES 202      the skip flags (see endSkip)
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/COrderedListElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CTextElement.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/IHtmlLoader.h"
#include "control/parser/ListNumber.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/url/StringHelpers.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace marvik {

namespace {

// Building actions in one hold of the store's lock at most; a read of input ends a hold sooner.
constexpr int MaxHeldActions = 256;

int alignment(std::optional<int> value)
{
    return value.value_or(AlignUnchanged);
}

int paragraphBreakAt(unsigned indentLevel)
{
    return indentLevel == 0 ? BreakParagraph : BreakLine;
}

int headingClass(int production)
{
    switch (production) {
    case ProdH1:
    case ProdH1AlignText:
    case ProdEndH1:
        return FontHeading1;
    case ProdH2:
    case ProdH2AlignText:
    case ProdEndH2:
        return FontHeading2;
    case ProdH3:
    case ProdH3AlignText:
    case ProdEndH3:
        return FontHeading3;
    case ProdH4:
    case ProdH4AlignText:
    case ProdEndH4:
        return FontHeading4;
    case ProdH5:
    case ProdH5AlignText:
    case ProdEndH5:
        return FontHeading5;
    default:
        return FontHeading6;
    }
}

int numberingStyle(int production)
{
    switch (production) {
    case ProdOlTypeUpperA:
        return COrderedListElement::NumberUpperAlpha;
    case ProdOlTypeLowerA:
        return COrderedListElement::NumberLowerAlpha;
    case ProdOlTypeUpperI:
        return COrderedListElement::NumberUpperRoman;
    case ProdOlTypeLowerI:
        return COrderedListElement::NumberLowerRoman;
    default:
        return COrderedListElement::NumberDecimal;
    }
}

} // namespace

SSYaccStackEntry* CHtmlParser::reduce(std::uint32_t production, std::uint32_t)
{
    const int reduced = static_cast<int>(production);
    if (document->IsSkipToEnd() || document->IsSkipToFramesEnd()) {
        endSkip(reduced);
        return newStackEntry();
    }
    // One look at the production's route: most reductions are item-list bookkeeping or build
    // nothing, and need no call.
    const std::uint8_t route = routes[reduced];
    if ((route & RouteFrame) != 0 && framesHidden())
        return newStackEntry();
    document->SetTemplate(document->BlockTop());
    if ((route & (RouteNothing | RouteLoader)) != 0) {
        if ((route & RouteLoader) != 0)
            callLoader(reduced);
        return framesetEnded ? nullptr : newStackEntry();
    }
    if (!holdingDocument) {
        document->HoldForWrites();
        holdingDocument = true;
    }
    if (!act(reduced))
        routes[reduced] |= RouteNothing;
    if (++heldActions == MaxHeldActions)
        ReleaseDocument();
    // No entry stops the parse: nothing after the outermost FRAMESET is read.
    return framesetEnded ? nullptr : newStackEntry();
}

// STYLE and SCRIPT content is skipped up to their end tag, whatever tags it holds; so is NOFRAMES
// content unless the page is shown without frames.
void CHtmlParser::endSkip(int production)
{
    if (document->IsSkipToEnd()) {
        if (production == ProdEndStyle)
            document->SetSkipToEnd(false);
        return;
    }
    if (production == ProdEndNoframes)
        document->SetSkipToFramesEnd(false);
}

bool CHtmlParser::isLoaderProduction(int production)
{
    switch (production) {
    case ProdEndTitle:
    case ProdNoframes:
    case ProdBaseHrefText:
    case ProdBodyBgcolorText:
    case ProdBodyTextText:
    case ProdBodyLinkText:
    case ProdBodyAlinkText:
    case ProdBodyVlinkText:
        return true;
    default:
        return false;
    }
}

// The actions that call the loader, outside the store's lock.
void CHtmlParser::callLoader(int production)
{
    ReleaseDocument();
    switch (production) {
    case ProdEndTitle:
        inTitle = false;
        loader->SetTitle(title);
        break;
    case ProdNoframes:
        document->SetSkipToFramesEnd(!loader->GetNoFrames());
        break;
    case ProdBaseHrefText:
        // The loader resolves links against the BASE element from now on.
        if (AddSideText(KindBase) >= 0)
            loader->ApplyBaseUrl(AttrText(true));
        break;
    default:
        setDocumentColour(production);
        loader->DocumentColoursChanged();
        break;
    }
}

bool CHtmlParser::act(int production)
{
    switch (production) {
    // Text.
    case ProdLineEnds:
        addLineEnds(lexemeText());
        break;
    case ProdText:
    case ProdAmpersand:
        addText(lexemeText());
        break;
    case ProdNamedReference:
        addNamedReference(lexemeText());
        break;
    case ProdNumericReference:
        addNumericReference(lexemeText());
        break;

    // Tags that only start a new element in the same style.
    case ProdUnknownTag:
    case ProdUnknownEndTag:
    case ProdBase:
        document->AddBreak(BreakNone);
        break;

    // Block styles.
    case ProdAddress:
        openStyle(FontAddress, KindText, BreakLine);
        break;
    case ProdEndAddress:
        closeStyle(FontAddress, BreakLine);
        break;
    case ProdPre:
        openStyle(FontPreformatted, KindText, BreakLine);
        break;
    case ProdEndPre:
        closeStyle(FontPreformatted, BreakParagraph);
        break;
    case ProdBlockquote: {
        const unsigned level = document->IndentTop();
        document->IncreaseIndent();
        openStyle(FontBlockQuote, KindText, paragraphBreakAt(level));
        break;
    }
    case ProdEndBlockquote:
        document->PopFont(FontBlockQuote);
        document->DecreaseIndent();
        document->AddCopy(*document->BlockTop(), paragraphBreakAt(document->IndentTop()));
        break;

    // Headings and paragraphs.
    case ProdH1AlignText:
    case ProdH2AlignText:
    case ProdH3AlignText:
    case ProdH4AlignText:
    case ProdH5AlignText:
    case ProdH6AlignText:
        builder->OpenElementOfKind(
            headingClass(production), KindText, false, alignment(LookupAlign(AttrText(false))));
        break;
    case ProdH1:
    case ProdH2:
    case ProdH3:
    case ProdH4:
    case ProdH5:
    case ProdH6:
        document->PushBlockCopy(
            *builder->NewElementOfKind(headingClass(production), KindText, false));
        break;
    case ProdEndH1:
    case ProdEndH2:
    case ProdEndH3:
    case ProdEndH4:
    case ProdEndH5:
    case ProdEndH6:
        document->PopFont(headingClass(production));
        document->SetAlignment(AlignUnchanged);
        document->AddCopy(*document->BlockTop(), BreakParagraph);
        break;
    case ProdPAlignText:
        builder->OpenElementOfKind(document->GetTemplate()->fontClass, KindText, false,
            alignment(LookupAlign(AttrText(false))));
        break;
    case ProdP:
        builder->NewElementOfKind(document->GetTemplate()->fontClass, KindText, false);
        break;
    case ProdEndP:
        document->SetAlignment(AlignUnchanged);
        document->AddBreak(BreakParagraph);
        break;

    // Aligned and centred blocks.
    case ProdDivAlignText:
        builder->OpenAlignedBlock(alignment(LookupAlign(AttrText(false))));
        break;
    case ProdDiv:
        builder->OpenAlignedBlock(AlignUnchanged);
        document->AddBreak(BreakLine);
        break;
    case ProdEndDiv:
        // Only a DIV's own block: a cell's block entry is closed with its cell.
        builder->PopAutoBlock();
        document->AddBreak(BreakLine);
        break;
    case ProdCenter:
        openCentredBlock();
        break;
    case ProdEndCenter:
        closeCentredBlock();
        break;

    // Lists.
    case ProdUl:
    case ProdDir:
    case ProdMenu:
        builder->OpenList();
        builder->TakeList();
        break;
    case ProdOlTypeUpperA:
    case ProdOlTypeLowerA:
    case ProdOlTypeUpperI:
    case ProdOlTypeLowerI:
    case ProdOlTypeOne:
        builder->OpenOrderedList()->numberingStyle = numberingStyle(production);
        break;
    case ProdOlStartNumber:
        builder->OpenOrderedList()->listMarker = AttrNumberAtLeast(0) - 1;
        break;
    case ProdOl:
        builder->OpenOrderedList();
        builder->TakeOrderedList();
        break;
    case ProdEndUl:
    case ProdEndDir:
    case ProdEndMenu:
    case ProdEndOl:
        closeList();
        break;
    case ProdLiValueNumber:
        setListCounter(AttrNumberAtLeast(0));
        break;
    case ProdLi:
        listItem();
        break;
    case ProdDl:
        document->PushBlockCopy(*builder->NewElementOfKind(
            document->GetTemplate()->fontClass, KindDefinitionList, document->IndentTop() == 0));
        break;
    case ProdDt:
        document->SetIndentTop(definitionListLevel());
        builder->NewElementOfKind(document->GetTemplate()->fontClass, KindDefinitionTerm, false);
        break;
    case ProdDd:
        document->SetIndentTop(definitionListLevel() + 1);
        builder->NewElementOfKind(document->GetTemplate()->fontClass, KindDefinitionData, false);
        break;
    case ProdEndDl: {
        const unsigned level = definitionListLevel();
        document->PopKind(KindDefinitionList);
        document->SetIndentTop(level);
        document->AddCopy(*document->BlockTop(), paragraphBreakAt(level));
        break;
    }

    // Rules and breaks.
    case ProdHrAlignText:
        if (const std::optional<int> value = LookupAlign(AttrText(false)))
            setCurrentAlignment(builder->OpenRule()->style, *value);
        break;
    case ProdHrSizeNumber:
        builder->OpenRule()->size = AttrNumberAtLeast(0);
        break;
    case ProdHrWidthNumber:
        setRuleWidth();
        break;
    case ProdHr:
        builder->OpenRule();
        builder->TakeRule();
        document->AddBreak(BreakLine);
        break;
    case ProdBrClearText:
        setClearBreak();
        break;
    case ProdBrClearNone:
        builder->OpenClearBreak();
        break;
    case ProdBr:
        // A bare BR reduces no CLEAR production: it still breaks the line.
        builder->OpenClearBreak();
        builder->TakeClearBreak();
        document->AddBreak(BreakNone);
        break;
    case ProdNobr:
        document->GetCurrentStyle() |= StyleNoWrap;
        document->AddBreak(BreakNone);
        break;
    case ProdEndNobr:
        document->GetCurrentStyle() &= ~StyleNoWrap;
        document->AddBreak(BreakNone);
        break;
    case ProdQvprinterPagebreak:
        document->GetAt(document->AddBreak(BreakNone))->kind = KindPageBreak;
        break;

    // The page.
    case ProdHead:
        document->SetTextSuppressed(true);
        break;
    case ProdEndHead:
        document->SetTextSuppressed(false);
        break;
    case ProdTitle:
        title.clear();
        inTitle = true;
        break;
    case ProdStyle:
        document->SetSkipToEnd(true);
        break;
    case ProdEndStyle:
        document->SetSkipToEnd(false);
        break;
    case ProdEndNoframes:
        document->SetSkipToFramesEnd(false);
        break;
    case ProdBasefontSizeNumber:
        baseFontSize = std::clamp(AttrNumberAtLeast(1), 1, 7);
        break;

    default:
        // Style contexts and fonts; then the productions that build links, objects, frames,
        // forms and tables. Every other production (attribute lists, most values not given,
        // HTML, BASEFONT, /LI, WBR, QVPRINTER without PAGEBREAK) does nothing.
        return actOnStyle(production) || actOnObject(production);
    }
    return true;
}

// Blocks and lists ------------------------------------------------------------------------------

// CENTER centres what follows; its block entry remembers the alignment in force before, which its
// end tag restores.
void CHtmlParser::openCentredBlock()
{
    const StyleWord before = document->GetCurrentStyle();
    document->SetAlignment(AlignCentre);
    openStyle(document->GetTemplate()->fontClass, KindCentredBlock, BreakLine);
    CHtmlElement* entry = document->BlockTop();
    setBlockAlignment(entry->style, blockAlignment(before));
    setCurrentAlignment(entry->style, currentAlignment(before));
}

void CHtmlParser::closeCentredBlock()
{
    // The entry PopKind removes: the top, or the one below it.
    const int depth = document->BlockDepth();
    const CHtmlElement* centred = nullptr;
    if (document->BlockTop()->kind == KindCentredBlock)
        centred = document->BlockTop();
    else if (depth > 2 && document->BlockAt(depth - 2)->kind == KindCentredBlock)
        centred = document->BlockAt(depth - 2);
    const int saved = centred ? blockAlignment(centred->style) : AlignUnchanged;
    document->PopKind(KindCentredBlock);
    if (centred)
        document->SetAlignment(saved);
    document->AddCopy(*document->BlockTop(), BreakLine);
}

// The indent level of the enclosing DL; the template's outside one.
unsigned CHtmlParser::definitionListLevel() const
{
    const int at = document->FindBlockKind(KindDefinitionList);
    const CHtmlElement* list = at != 0 ? document->BlockAt(at) : document->GetTemplate();
    return static_cast<unsigned>(std::max(list->indentLevel, 0));
}

void CHtmlParser::closeList()
{
    document->PopList();
    document->DecreaseIndent();
    document->AddCopy(*document->BlockTop(), paragraphBreakAt(document->IndentTop()));
}

// An item starts a line; under an OL it shows the next number, in a text of its own.
void CHtmlParser::listItem()
{
    CHtmlElement* item = document->GetAt(document->AddBreak(BreakLine));
    CHtmlElement* list = document->ListTop();
    if (!list)
        return;
    auto* ordered = dynamic_cast<COrderedListElement*>(list);
    item->listMarker = ordered ? 1 : -1;
    if (!ordered)
        return;
    // The counter stops at the largest number instead of overflowing.
    if (ordered->listMarker < std::numeric_limits<std::int32_t>::max())
        ++ordered->listMarker;
    document->AppendText(
        " " + FormatListNumber(ordered->numberingStyle, ordered->listMarker) + " ");
    document->AddBreak(BreakNone);
}

// LI VALUE: the item shows the value.
void CHtmlParser::setListCounter(int value)
{
    if (auto* ordered = dynamic_cast<COrderedListElement*>(document->ListTop()))
        ordered->listMarker = value - 1;
}

void CHtmlParser::setRuleWidth()
{
    CRuleElement* rule = builder->OpenRule();
    AttrSize(rule->widthPixels, rule->widthPercent);
}

void CHtmlParser::setClearBreak()
{
    const std::string side = LowerAscii(AttrText(false));
    CTextElement* clearBreak = builder->OpenClearBreak();
    if (side == "left")
        clearBreak->style |= StyleClearLeft;
    else if (side == "right")
        clearBreak->style |= StyleClearRight;
}

} // namespace marvik
