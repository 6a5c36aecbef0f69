#pragma once

#include "platform/forms/Form.h"

#include <typeindex>
#include <typeinfo>

namespace platform::forms {

// The runtime's Forms collection: the loaded forms in loading order (a hidden form that is loaded
// is in it; an unloaded one is gone at once).
class FormsCollection {
public:
    int Count() const;
    // 0 to Count() - 1.
    Form* Item(int index) const;
    Form* operator[](int index) const { return Item(index); }
    // The loaded form with this Name, or null.
    Form* Find(const QString& name) const;
};

extern FormsCollection Forms;

namespace detail {
Form* loadedInstance(std::type_index type);
void adoptInstance(std::type_index type, Form* form);
} // namespace detail

// The loaded instance of form class F, or null: asking never loads it.
template <class F> F* LoadedForm()
{
    return static_cast<F*>(detail::loadedInstance(typeid(F)));
}

// The loaded instance of F, else a freshly created one that has been loaded (its Form_Load ran).
template <class F> F& LoadForm()
{
    if (F* form = LoadedForm<F>())
        return *form;
    F* form = new F();
    detail::adoptInstance(typeid(F), form);
    form->Load();
    return *form;
}

// Shows F (vbModeless or vbModal), loading a fresh instance when none is loaded.
template <class F> void ShowForm(int modal = vbModeless)
{
    F* form = LoadedForm<F>();
    if (!form) {
        form = new F();
        detail::adoptInstance(typeid(F), form);
    }
    form->Show(modal);
}

// Unloads F when it is loaded.
template <class F> void UnloadForm()
{
    if (F* form = LoadedForm<F>())
        form->Unload();
}

} // namespace platform::forms
