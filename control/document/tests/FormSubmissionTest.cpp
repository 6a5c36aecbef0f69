// The store's form operations over fields built directly into a store, with recording windows in
// the states a user left them in.
#include "control/document/CDocumentStore.h"
#include "control/document/CFormElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/tests/RecordingDoubles.h"
#include "control/url/CUrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace marvik;
using namespace marvik::testing;

namespace {

// One option as the tests write it down. An empty value means two things, told apart by hasValue:
// with true the option sends an empty value, with false it sends its label.
struct Option {
    const char* value;
    bool hasValue;
    const char* label;
    bool flagged = false;
};

// A page of forms, built as the builder will build them.
class FormPage {
public:
    FormPage()
        : factory(log)
    {
    }

    // The store is a flat list: a form does not contain its fields but records the range of
    // indexes they lie in. The range starts at the form's own index, which is known only after it
    // has been added.
    CFormElement& openForm(
        int method = CFormElement::MethodGet, std::string action = "http://h/cgi")
    {
        auto form = std::make_unique<CFormElement>(ElementArgs { FontNormal, KindForm });
        form->method = method;
        form->action = std::move(action);
        CFormElement& added = add(std::move(form));
        added.firstIndex = store.GetCount() - 1;
        return added;
    }
    // The last index is inclusive, so this has to be called after the form's last field is added
    // and before anything that follows the form.
    void closeForm(CFormElement& form) { form.lastIndex = store.GetCount() - 1; }

    CInputElement& input(int type, std::string name, std::string value = "", int checked = 0)
    {
        auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
        field->typeCode = type;
        field->name = std::move(name);
        field->value = std::move(value);
        field->checked = checked;
        return add(std::move(field));
    }
    CSelectElement& select(
        std::string name, std::initializer_list<Option> options, int size = 1, int multiple = 0)
    {
        auto field = std::make_unique<CSelectElement>(ElementArgs { FontNormal, KindSelect });
        field->name = std::move(name);
        field->size = size;
        field->multiple = multiple;
        // The vectors are parallel, so each option adds one entry to all four of them.
        for (const Option& o : options) {
            field->optionValues.push_back(o.value);
            field->hasValueFlags.push_back(o.hasValue);
            field->optionLabels.push_back(o.label);
            field->selectedFlags.push_back(o.flagged);
        }
        return add(std::move(field));
    }
    CTextAreaElement& textArea(std::string name, std::string defaultText)
    {
        auto field = std::make_unique<CTextAreaElement>(ElementArgs { FontNormal, KindTextArea });
        field->name = std::move(name);
        field->defaultText = std::move(defaultText);
        return add(std::move(field));
    }
    // The search line gets no name, so tests reach its window with window("").
    CIsIndexElement& isIndex()
    {
        return add(std::make_unique<CIsIndexElement>(ElementArgs { FontNormal, KindIsIndex }));
    }
    void text() { store.NewElement(FontNormal, KindText, BreakNone); }

    // What the layout does when it places the fields: a window for each field that shows one,
    // with the document's defaults in it.
    void giveWindows()
    {
        for (int i = 0; i < store.GetCount(); ++i) {
            // The store also holds text and form elements; for those the cast gives null and they
            // are passed over.
            auto* field = dynamic_cast<CFormField*>(store.GetAt(i));
            // Fields that already have a window, or show none, are left alone. The control id is
            // 100 plus the element's index, so a field at index 2 gets 102, and later tests and
            // log texts such as "w102" can be read back to the element.
            if (field && field->NeedsWindow())
                field->CreateWindow(factory, nullptr, nullptr, 100 + i);
        }
    }
    // The window of the n-th field (from 0) with that NAME.
    RecordingFieldWindow& window(const std::string& name, int n = 0)
    {
        for (int i = 0; i < store.GetCount(); ++i) {
            auto* field = dynamic_cast<CFormField*>(store.GetAt(i));
            // The order of the conditions matters: n is counted down only for a field whose name
            // matches. A matching field without a window uses up its turn too; n then falls below
            // 0, no later field can match, and the search ends in the exception. The tests would
            // rather stop there than change the wrong field's window.
            if (field && field->name == name && n-- == 0 && field->GetWindow())
                return *static_cast<RecordingFieldWindow*>(field->GetWindow());
        }
        throw std::logic_error("no window for " + name);
    }

