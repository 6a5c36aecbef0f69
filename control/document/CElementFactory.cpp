#include "control/document/CElementFactory.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CBlockElement.h"
#include "control/document/CCaptionElement.h"
#include "control/document/CFontElement.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CListElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/COrderedListElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CSoundElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/CTextElement.h"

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
    case KindIsIndex:
        return std::make_unique<CIsIndexElement>(args);
    case KindForm:
        return std::make_unique<CFormElement>(args);
    case KindInput:
        return std::make_unique<CInputElement>(args);
    case KindSelect:
        return std::make_unique<CSelectElement>(args);
    case KindTextArea:
        return std::make_unique<CTextAreaElement>(args);
    default:
        return nullptr;
    }
}

} // namespace marvik
