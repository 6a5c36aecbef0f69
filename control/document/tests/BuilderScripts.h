#pragma once

#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/testing/DocumentDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Scripts of builder calls, each compared with the dump of the store they leave: any notes the
// script takes on the way, then every element, then the state that differs from a fresh store's
// (stacks, pending slots, colour and flags).
namespace marvik::testing {

struct Page {
    CDocumentStore store;
    CDocumentBuilder builder { store };
};

using Notes = std::vector<std::string>;

struct Script {
    const char* what;
    std::function<void(CDocumentBuilder&, CDocumentStore&, Notes&)> run;
    const char* expected;
};

inline std::string hexStyle(StyleWord style)
{
    char text[8];
    std::snprintf(text, sizeof text, "s%04X", style);
    return text;
}

inline std::string lastIndex(const CDocumentStore& store)
{
    return "last " + std::to_string(store.GetLastIndex());
}

inline void runScripts(std::initializer_list<Script> scripts)
{
    for (const Script& script : scripts) {
        Page page;
        Notes notes;
        script.run(page.builder, page.store, notes);
        std::string got;
        for (const std::string& note : notes)
            got += note + "\n";
        EXPECT_EQ(got + DumpElements(page.store) + DumpStateChanges(page.store),
            std::string(script.expected))
            << script.what;
    }
}

} // namespace marvik::testing