    // The order of these members is needed: the factory is built from the log, and members are
    // destroyed in reverse, so the store goes first and its fields can still write their
    // DestroyLater calls.
    Log log;
    RecordingFieldWindowFactory factory;
    CDocumentStore store;

private:
    // The reference is taken before the pointer is moved. Moving the pointer leaves the element
    // where it is on the heap, so the reference is good for as long as the store keeps the
    // element.
    template <class T> T& add(std::unique_ptr<T> element)
    {
        T& added = *element;
        store.AddElement(std::move(element));
        return added;
    }
};

using Build = std::function<void(FormPage&)>;

// A page with some text, then one form holding what build adds.
void buildOneForm(FormPage& page, const Build& build)
{
    // The text in front puts the form at element index 1, so the form index 0 used by the callers
    // cannot be mistaken for an element index.
    page.text();
    CFormElement& form = page.openForm();
    build(page);
    page.closeForm(form);
    page.text();
}

} // namespace

TEST(GetFormQuery, SendsWhatEachFieldHolds)
{
    struct Case {
        const char* what;
        Build build;
        // May be null, when the case has nothing for the user to change; the loop tests it before
        // the call.
        Build edit; // the user's changes in the windows
        // An empty name here means that no submit button is named, and the query holds just the
        // fields. Any other name has to belong to a submit button of the form.
        const char* submitName;
        const char* withWindows;
        const char* withoutWindows; // before the layout gave the fields their windows
    };
    // Pairs follow the order of the elements and are joined with "&". The submit button's pair is
    // put at the end even where the button comes first in the form: "go" before "t" still gives
    // "t=x&go=Submit". If the form has no submit button of the given name, the whole query is
    // empty, fields included, which is why "stop", "Go" and the reset button's "r" lose "t=x".
    // Fields with nothing to send leave no empty pair or stray "&" behind.
    const Case cases[] = {
        { "ticked boxes without VALUE send On, unticked ones nothing",
            [](FormPage& p) {
                p.input(IFormField::TypeCheckBox, "1");
                p.input(IFormField::TypeCheckBox, "2");
                p.input(IFormField::TypeCheckBox, "3");
            },
            [](FormPage& p) {
                p.window("1").SetChecked(true);
                p.window("3").SetChecked(true);
            },
            "", "1=On&3=On", "" },
        { "CHECKED boxes, one unticked by the user",
            [](FormPage& p) {
                p.input(IFormField::TypeCheckBox, "c", "yes", 1);
                p.input(IFormField::TypeCheckBox, "d", "", 1);
            },
            [](FormPage& p) { p.window("d").SetChecked(false); }, "", "c=yes", "c=yes&d=On" },
        { "typed text is encoded", [](FormPage& p) { p.input(IFormField::TypeText, "ANSWER"); },
            [](FormPage& p) { p.window("ANSWER").SetText("a b&c"); }, "", "ANSWER=a+b%26c",
            "ANSWER=" },
        { "a default text is encoded",
            [](FormPage& p) { p.input(IFormField::TypeText, "q", "50% off & more"); }, nullptr, "",
            "q=50%25+off+%26+more", "q=50%25+off+%26+more" },
        { "a password line", [](FormPage& p) { p.input(IFormField::TypePassword, "pw"); },
            [](FormPage& p) { p.window("pw").SetText("s3cr3t"); }, "", "pw=s3cr3t", "pw=" },
        { "hidden fields send their VALUE, also without a NAME",
            [](FormPage& p) {
                p.input(IFormField::TypeHidden, "sid", "7 8");
                p.input(IFormField::TypeHidden, "", "x=y");
            },
            nullptr, "", "sid=7+8&x%3Dy", "sid=7+8&x%3Dy" },
        { "a field without NAME sends its value alone",
            [](FormPage& p) { p.input(IFormField::TypeText, "", "v"); }, nullptr, "", "v", "v" },
        { "radio buttons send the checked one",
            [](FormPage& p) {
                p.input(IFormField::TypeRadio, "r", "a");
                p.input(IFormField::TypeRadio, "r", "b", 1);
            },
            [](FormPage& p) {
                p.window("r", 0).SetChecked(true);
                p.window("r", 1).SetChecked(false);
            },
            "", "r=a", "r=b" },
        { "buttons send nothing of their own",
            [](FormPage& p) {
                p.input(IFormField::TypeSubmit, "go", "Go");
                p.input(IFormField::TypeReset, "r");
                p.input(IFormField::TypeButton, "b", "B");
                p.input(IFormField::TypeImageButton, "map");
                p.input(IFormField::TypeText, "t", "x");
            },
            nullptr, "", "t=x", "t=x" },
        { "no button at all", [](FormPage& p) { p.input(IFormField::TypeText, "t", "x"); }, nullptr,
            "", "t=x", "t=x" },
        { "a named submit button sends its default caption",
            [](FormPage& p) {
                p.input(IFormField::TypeSubmit, "go");
                p.input(IFormField::TypeText, "t", "x");
            },
            nullptr, "go", "t=x&go=Submit", "t=x&go=Submit" },
        { "a named submit button sends its VALUE",
            [](FormPage& p) {
                p.input(IFormField::TypeText, "t", "x");
                p.input(IFormField::TypeSubmit, "go", "Send it");
            },
            nullptr, "go", "t=x&go=Send+it", "t=x&go=Send+it" },
        { "a name that no submit button has",
            [](FormPage& p) {
                p.input(IFormField::TypeText, "t", "x");
                p.input(IFormField::TypeSubmit, "go");
            },
            nullptr, "stop", "", "" },
        { "submit names compare case-sensitively",
            [](FormPage& p) {
                p.input(IFormField::TypeText, "t", "x");
                p.input(IFormField::TypeSubmit, "go");
            },
            nullptr, "Go", "", "" },
        { "a reset button is no submit button",
            [](FormPage& p) {
                p.input(IFormField::TypeText, "t", "x");
                p.input(IFormField::TypeReset, "r");
            },
            nullptr, "r", "", "" },
        { "a drop-down list sends its chosen option",
            [](FormPage& p) {
                p.select("s", { { "1", true, "One" }, { "", false, "Two words" } });
            },
            [](FormPage& p) { p.window("s").SetCurrentSelection(1); }, "", "s=Two+words", "s=1" },
        { "an option with an explicitly empty VALUE",
            [](FormPage& p) {
                p.select("s", { { "1", true, "One" }, { "", true, "Empty", true } });
            },
            nullptr, "", "s=", "s=" },
        { "a list box sends every selected option",
            [](FormPage& p) {
                p.select("m",
                    { { "a", true, "A", true }, { "b", true, "B" }, { "c", true, "C", true } }, 1,
                    1);
            },
            [](FormPage& p) { p.window("m").SetItemSelected(1, true); }, "", "m=a&m=b&m=c",
            "m=a&m=c" },
        { "a single-selection list box sends its first flagged option",
            [](FormPage& p) {
                p.select("l",
                    { { "a", true, "A" }, { "b", true, "B", true }, { "c", true, "C", true } }, 3);
            },
            nullptr, "", "l=b", "l=b" },
        { "a text area sends its text with CR LF", [](FormPage& p) { p.textArea("t", "a\nb"); },
            nullptr, "", "t=a%0D%0Ab", "t=a%0D%0Ab" },
        { "nothing to send",
            [](FormPage& p) {
                p.input(IFormField::TypeCheckBox, "n");
                p.input(IFormField::TypeSubmit, "");
            },
            nullptr, "", "", "" },
        { "a search line sends nothing with a form",
            [](FormPage& p) {
                p.isIndex();
                p.input(IFormField::TypeText, "t", "x");
            },
            [](FormPage& p) { p.window("").SetText("typed"); }, "", "t=x", "t=x" },
        { "an answer page: ticked boxes and a typed answer",
            [](FormPage& p) {
                p.input(IFormField::TypeCheckBox, "1");
                p.input(IFormField::TypeCheckBox, "2");
                p.input(IFormField::TypeCheckBox, "3");
                p.input(IFormField::TypeText, "ANSWER");
            },
            [](FormPage& p) {
                p.window("1").SetChecked(true);
                p.window("3").SetChecked(true);
                p.window("ANSWER").SetText("a b&c");
            },
            "", "1=On&3=On&ANSWER=a+b%26c", "ANSWER=" },
    };
    for (const Case& c : cases) {
        FormPage page;
        buildOneForm(page, c.build);
        // The first query is made before any window exists and so reads the document's defaults,
        // the second one reads the windows. Both use the same page, which shows that asking does
        // not change the fields.
        EXPECT_EQ(page.store.GetFormQuery(0, c.submitName), c.withoutWindows) << c.what;
        page.giveWindows();
        // The edits need the windows, so they can only come after giveWindows.
        if (c.edit)
            c.edit(page);
        EXPECT_EQ(page.store.GetFormQuery(0, c.submitName), c.withWindows) << c.what;
    }
}

