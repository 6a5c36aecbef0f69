#pragma once

#include "control/parser/tests/HtmlDocumentDriver.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace marvik::testing {

// A page and the document it gives (htmlDocument).
struct DocumentCase {
    const char* html;
    const char* document;
};

inline void expectDocuments(std::initializer_list<DocumentCase> cases, bool noFrames = false)
{
    for (const DocumentCase& c : cases)
        EXPECT_EQ(htmlDocument(c.html, noFrames), c.document) << c.html;
}

} // namespace marvik::testing
