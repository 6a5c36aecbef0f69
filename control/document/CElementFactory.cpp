/*
 * Turns an element kind into an object of the class that serves it. A single switch holds the
 * whole mapping, and both Create overloads run through it with a different maker: one allocates on
 * the heap and hands ownership to the caller, the other builds inside a CElementPool that keeps
 * ownership. Since the class is chosen in one place, heap and pool elements of the same kind
 * cannot differ in class. A kind without a case comes back as null either way.
 */
#include "control/document/CElementFactory.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CBlockElement.h"
#include "control/document/CCaptionElement.h"
#include "control/document/CElementPool.h"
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

namespace {

// The class that serves each kind, made by make.template operator()<Class>(constructor arguments).
template <class Result, class Make>
Result makeForKind(const ElementArgs& args, int ownIndex, Make&& make)
{
    // Each case names its class as an explicit template argument, because the maker cannot deduce
    // it from the constructor arguments. The pointer returned then converts to Result, the base
    // class pointer of either form.
    switch (args.kind) {
    case KindText:
    case KindDefinitionList:
    case KindDefinitionTerm:
    case KindDefinitionData:
    case KindClearBreak:
        return make.template operator()<CTextElement>(args);
    case KindPageBreak:
    case KindCentredBlock:
    case KindBase:
    case KindOptionLabel:
    case KindRoot:
        // These kinds get the base class itself, so code that needs more than the kind must test
        // the class too.
        return make.template operator()<CHtmlElement>(args);
    case KindUnorderedList:
        return make.template operator()<CListElement>(args);
    case KindOrderedList:
        return make.template operator()<COrderedListElement>(args);
    case KindAlignedBlock:
        return make.template operator()<CBlockElement>(args);
    case KindFont:
        return make.template operator()<CFontElement>(args);
    case KindRule:
        return make.template operator()<CRuleElement>(args);
    case KindTable:
        // Table parts and FRAMESETs take ownIndex as a second argument: a KindTableRow with
        // ownIndex 7 becomes CTableRowElement(args, 7). The other cases drop the index.
        return make.template operator()<CTableElement>(args, ownIndex);
    case KindCaption:
        return make.template operator()<CCaptionElement>(args, ownIndex);
    case KindHeaderCell:
    case KindTableCell:
        return make.template operator()<CTableCellElement>(args, ownIndex);
    case KindTableRow:
        return make.template operator()<CTableRowElement>(args, ownIndex);
    case KindFrame:
        return make.template operator()<CFrameElement>(args);
    case KindFrameSet:
        return make.template operator()<CFrameSetElement>(args, ownIndex);
    case KindAnchor:
        return make.template operator()<CAnchorElement>(args);
    case KindImage:
    case KindBackgroundImage:
        return make.template operator()<CImageElement>(args);
    case KindMap:
        return make.template operator()<CMapElement>(args);
    case KindSound:
        return make.template operator()<CSoundElement>(args);
    case KindMeta:
        return make.template operator()<CMetaElement>(args);
    case KindIsIndex:
        return make.template operator()<CIsIndexElement>(args);
    case KindForm:
        return make.template operator()<CFormElement>(args);
    case KindInput:
        return make.template operator()<CInputElement>(args);
    case KindSelect:
        return make.template operator()<CSelectElement>(args);
    case KindTextArea:
        return make.template operator()<CTextAreaElement>(args);
    default:
        // A new kind needs its own case above, otherwise callers get null for it. The maker is not
        // called here, so nothing is allocated.
        return nullptr;
    }
}

} // namespace

std::unique_ptr<CHtmlElement> CElementFactory::Create(const ElementArgs& args, int ownIndex)
{
    // The arguments are passed on as lvalues, so args is not moved from and stays usable by the
    // caller. The result is destroyed through a base pointer, which relies on CHtmlElement having
    // a virtual destructor.
    return makeForKind<std::unique_ptr<CHtmlElement>>(args, ownIndex,
        []<class T>(auto&&... arguments) { return std::make_unique<T>(arguments...); });
}

CHtmlElement* CElementFactory::Create(const ElementArgs& args, int ownIndex, CElementPool& pool)
{
    // The pointer lasts until the pool is cleared or destroyed, and the caller must not delete it.
    // Make checks size and alignment at compile time, so a class added to the switch that is
    // larger than a pool block stops the build.
    return makeForKind<CHtmlElement*>(args, ownIndex,
        [&pool]<class T>(auto&&... arguments) { return pool.Make<T>(arguments...); });
}

} // namespace marvik