// Forms are counted from 0 in document order, whatever other elements lie between them, and a
// query takes only the fields in its own form's range. An index past the end, a negative one and
// an empty store give null or an empty string.
TEST(GetFormQuery, FindsTheFormByItsIndex)
{
    FormPage page;
    CFormElement& first = page.openForm();
    page.input(IFormField::TypeHidden, "a", "1");
    page.closeForm(first);
    page.text();
    CFormElement& second = page.openForm();
    page.input(IFormField::TypeHidden, "b", "2");
    page.closeForm(second);

    EXPECT_EQ(page.store.CountForms(), 2);
    EXPECT_EQ(page.store.GetForm(0), &first);
    EXPECT_EQ(page.store.GetForm(1), &second);
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "a=1");
    EXPECT_EQ(page.store.GetFormQuery(1, ""), "b=2");
    for (int beyond : { 2, -1 }) {
        EXPECT_EQ(page.store.GetForm(beyond), nullptr) << beyond;
        EXPECT_EQ(page.store.GetFormQuery(beyond, ""), "") << beyond;
    }
    EXPECT_EQ(FormPage().store.GetFormQuery(0, ""), "");
}

TEST(FindSubmitButton, ByNameOrTheFirst)
{
    FormPage page;
    CFormElement& form = page.openForm();
    page.input(IFormField::TypeReset, "");
    CInputElement& go = page.input(IFormField::TypeSubmit, "go");
    CInputElement& unnamed = page.input(IFormField::TypeSubmit, "");
    CInputElement& upper = page.input(IFormField::TypeSubmit, "Go");
    page.closeForm(form);
    CFormElement& other = page.openForm();
    page.input(IFormField::TypeSubmit, "other");
    page.closeForm(other);

    struct Case {
        // No name and an empty name are different questions: without a value the first submit
        // button is wanted, while an empty string looks for the button that has no name.
        std::optional<std::string_view> name;
        CInputElement* found;
    };
    // The reset button comes first in the form and is passed over, so the search without a name
    // finds "go". "Go" and "go" are two buttons and "GO" is none, as the case of the letters
    // counts.
    const Case cases[] = {
        { std::nullopt, &go }, { "go", &go }, { "Go", &upper }, { "", &unnamed }, { "GO", nullptr },
        { "other", nullptr }, // a button of the next form
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.store.FindSubmitButton(form, c.name), c.found) << c.name.value_or("(none)");
    // Without an unnamed button an empty name finds nothing.
    EXPECT_EQ(page.store.FindSubmitButton(other, ""), nullptr);
}

