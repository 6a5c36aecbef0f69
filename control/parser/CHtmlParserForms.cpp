// The grammar actions on forms, their fields and ISINDEX, in the builder-call pattern of
// CHtmlParserActions.cpp.
//
//   production                   calls
//   FORM attributes 382-387      OpenForm
//   FORM 84                      OpenForm, AddBreak(2)
//   /FORM 85                     FlushPending, CloseForm, AddBreak(0)
//   INPUT attributes 457-469,178 OpenInput
//   INPUT 168                    OpenInput, TakeInput, AddBreak(0)
//   ISINDEX PROMPT 471           OpenIsIndex
//   ISINDEX 179                  OpenIsIndex, DetachPendingObject, AddBreak(0)
//   SELECT attributes 493-495,228 OpenSelect
//   SELECT 222                   OpenSelect (the take is /SELECT's)
//   OPTION attributes 207, 481   kept until the OPTION's tag
//   OPTION 204                   AddOption(new), NewElement(template, 39, 0) with hidden text
//   /SELECT 223                  AddOption(no new), TakeSelect, AddBreak(0)
//   TEXTAREA attributes 525-531  OpenTextArea
//   TEXTAREA 272                 OpenTextArea, with hidden text
//   /TEXTAREA 273                the collected text, TakeTextArea, AddBreak(0)
//
// /FORM closes its form: without CloseForm a form would stay the one being parsed, which is never
// counted or submitted. VALUE= without a value (482) is an explicitly empty VALUE, which an option
// sends as it is instead of its label.
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFormElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "control/url/StringHelpers.h"

#include <utility>

namespace marvik {

bool CHtmlParser::actOnForm(int production)
{
    switch (production) {
    case ProdFormActionText:
        builder->OpenForm()->action = AttrText(true);
        return true;
    case ProdFormTargetText:
        builder->OpenForm()->target = AttrText(true);
        return true;
    case ProdFormMethodGet:
    case ProdFormMethodPost:
        builder->OpenForm()->method
            = production == ProdFormMethodPost ? CFormElement::MethodPost : CFormElement::MethodGet;
        return true;
    case ProdForm:
        builder->OpenForm();
        document->AddBreak(BreakParagraph);
        return true;
    case ProdEndForm:
        builder->FlushPending();
        builder->CloseForm();
        document->AddBreak(BreakNone);
        return true;

    case ProdInputTypeText:
        builder->OpenInput()->typeCode = LookupInputType(AttrText(false));
        return true;
    case ProdInputNameText:
        builder->OpenInput()->name = AttrText(false);
        return true;
    case ProdInputValueText:
        builder->OpenInput()->value = AttrText(true);
        return true;
    case ProdInputSrcText:
        builder->OpenInput()->src = AttrText(true);
        return true;
    case ProdInputSizeNumber:
        builder->OpenInput()->size = AttrNumberAtLeast(0);
        return true;
    case ProdInputMaxlengthNumber:
        builder->OpenInput()->maxLength = AttrNumberAtLeast(0);
        return true;
    case ProdInputAlignText:
        if (const std::optional<int> value = LookupImageAlign(AttrText(false)))
            builder->OpenInput()->imageAlignment = *value;
        return true;
    case ProdInputChecked:
        builder->OpenInput()->checked = 1;
        return true;
    case ProdInput:
        builder->OpenInput();
        builder->TakeInput();
        document->AddBreak(BreakNone);
        return true;

    case ProdIsindexPromptText:
        builder->OpenIsIndex()->prompt = AttrText(true);
        return true;
    case ProdIsindex:
        builder->OpenIsIndex();
        builder->DetachPendingObject();
        hasIndex = true;
        document->AddBreak(BreakNone);
        return true;

    case ProdSelectNameText:
        builder->OpenSelect()->name = AttrText(true);
        return true;
    case ProdSelectSizeNumber:
        builder->OpenSelect()->size = AttrNumberAtLeast(0);
        return true;
    case ProdSelectMultiple:
        builder->OpenSelect()->multiple = 1;
        return true;
    case ProdSelect:
        builder->OpenSelect();
        return true;
    case ProdOptionSelected:
        optionSelected = true;
        return true;
    case ProdOptionValueText:
        optionValue = AttrText(true);
        return true;
    case ProdOptionValueNone:
        optionValue = std::string();
        return true;
    case ProdOption:
        startOption();
        return true;
    case ProdEndSelect:
        endSelect();
        return true;

    case ProdTextareaNameText:
        builder->OpenTextArea()->name = AttrText(false);
        return true;
    case ProdTextareaRowsNumber:
        builder->OpenTextArea()->rows = AttrNumberAtLeast(0);
        return true;
    case ProdTextareaColsNumber:
        builder->OpenTextArea()->cols = AttrNumberAtLeast(0);
        return true;
    case ProdTextareaWrapText:
        builder->OpenTextArea()->wrap = EqualsNoCase(AttrText(false), "off") ? 0 : 1;
        return true;
    case ProdTextarea:
        // The content up to the end tag is the default text, collected in the side store from
        // where the side text stood when the text area was made: one still open from an earlier
        // tag keeps its place, so that offsets never decrease along the elements.
        builder->OpenTextArea()->style |= StyleHiddenText;
        return true;
    case ProdEndTextarea:
        endTextArea();
        return true;

    default:
        return false;
    }
}

CSelectElement* CHtmlParser::pendingSelect() const
{
    return dynamic_cast<CSelectElement*>(document->Pending().select);
}

// Ends the option before and starts this one with the attributes its tag held; its label is the
// text up to the next option, kept in the side store. Outside a SELECT an OPTION does nothing.
void CHtmlParser::startOption()
{
    const bool selected = std::exchange(optionSelected, false);
    std::optional<std::string> value = std::exchange(optionValue, std::nullopt);
    CSelectElement* select = pendingSelect();
    if (!select)
        return;
    builder->AddOption(*select, true);
    if (selected)
        select->selectedFlags.back() = 1;
    if (value) {
        select->optionValues.back() = std::move(*value);
        select->hasValueFlags.back() = 1;
    }
    const int label
        = document->NewElement(document->GetTemplate()->fontClass, KindOptionLabel, BreakNone);
    document->GetAt(label)->style |= StyleHiddenText;
    select->optionLabelIndex = label;
}

void CHtmlParser::endSelect()
{
    CSelectElement* select = pendingSelect();
    if (!select)
        return;
    builder->AddOption(*select, false);
    builder->TakeSelect();
    document->AddBreak(BreakNone);
}

void CHtmlParser::endTextArea()
{
    CHtmlElement* pending = document->Pending().textArea;
    auto* area = dynamic_cast<CTextAreaElement*>(pending);
    if (!area)
        return;
    area->defaultText = document->GetElementText(document->GetCount() - 1);
    builder->TakeTextArea();
    document->AddBreak(BreakNone);
}

} // namespace marvik
