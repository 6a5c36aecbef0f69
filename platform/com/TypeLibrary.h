#pragma once

#include "platform/com/DispatchTable.h"

#include <string>
#include <vector>

namespace platform::com {

// One value of an enumeration, with its own help string.
struct TypeLibEnumValue {
    std::string name;
    LONG value = 0;
    std::string help;
};

// An enumeration of a type library: names with their values.
struct TypeLibEnum {
    std::string name;
    std::vector<TypeLibEnumValue> values;
    std::string help;

    const TypeLibEnumValue* findValue(const std::string& valueName) const
    {
        for (const TypeLibEnumValue& v : values) {
            if (v.name == valueName)
                return &v;
        }
        return nullptr;
    }
};

// An alias: another name for a variant type ("ObjectHandle" for a long).
struct TypeLibAlias {
    std::string name;
    VARTYPE type = VT_I4;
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

// In place of a compiled type library: the member tables of the interfaces, the enumerations, the
// aliases and the classes, with their names, ids and help strings.
struct TypeLibrary {
    std::string name;
    GUID libid;
    USHORT majorVersion = 1;
    USHORT minorVersion = 0;
    std::string help;
    std::vector<const DispatchTable*> interfaces;
    std::vector<TypeLibEnum> enums;
    std::vector<TypeLibAlias> aliases;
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
    const TypeLibAlias* findAlias(const std::string& aliasName) const
    {
        for (const TypeLibAlias& a : aliases) {
            if (a.name == aliasName)
                return &a;
        }
        return nullptr;
    }
};

} // namespace platform::com
