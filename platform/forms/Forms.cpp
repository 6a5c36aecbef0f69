/*
 * Answers questions about loaded forms straight from the runtime's shared lists and keeps no state
 * of its own. The templates in Forms.h register a new instance by type before loading it, so a
 * lookup made during Form_Load already finds that form.
 */
#include "platform/forms/Forms.h"

#include "platform/forms/FormsRuntime.h"

namespace platform::forms {

FormsCollection Forms;

int FormsCollection::Count() const
{
    return static_cast<int>(FormsRuntime::instance().loaded.size());
}

Form* FormsCollection::Item(int index) const
{
    const auto& loaded = FormsRuntime::instance().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size()))
        return nullptr;
    return loaded[static_cast<size_t>(index)];
}

Form* FormsCollection::Find(const QString& name) const
{
    for (Form* form : FormsRuntime::instance().loaded) {
        // The match is case-sensitive; of two forms with one name, the one loaded first wins.
        if (form->Name() == name)
            return form;
    }
    return nullptr;
}

namespace detail {

Form* loadedInstance(std::type_index type)
{
    const auto& instances = FormsRuntime::instance().instances;
    const auto it = instances.find(type);
    return it == instances.end() ? nullptr : it->second;
}

void adoptInstance(std::type_index type, Form* form)
{
    FormsRuntime::instance().instances[type] = form;
}

} // namespace detail
} // namespace platform::forms
