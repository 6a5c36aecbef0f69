// The grammar actions on tables, in the builder-call pattern of CHtmlParserActions.cpp. Rows,
// cells and captions need an open TABLE: without one the builder gives none, and their attributes
// are dropped.
//
//   production                   calls
//   TABLE attributes 233, 497-509 OpenTable (ALIGN with its alignment)
//   TABLE 229                    OpenTable(8)
//   /TABLE 230                   EndTable, AddBreak(0)
//   CAPTION 59                   OpenCaption(8), AddBreak(0)
//   CAPTION ALIGN 372            "top" OpenCaption(0), "bottom" OpenCaption(1), any other word
//                                OpenCaption(8) and its ALIGN value as the cell alignment
//   /CAPTION 60                  CloseCaption, AddBreak(0)
//   TR attributes 547-551        StartRow
//   TR 265, /TR 266              StartRow; CloseRow
//   TD, TH attributes 511-546    OpenCell(18 or 16, ALIGN or 8)
//   TD 241, TH 253               OpenAutoCell(18 or 16)
//   /TD 242, /TH 254             CloseAutoCell
#include "control/document/CCaptionElement.h"
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"

namespace marvik {

namespace {

bool isHeaderCellAttribute(int production)
{
    return production >= ProdThAlignText && production <= ProdThBgcolorNone;
}

} // namespace

bool CHtmlParser::actOnTable(int production)
{
    switch (production) {
    case ProdTableBorderAlone:
    case ProdTableBorderNone:
        builder->OpenTable(AlignUnchanged)->border = 1;
        return true;
    case ProdTableBorderNumber:
        builder->OpenTable(AlignUnchanged)->border = AttrNumberAtLeast(0);
        return true;
    case ProdTableCellspacingNumber:
        builder->OpenTable(AlignUnchanged)->cellSpacing = AttrNumberAtLeast(0);
        return true;
    case ProdTableCellpaddingNumber:
        builder->OpenTable(AlignUnchanged)->cellPadding = AttrNumberAtLeast(0);
        return true;
    case ProdTableWidthNumber: {
        CTableElement* table = builder->OpenTable(AlignUnchanged);
        AttrSize(table->widthPixels, table->widthPercent);
        return true;
    }
    case ProdTableHeightNumber: {
        CTableElement* table = builder->OpenTable(AlignUnchanged);
        AttrSize(table->heightPixels, table->heightPercent);
        return true;
    }
    case ProdTableAlignText:
        builder->OpenTable(LookupAlign(AttrText(false)).value_or(AlignUnchanged));
        return true;
    case ProdTableBgcolorText:
        builder->OpenTable(AlignUnchanged)->backgroundColour = AttrColour();
        return true;
    case ProdTable:
        builder->OpenTable(AlignUnchanged);
        return true;
    case ProdEndTable:
        builder->EndTable();
        document->AddBreak(BreakNone);
        return true;

    case ProdCaption:
        builder->OpenCaption(AlignUnchanged);
        document->AddBreak(BreakNone);
        return true;
    case ProdCaptionAlignText:
        alignCaption(AttrText(false));
        return true;
    case ProdEndCaption:
        builder->CloseCaption();
        document->AddBreak(BreakNone);
        return true;

    case ProdTrAlignText:
        // The row's block alignment too: closing a cell restores the row's alignment from it,
        // so that every cell of the row starts with it.
        if (CTableRowElement* row = builder->StartRow()) {
            if (const std::optional<int> value = LookupAlign(AttrText(false))) {
                setBlockAlignment(row->style, *value);
                setCurrentAlignment(row->style, *value);
            }
        }
        return true;
    case ProdTrValignText:
        if (CTableRowElement* row = builder->StartRow()) {
            if (const std::optional<int> value = LookupVAlign(AttrText(false)))
                row->verticalAlignment = *value;
        }
        return true;
    case ProdTrBgcolorText:
        if (CTableRowElement* row = builder->StartRow())
            row->backgroundColour = AttrColour();
        return true;
    case ProdTr:
        builder->StartRow();
        return true;
    case ProdEndTr:
        builder->CloseRow();
        return true;

    case ProdTd:
    case ProdTh:
        builder->OpenAutoCell(production == ProdTh ? KindHeaderCell : KindTableCell);
        return true;
    case ProdEndTd:
    case ProdEndTh:
        builder->CloseAutoCell();
        return true;
    default:
        break;
    }

    // The attributes of TD and TH.
    const int kind = isHeaderCellAttribute(production) ? KindHeaderCell : KindTableCell;
    switch (production) {
    case ProdTdAlignText:
    case ProdThAlignText:
        builder->OpenCell(kind, LookupAlign(AttrText(false)).value_or(AlignUnchanged));
        return true;
    case ProdTdNowrap:
    case ProdThNowrap:
        // The open cell is the top of the open-element stack: its style is the current style.
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            cell->style |= StyleNoWrap;
        return true;
    case ProdTdValignText:
    case ProdThValignText:
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged)) {
            if (const std::optional<int> value = LookupVAlign(AttrText(false)))
                cell->verticalAlignment = *value;
        }
        return true;
    case ProdTdColspanNumber:
    case ProdThColspanNumber:
        // Until the cell is placed, its rectangle's right holds the column span.
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            cell->cellRect.right = AttrNumberAtLeast(0);
        return true;
    case ProdTdRowspanNumber:
    case ProdThRowspanNumber:
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            cell->cellRect.bottom = AttrNumberAtLeast(0);
        return true;
    case ProdTdWidthNumber:
    case ProdThWidthNumber:
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            AttrSize(cell->widthPixels, cell->widthPercent);
        return true;
    case ProdTdHeightNumber:
    case ProdThHeightNumber:
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            AttrSize(cell->heightPixels, cell->heightPercent);
        return true;
    case ProdTdBgcolorText:
    case ProdThBgcolorText:
        if (CTableCellElement* cell = builder->OpenCell(kind, AlignUnchanged))
            cell->backgroundColour = AttrColour();
        return true;
    default:
        return false;
    }
}

// Only "top" and "bottom" are caption positions; other words align the caption's text.
void CHtmlParser::alignCaption(std::string_view word)
{
    if (const std::optional<int> position = LookupCaptionAlign(word)) {
        builder->OpenCaption(*position);
        return;
    }
    if (builder->OpenCaption(AlignUnchanged))
        document->SetCellAlignment(LookupAlign(word).value_or(AlignUnchanged));
}

} // namespace marvik
