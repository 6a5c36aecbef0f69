#pragma once

#include "platform/com/DispatchTable.h"

#include <string>
#include <utility>
#include <vector>

namespace platform::com {

// An enumeration of a type library: names with their values.
struct TypeLibEnum {
    std::string name;
    std::vector<std::pair<std::string, LONG>> values;
    std::string help;
};

// A creatable class: its default interface and its default source (events).
struct TypeLibClass {
    std::string name;
    CLSID clsid;
    std::string help;
    IID defaultInterface;
    IID defaultSource;
};

// In place of a compiled type library: the member tables of the interfaces, the enumerations and
// the classes, with their names, ids and help strings.
struct TypeLibrary {
    std::string name;
    GUID libid;
    USHORT majorVersion = 1;
    USHORT minorVersion = 0;
    std::string help;
    std::vector<const DispatchTable*> interfaces;
    std::vector<TypeLibEnum> enums;
    std::vector<TypeLibClass> classes;

    const DispatchTable* findInterface(const IID& iid) const
    {
        for (const DispatchTable* t : interfaces) {
            if (t->iid() == iid)
                return t;
        }
        return nullptr;
    }
    const TypeLibEnum* findEnum(const std::string& enumName) const
    {
        for (const TypeLibEnum& e : enums) {
            if (e.name == enumName)
                return &e;
        }
        return nullptr;
    }
};

} // namespace platform::com
