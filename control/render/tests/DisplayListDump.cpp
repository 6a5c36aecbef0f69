/*
 * Turns a display list into text that a test can compare as a whole, joining each item with what
 * the document knows about its element. The document's lock is held from the first item to the
 * last, so kinds and texts come from one state of the document.
 */
#include "control/render/tests/DisplayListDump.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace marvik::testing {
namespace {

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        // Where plain char is signed, a byte such as 0xE9 would be negative, pass the test for
        // less than 0x20 and be escaped; as unsigned it goes out unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

std::string DumpDisplayList(const CDisplayList& list, const CDocumentStore& document)
{
    std::lock_guard guard(document.GetLock());
    std::string out;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        const CHtmlElement* element = document.GetAt(item.element);
        const platform::base::Rect& r = item.rect;
        out += std::to_string(i) + " e" + std::to_string(item.element) + "/"
            + (element ? std::to_string(element->kind) : std::string("?")) + " "
            + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right)
            + "," + std::to_string(r.bottom) + " " + std::to_string(item.textStart) + "+"
            + std::to_string(item.textLength);
        if (item.textLength > 0) {
            const std::string text = document.GetElementText(item.element);
            // substr throws for a start past the end, so the start is clamped: 9 in a text of 6
            // becomes 6 and prints "". A length past the end is cut by substr itself.
            const std::size_t start = std::min<std::size_t>(item.textStart, text.size());
            out += " " + quoted(text.substr(start, item.textLength));
        }
        out += "\n";
    }
    return out;
}

} // namespace marvik::testing