// The query is stored with its leading "?" for both methods. With GET it is also appended to the
// action in the URL's text. With POST the text stays the bare action and the query is left in its
// own member. The unticked box adds nothing.
TEST(SubmitForm, PutsTheQueryIntoTheUrlByMethod)
{
    // The values are used as indexes into the submitters array in the loop, so both have to keep
    // the same order.
    enum Submitter { None, NamedImage, UnnamedImage, UnnamedSubmit, NamedSubmit };
    struct Case {
        int method;
        Submitter submitter;
        bool fields;
        const char* urlText;
        const char* query;
        int urlMethod;
    };
    // An image button adds the point of the click, 3 and 7, after the fields: "map.x=3&map.y=7"
    // with a name, "x=3&y=7" without. A named submit button adds its pair, an unnamed one nothing.
    // With no fields to send the button's pair follows the "?" directly, without an "&" before it.
    const Case cases[] = {
        { CFormElement::MethodGet, None, true, "http://h/cgi?a=1", "?a=1", CUrl::MethodGetNoCache },
        { CFormElement::MethodPost, None, true, "http://h/cgi", "?a=1", CUrl::MethodPost },
        { CFormElement::MethodGet, NamedImage, true, "http://h/cgi?a=1&map.x=3&map.y=7",
            "?a=1&map.x=3&map.y=7", CUrl::MethodGetNoCache },
        { CFormElement::MethodGet, UnnamedImage, true, "http://h/cgi?a=1&x=3&y=7", "?a=1&x=3&y=7",
            CUrl::MethodGetNoCache },
        { CFormElement::MethodPost, UnnamedSubmit, true, "http://h/cgi", "?a=1", CUrl::MethodPost },
        { CFormElement::MethodPost, NamedSubmit, true, "http://h/cgi", "?a=1&go=Go",
            CUrl::MethodPost },
        { CFormElement::MethodGet, NamedSubmit, false, "http://h/cgi?go=Go", "?go=Go",
            CUrl::MethodGetNoCache },
        // Nothing to send and no submitter: the query is "?" alone.
        { CFormElement::MethodGet, None, false, "http://h/cgi?", "?", CUrl::MethodGetNoCache },
    };
    for (const Case& c : cases) {
        FormPage page;
        CFormElement& form = page.openForm(c.method);
        if (c.fields) {
            page.input(IFormField::TypeHidden, "a", "1");
            page.input(IFormField::TypeCheckBox, "unticked");
        }
        CInputElement& namedImage = page.input(IFormField::TypeImageButton, "map");
        CInputElement& unnamedImage = page.input(IFormField::TypeImageButton, "");
        CInputElement& unnamedSubmit = page.input(IFormField::TypeSubmit, "");
        CInputElement& namedSubmit = page.input(IFormField::TypeSubmit, "go", "Go");
        page.closeForm(form);
        const CInputElement* submitters[]
            = { nullptr, &namedImage, &unnamedImage, &unnamedSubmit, &namedSubmit };

        // Starts with another host, path and query, so that anything left over from the old
        // address would show up in the comparisons.
        CUrl url("http://elsewhere/old?q");
        // The form's method is returned, while the URL gets a method value of its own. The point
        // is passed for each submitter, but only the image buttons send it.
        EXPECT_EQ(page.store.SubmitForm(url, form, submitters[c.submitter], 3, 7), c.method);
        EXPECT_EQ(url.text, c.urlText) << c.urlText;
        EXPECT_EQ(url.query, c.query) << c.urlText;
        EXPECT_EQ(url.method, c.urlMethod) << c.urlText;
        EXPECT_EQ(url.host, "h") << c.urlText;
    }
}

