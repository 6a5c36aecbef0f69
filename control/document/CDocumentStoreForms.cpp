// The form operations of the document store: finding forms and fields, checking radio buttons,
// resetting and submitting.
#include "control/document/CDocumentStore.h"

#include "control/document/CFormElement.h"
#include "control/document/CInputElement.h"
#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

#include <algorithm>

namespace marvik {

namespace {

// Kinds alone do not say the class: NewElement makes a plain element of any kind.
CFormElement* asForm(CHtmlElement* element)
{
    // The kind test comes before the cast, so most elements are turned away without a
    // dynamic_cast. A null element gives null, so callers can pass a slot unchecked.
    return element && element->kind == KindForm ? dynamic_cast<CFormElement*>(element) : nullptr;
}

CFormField* asField(CHtmlElement* element)
{
    return element && element->IsFormField() ? dynamic_cast<CFormField*>(element) : nullptr;
}

} // namespace

// Every form the window thread may see, in document order, without the one still being parsed.
std::vector<CFormElement*> CDocumentStore::formsLocked() const
{
    std::vector<CFormElement*> forms;
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        CFormElement* form = asForm(elements[i]);
        if (form && form != pending.form)
            forms.push_back(form);
    }
    return forms;
}

// Walks the form's own index range, cut to what exists in the store. With firstIndex 5, lastIndex
// 12 and a last stored index of 9, it reads 5 to 9. A form that has not closed still has lastIndex
// 0, so one starting at 5 yields no fields.
std::vector<CFormField*> CDocumentStore::fieldsOfLocked(const CFormElement& form) const
{
    std::vector<CFormField*> fields;
    const int last = std::min(static_cast<int>(form.lastIndex), lastIndexLocked());
    for (int i = std::max(static_cast<int>(form.firstIndex), 0); i <= last; ++i) {
        if (CFormField* field = asField(elements[i]))
            fields.push_back(field);
    }
    return fields;
}

// The first form in document order whose range holds the index decides the answer. If that is the
// form still being parsed, the search ends with null instead of trying later forms.
CFormElement* CDocumentStore::FindFormOfElement(int index) const
{
    Guard guard(*this);
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        CFormElement* form = asForm(elements[i]);
        if (form && form->ContainsIndex(index))
            return form == pending.form ? nullptr : form;
    }
    return nullptr;
}

int CDocumentStore::CountForms() const
{
    Guard guard(*this);
    return static_cast<int>(formsLocked().size());
}

// Numbers run from 0 over the same filtered list that CountForms counts, so a form still being
// parsed has no number. Any n outside that list gives null.
CFormElement* CDocumentStore::GetForm(int n) const
{
    Guard guard(*this);
    const std::vector<CFormElement*> forms = formsLocked();
    if (n < 0 || n >= static_cast<int>(forms.size()))
        return nullptr;
    return forms[n];
}

// Without a name the first submit button wins; with one, the first whose name matches exactly. An
// empty string that is passed counts as a name, unlike nullopt.
CInputElement* CDocumentStore::FindSubmitButton(
    const CFormElement& form, std::optional<std::string_view> name) const
{
    Guard guard(*this);
    for (CFormField* field : fieldsOfLocked(form)) {
        if (field->typeCode != IFormField::TypeSubmit)
            continue;
        if (!name || field->name == *name)
            return dynamic_cast<CInputElement*>(field);
    }
    return nullptr;
}

int CDocumentStore::FindFormFieldByWindow(int controlId) const
{
    // Fields without a window answer 0; no command comes from them.
    if (controlId == 0)
        return 0;
    Guard guard(*this);
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        const CFormField* field = asField(elements[i]);
        if (field && field->GetControlId() == controlId)
            return i;
    }
    return 0;
}

// Radios of the form that share the clicked field's name make up one group. Clicking the second of
// three sets them to false, true, false. Fields without a window are passed over.
void CDocumentStore::CheckRadio(const CFormElement& form, int index)
{
    Guard guard(*this);
    const CFormField* clicked = asField(GetAt(index));
    if (!clicked)
        return;
    for (CFormField* field : fieldsOfLocked(form)) {
        if (field->typeCode != IFormField::TypeRadio || field->name != clicked->name)
            continue;
        if (IFormFieldWindow* window = field->GetWindow())
            window->SetChecked(field == clicked);
    }
}

void CDocumentStore::ResetForm(const CFormElement& form)
{
    Guard guard(*this);
    for (CFormField* field : fieldsOfLocked(form))
        field->Reset();
}

// Needs the store's guard held by the caller, as both callers do. Fields giving "a=1" and "b=2"
// with no submitter build "?a=1&b=2&", which is trimmed to "?a=1&b=2". Fields with an empty submit
// value add nothing, not even a separator.
std::string CDocumentStore::buildQuery(
    const CFormElement& form, const CInputElement* submitter, int clickX, int clickY) const
{
    std::string query = "?";
    for (const CFormField* field : fieldsOfLocked(form)) {
        const std::string pair = field->GetSubmitValue();
        if (!pair.empty())
            query += pair + "&";
    }
    // An image input sends its click position even when it has no name; other submitters are sent
    // only if named.
    if (submitter && submitter->IsImageInput())
        query += FormatImagePair(submitter->name, clickX, clickY);
    else if (submitter && !submitter->name.empty())
        query += FormatFormPair(submitter->name, submitter->GetButtonCaption());
    // The leading "?" keeps back() valid when no field contributed.
    if (query.back() == '&')
        query.pop_back();
    return query;
}

// The url receives CUrl's method constant, while the caller gets the form's own method value. Any
// method other than MethodPost is sent as MethodGetNoCache.
int CDocumentStore::SubmitForm(CUrl& url, const CFormElement& form, const CInputElement* submitter,
    int clickX, int clickY) const
{
    Guard guard(*this);
    const std::string query = buildQuery(form, submitter, clickX, clickY);
    const int method
        = form.method == CFormElement::MethodPost ? CUrl::MethodPost : CUrl::MethodGetNoCache;
    url.SetRequestData(form.action, query, method);
    return form.method;
}

std::string CDocumentStore::GetFormQuery(int n, std::string_view submitName) const
{
    // GetForm and FindSubmitButton take the guard again while it is held here, so Guard must allow
    // nesting on one thread.
    Guard guard(*this);
    const CFormElement* form = GetForm(n);
    if (!form)
        return {};
    const CInputElement* submitter = nullptr;
    if (!submitName.empty()) {
        submitter = FindSubmitButton(*form, submitName);
        if (!submitter)
            return {};
    }
    // Cuts the "?" that buildQuery puts first, so a form with nothing to send gives an empty
    // string, the same answer as an unknown form or button.
    return buildQuery(*form, submitter, 0, 0).substr(1);
}

int CDocumentStore::SubmitIsIndex(std::string& text) const
{
    Guard guard(*this);
    text.clear();
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        const CFormField* field = asField(elements[i]);
        if (!field || field->kind != KindIsIndex)
            continue;
        if (const IFormFieldWindow* window = field->GetWindow())
            text = window->GetText();
        // Only "+" and blanks are encoded here; the rest goes out as it was typed.
        ReplaceAllInString(text, "+", "%2b");
        ReplaceAllInString(text, "  ", " ");
        // This must come after "+" has been encoded, or a typed plus would look like a blank: "a+b
        // c" becomes "a%2bb c" and then "a%2bb+c".
        ReplaceChar(text, ' ', '+');
        // Only the first such field counts, even if it has no window and so leaves the text empty.
        break;
    }
    return static_cast<int>(text.size());
}

} // namespace marvik
