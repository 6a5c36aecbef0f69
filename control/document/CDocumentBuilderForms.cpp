// The builder's form operations: FORM, the fields, their options and the end of pending fields.
#include "control/document/CDocumentBuilder.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CElementFactory.h"
#include "control/document/CFormElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/url/StringHelpers.h"

#include <utility>

namespace marvik {

namespace {

using Guard = CDocumentStore::Guard;

} // namespace

// The window thread counts and submits forms meanwhile: it reads the pending FORM to leave out the
// one still being parsed, and the range of the others, so both are written under the lock.
CFormElement* CDocumentBuilder::OpenForm()
{
    CHtmlElement*& slot = store.Pending().form;
    if (slot)
        return static_cast<CFormElement*>(slot);
    CHtmlElement* element = create(templateFont(), KindForm, BreakParagraph);
    auto* form = static_cast<CFormElement*>(element);
    Guard guard(store);
    form->firstIndex = store.addPooled(element);
    slot = form;
    return form;
}

void CDocumentBuilder::CloseForm()
{
    Guard guard(store);
    CHtmlElement*& slot = store.Pending().form;
    if (!slot)
        return;
    static_cast<CFormElement*>(slot)->lastIndex = store.GetCount() - 1;
    slot = nullptr;
}

CInputElement* CDocumentBuilder::OpenInput()
{
    // The slot owns it until its take; a parse that ends first drops it with the slot.
    std::unique_ptr<CHtmlElement>& slot = store.Pending().input;
    if (!slot) {
        slot = CElementFactory::Create(elementArgs(templateFont(), KindInput, BreakNone));
        slot->CopyStyle(store.OpenTop()->style);
    }
    return static_cast<CInputElement*>(slot.get());
}

CInputElement* CDocumentBuilder::TakeInput()
{
    std::unique_ptr<CHtmlElement> element = std::move(store.Pending().input);
    if (!element)
        return nullptr;
    auto* input = static_cast<CInputElement*>(element.get());
    store.AddElement(std::move(element));
    if (input->IsImageInput())
        store.SetHasObjects(true);
    return input;
}

CIsIndexElement* CDocumentBuilder::OpenIsIndex()
{
    return static_cast<CIsIndexElement*>(openSlot(store.Pending().isIndex, KindIsIndex));
}

CHtmlElement* CDocumentBuilder::DetachPendingObject()
{
    return std::exchange(store.Pending().isIndex, nullptr);
}

CSelectElement* CDocumentBuilder::OpenSelect()
{
    return static_cast<CSelectElement*>(openFrozen(store.Pending().select, KindSelect));
}

CSelectElement* CDocumentBuilder::TakeSelect()
{
    return static_cast<CSelectElement*>(takeFrozen(store.Pending().select));
}

// An option's label is known only when the next option (or the SELECT's end) begins; until then
// the label list is one short. The SELECT is frozen, so no reader sees the lists meanwhile.
void CDocumentBuilder::AddOption(CSelectElement& select, bool newOption)
{
    if (select.optionLabels.size() < select.optionValues.size()) {
        std::string label;
        if (select.optionLabelIndex > 0)
            label
                = StripWhitespace(TrimString(store.GetElementText(select.optionLabelIndex)), true);
        select.optionLabels.push_back(std::move(label));
    }
    select.optionLabelIndex = 0;
    if (!newOption)
        return;
    if (select.optionValues.empty()) {
        // Lists mostly hold a few options: room for them at once, not a new array per option.
        constexpr std::size_t FewOptions = 8;
        select.optionValues.reserve(FewOptions);
        select.optionLabels.reserve(FewOptions);
        select.selectedFlags.reserve(FewOptions);
        select.hasValueFlags.reserve(FewOptions);
    }
    select.optionValues.emplace_back();
    select.selectedFlags.push_back(0);
    select.hasValueFlags.push_back(0);
}

CTextAreaElement* CDocumentBuilder::OpenTextArea()
{
    return static_cast<CTextAreaElement*>(openFrozen(store.Pending().textArea, KindTextArea));
}

CTextAreaElement* CDocumentBuilder::TakeTextArea()
{
    return static_cast<CTextAreaElement*>(takeFrozen(store.Pending().textArea));
}

CHtmlElement* CDocumentBuilder::FlushPending()
{
    if (CHtmlElement* select = store.Pending().select) {
        AddOption(*static_cast<CSelectElement*>(select), false);
        TakeSelect();
    }
    TakeTextArea();
    TakeInput();
    return store.Pending().isIndex;
}

} // namespace marvik
