#pragma once

#include "control/shell/QuillonIds.h"
#include "platform/com/DispatchTable.h"

#include <string>
#include <utility>
#include <vector>

namespace marvik {

// What tells the two collections' member rows apart: the name of an item in the help strings, and
// Remove's parameter with its help.
struct CollectionTexts {
    std::string item; // "string", "longword"
    const char* removeParameter;
    std::string removeHelp;
};

namespace detail {

// An edit as a read-only variant lists it: the same name, id and parameters, and a call that fails
// with E_NOTIMPL whatever its arguments.
inline platform::com::DispatchMember editMember(platform::com::DispatchMember member, bool readOnly)
{
    if (readOnly)
        member.thunk = [](void*, platform::com::DispatchArgs&) { return platform::com::E_NOTIMPL; };
    return member;
}

} // namespace detail

// The rows of a collection's dispinterface, bound to the members of C (get_Count, put_Count, Add,
// Find, Remove, RemoveAll, get_Item, put_Item, get__NewEnum). With `readOnly` Add, Remove,
// RemoveAll and the Item put fail with E_NOTIMPL.
template <class C>
std::vector<platform::com::DispatchMember> collectionMembers(
    const CollectionTexts& texts, bool readOnly)
{
    using namespace platform::com;
    using detail::editMember;
    const std::string& item = texts.item;
    const std::string count = "Number of " + item + "s in the collection.";
    return {
        memberEntry<&C::get_Count>(
            "Count", DISPID_COLLECTION_COUNT, DISPATCH_PROPERTYGET, { "count" }, count),
        memberEntry<&C::put_Count>(
            "Count", DISPID_COLLECTION_COUNT, DISPATCH_PROPERTYPUT, { "count" }, count),
        editMember(memberEntry<&C::Add>("Add", DISPID_COLLECTION_ADD, DISPATCH_METHOD,
                       { "item", "count" }, "Add a " + item + " to the collection."),
            readOnly),
        memberEntry<&C::Find>("Find", DISPID_COLLECTION_FIND, DISPATCH_METHOD, { "item", "index" },
            "Return the index for the " + item + " or -1 if not found."),
        editMember(memberEntry<&C::Remove>("Remove", DISPID_COLLECTION_REMOVE, DISPATCH_METHOD,
                       { texts.removeParameter, "count" }, texts.removeHelp),
            readOnly),
        editMember(memberEntry<&C::RemoveAll>("RemoveAll", DISPID_COLLECTION_REMOVEALL,
                       DISPATCH_METHOD, "Remove all " + item + "s from the collection."),
            readOnly),
        memberEntry<&C::get_Item>("Item", DISPID_COLLECTION_ITEM, DISPATCH_PROPERTYGET,
            { "index", "item" }, "Get the " + item + " by index."),
        editMember(memberEntry<&C::put_Item>("Item", DISPID_COLLECTION_ITEM, DISPATCH_PROPERTYPUT,
                       { "index", "item" }, "Set the " + item + " by index."),
            readOnly),
        memberEntry<&C::get__NewEnum>("_NewEnum", DISPID_COLLECTION_NEWENUM, DISPATCH_PROPERTYGET,
            { "enumerator" }, "Return an IEnumerator pointer."),
    };
}

} // namespace marvik
