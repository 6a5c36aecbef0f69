/*
 * Turns an element's kind into a new object of the matching class and hands ownership to the
 * caller. Several kinds can share one class, so an object's class alone does not tell its kind.
 * The args go whole to the constructor of whichever class is chosen. Tables and their parts,
 * captions and framesets also get the element's own index, while the other classes are built from
 * the args alone.
 */
#include "control/parser/CElementFactory.h"

#include "control/parser/CAnchorElement.h"
#include "control/parser/CBlockElement.h"
#include "control/parser/CCaptionElement.h"
#include "control/parser/CFontElement.h"
#include "control/parser/CFrameElement.h"
#include "control/parser/CFrameSetElement.h"
#include "control/parser/CImageElement.h"
#include "control/parser/CListElement.h"
#include "control/parser/CMapElement.h"
#include "control/parser/CMetaElement.h"
#include "control/parser/COrderedListElement.h"
#include "control/parser/CRuleElement.h"
#include "control/parser/CSoundElement.h"
#include "control/parser/CTableCellElement.h"
#include "control/parser/CTableElement.h"
#include "control/parser/CTableRowElement.h"
#include "control/parser/CTextElement.h"

namespace marvik {

std::unique_ptr<CHtmlElement> CElementFactory::Create(const ElementArgs& args, int ownIndex)
{
    switch (args.kind) {
    case KindText:
    case KindDefinitionList:
    case KindDefinitionTerm:
    case KindDefinitionData:
    case KindClearBreak:
        return std::make_unique<CTextElement>(args);
    // These kinds have no subclass here and get the base class that the return type names.
    case KindPageBreak:
    case KindCentredBlock:
    case KindBase:
    case KindOptionLabel:
    case KindRoot:
        return std::make_unique<CHtmlElement>(args);
    case KindUnorderedList:
        return std::make_unique<CListElement>(args);
    case KindOrderedList:
        return std::make_unique<COrderedListElement>(args);
    case KindAlignedBlock:
        return std::make_unique<CBlockElement>(args);
    case KindFont:
        return std::make_unique<CFontElement>(args);
    case KindRule:
        return std::make_unique<CRuleElement>(args);
    case KindTable:
        return std::make_unique<CTableElement>(args, ownIndex);
    case KindCaption:
        return std::make_unique<CCaptionElement>(args, ownIndex);
    case KindHeaderCell:
    case KindTableCell:
        return std::make_unique<CTableCellElement>(args, ownIndex);
    case KindTableRow:
        return std::make_unique<CTableRowElement>(args, ownIndex);
    case KindFrame:
        return std::make_unique<CFrameElement>(args);
    case KindFrameSet:
        return std::make_unique<CFrameSetElement>(args, ownIndex);
    case KindAnchor:
        return std::make_unique<CAnchorElement>(args);
    case KindImage:
    case KindBackgroundImage:
        return std::make_unique<CImageElement>(args);
    case KindMap:
        return std::make_unique<CMapElement>(args);
    case KindSound:
        return std::make_unique<CSoundElement>(args);
    case KindMeta:
        return std::make_unique<CMetaElement>(args);
    // A kind without a case above yields null instead of a generic element, so callers must be
    // ready for a null result, and a newly added kind stays null until it is listed here.
    default:
        return nullptr;
    }
}

} // namespace marvik