TEST(FindFormOfElement, AcrossTwoFormsAndThePendingOne)
{
    FormPage page;
    page.text(); // 0
    CFormElement& first = page.openForm(); // 1
    page.input(IFormField::TypeText, "a"); // 2
    page.input(IFormField::TypeHidden, "h"); // 3
    page.closeForm(first);
    page.text(); // 4
    CFormElement& second = page.openForm(); // 5
    page.input(IFormField::TypeCheckBox, "b"); // 6
    page.closeForm(second);
    page.text(); // 7
    CFormElement& open = page.openForm(); // 8, still being parsed
    page.input(IFormField::TypeText, "c"); // 9
    // The range already covers the field at index 9, so what keeps that form out of the answers
    // below is the pending entry and not a missing range.
    open.lastIndex = 9; // as far as it has been read
    // Marks the form as still being read. As long as it stands here, the form is not counted,
    // cannot be fetched by its index and is not found from its fields.
    page.store.Pending().form = &open;
    page.giveWindows();

    struct Case {
        int index;
        CFormElement* form;
    };
    // A form's own index belongs to it, as does that of the hidden field; the text between forms
    // belongs to none. Index 10 is past the last element and must give null too.
    const Case cases[] = {
        { 0, nullptr },
        { 1, &first },
        { 2, &first },
        { 3, &first },
        { 4, nullptr },
        { 5, &second },
        { 6, &second },
        { 7, nullptr },
        { 9, nullptr }, // in the form still being parsed
        { 10, nullptr },
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.store.FindFormOfElement(c.index), c.form) << c.index;

    EXPECT_EQ(page.store.CountForms(), 2);
    EXPECT_EQ(page.store.GetForm(2), nullptr);
    // Clearing the entry is all it takes: the count goes from 2 to 3 and the field at index 9
    // finds its form, with no change to the form itself.
    page.store.Pending().form = nullptr; // the parse closed it
    EXPECT_EQ(page.store.CountForms(), 3);
    EXPECT_EQ(page.store.FindFormOfElement(9), &open);

    // giveWindows numbers the windows 100 + index; the hidden field has none.
    EXPECT_EQ(page.store.FindFormFieldByWindow(102), 2);
    EXPECT_EQ(page.store.FindFormFieldByWindow(106), 6);
    EXPECT_EQ(page.store.FindFormFieldByWindow(109), 9);
    EXPECT_EQ(page.store.FindFormFieldByWindow(103), 0);
    EXPECT_EQ(page.store.FindFormFieldByWindow(0), 0);
}

TEST(FindFormOfElement, ReadersSeeNoFormBeyondTheFreeze)
{
    FormPage page;
    page.text();
    // From here on readers see only the elements before index 1. Building goes on behind that
    // limit, so a form that is already complete stays out of the count and of the searches until
    // Unfreeze.
    page.store.Freeze(1); // a table being built from index 1 on
    CFormElement& form = page.openForm();
    page.input(IFormField::TypeHidden, "h", "1");
    page.closeForm(form);
    EXPECT_EQ(page.store.CountForms(), 0);
    EXPECT_EQ(page.store.FindFormOfElement(2), nullptr);
    page.store.Unfreeze();
    EXPECT_EQ(page.store.CountForms(), 1);
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "h=1");
}

// A group is the radio buttons of one name within one form. Checking one has to leave alone the
// other group, the check box that shares the name, and the group of the same name in the second
// form.
TEST(CheckRadio, ChecksOneButtonOfItsGroupInItsForm)
{
    FormPage page;
    CFormElement& form = page.openForm();
    page.input(IFormField::TypeRadio, "g1", "a", 1); // 1
    page.input(IFormField::TypeRadio, "g1", "b"); // 2
    page.input(IFormField::TypeRadio, "g2", "x", 1); // 3
    page.input(IFormField::TypeRadio, "g1", "c"); // 4
    page.input(IFormField::TypeRadio, "g2", "y"); // 5
    page.input(IFormField::TypeCheckBox, "g1", "", 1); // 6: same name, not a radio button
    page.closeForm(form);
    CFormElement& other = page.openForm();
    page.input(IFormField::TypeRadio, "g1", "z", 1); // 8
    page.closeForm(other);
    page.giveWindows();

    // One digit for each listed index, 1 for checked, in the order 1, 2, 3, 4, 5, 6, 8. Index 7 is
    // the second form itself and has no window. The cast relies on the listed elements all being
    // fields that giveWindows has given a window.
    auto states = [&] {
        std::string s;
        for (int i : { 1, 2, 3, 4, 5, 6, 8 })
            s += static_cast<CFormField*>(page.store.GetAt(i))->GetWindow()->IsChecked() ? '1'
                                                                                         : '0';
        return s;
    };
    ASSERT_EQ(states(), "1010011");
    // Index 2 is checked and index 1 cleared, so the digits go from 1010011 to 0110011; the other
    // five stay. The index is that of the element in the store, not the position within the group.
    page.store.CheckRadio(form, 2);
    EXPECT_EQ(states(), "0110011");
    // The last pair, "g1=On", comes from the check box, which shares the name but keeps its own
    // tick.
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "g1=b&g2=x&g1=On");
    page.store.CheckRadio(form, 5);
    EXPECT_EQ(states(), "0100111");
    page.store.CheckRadio(form, 0); // not a field: nothing changes
    EXPECT_EQ(states(), "0100111");
}

TEST(ResetForm, BringsBackTheDefaultsOfItsOwnFields)
{
    FormPage page;
    CFormElement& form = page.openForm();
    page.input(IFormField::TypeText, "t", "default");
    page.input(IFormField::TypeCheckBox, "c", "", 1);
    page.select("s", { { "1", true, "One" }, { "2", true, "Two", true } });
    page.select("l", { { "1", true, "One" }, { "2", true, "Two" } }, 2);
    page.textArea("a", "x\ny");
    page.closeForm(form);
    CFormElement& other = page.openForm();
    page.input(IFormField::TypeText, "o", "default");
    page.closeForm(other);
    // Taken before the windows exist, so it is the query of the document's defaults, which the
    // form must send again after the reset.
    const std::string defaults = page.store.GetFormQuery(0, "");
    page.giveWindows();

    page.window("t").SetText("typed");
    page.window("c").SetChecked(false);
    page.window("s").SetCurrentSelection(0);
    page.window("l").SetCurrentSelection(1);
    page.window("a").SetText("edited");
    page.window("o").SetText("kept");
    // All five fields now differ from their defaults, so a reset that skipped one of them would
    // show in the next comparison. The list "l" sends "2" here and was silent before.
    EXPECT_EQ(page.store.GetFormQuery(0, ""), "t=typed&s=1&l=2&a=edited");

    page.store.ResetForm(form);
    EXPECT_EQ(page.store.GetFormQuery(0, ""), defaults);
    // There is no "l" in the defaults: a list box with nothing flagged has no selection, unlike
    // the drop-down, which would fall back to its first option. The reset therefore has to clear
    // the selection the user made.
    EXPECT_EQ(defaults, "t=default&c=On&s=2&a=x%0D%0Ay");
    EXPECT_EQ(page.store.GetFormQuery(1, ""), "o=kept");
}

// A search line has its own, simpler encoding: a plus becomes "%2b" in lower case, pairs of blanks
// become one blank, and the blanks that are left become pluses. Characters such as "&", "=" and
// "%" go out unchanged. The plus has to be replaced before the blanks, or the new pluses would be
// encoded as well.
TEST(SubmitIsIndex, EncodesOnlyPlusAndBlanks)
{
    struct Case {
        const char* typed;
        const char* query;
    };
    // In "a   b" the first two of the three blanks shrink to one and the third stays, which makes
    // two pluses. The result is not searched again for new pairs.
    const Case cases[] = {
        { "a+b  c", "a%2bb+c" },
        { "a   b", "a++b" }, // pairs collapse in one pass
        { "x&y=z%", "x&y=z%" },
        { " lead", "+lead" },
        { "", "" },
    };
    for (const Case& c : cases) {
        FormPage page;
        page.text();
        page.isIndex();
        // A second search line, with text of its own, shows that the first one in the document is
        // the one that is read.
        page.isIndex();
        page.giveWindows();
        page.window("", 0).SetText(c.typed);
        page.window("", 1).SetText("second");
        std::string query = "old";
        // The old content of the string is replaced, not added to, and the return value is the
        // length of the new query. An empty line gives 0.
        EXPECT_EQ(page.store.SubmitIsIndex(query), static_cast<int>(std::string(c.query).size()));
        EXPECT_EQ(query, c.query) << c.typed;
    }
    // A page without a search line also gives 0 and clears the string, so the return value does
    // not tell it from an empty line.
    FormPage without;
    without.text();
    std::string query = "old";
    EXPECT_EQ(without.store.SubmitIsIndex(query), 0);
    EXPECT_EQ(query, "");
}

TEST(CDocumentStore, ResetReleasesEveryFieldWindowOnce)
{
    FormPage page;
    CFormElement& form = page.openForm();
    page.input(IFormField::TypeText, "t");
    page.input(IFormField::TypeHidden, "h");
    page.select("s", { { "1", true, "One" } });
    page.textArea("a", "");
    page.isIndex();
    page.closeForm(form);
    page.giveWindows();
    // The calls from creating the windows are dropped, so only the releases are compared.
    page.log.clear();

    page.store.Reset();
    std::vector<std::string> released = page.log;
    // Sorted because the order in which the windows are released is not part of what is checked.
    // The id 102 is absent from the expected list, as the hidden field at index 2 has no window.
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released,
        (Log {
            "w101 DestroyLater", "w103 DestroyLater", "w104 DestroyLater", "w105 DestroyLater" }));
    // Nothing is left to release the second time, so the log must not grow. A longer log would
    // mean that a window was released twice.
    page.store.Reset();
    EXPECT_EQ(page.log.size(), released.size());
}
