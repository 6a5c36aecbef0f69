/*
 * Implements Jet's like and installs it on a connection in place of SQLite's own. Text and pattern
 * are both decoded to case-folded code points, the pattern is compiled to a list of elements, and
 * a matcher walks the two together, going back to the latest "*" when it gets stuck. The pattern
 * is compiled again on each call. An invalid pattern is thrown as a DaoError and passed through
 * the engine as an error message.
 */
#include "platform/dao/JetLike.h"

#include "platform/dao/DaoError.h"
#include "platform/dao/EngineError.h"
#include "platform/dao/SqliteApi.h"

#include <QChar>
#include <string>
#include <vector>

namespace platform::dao {
namespace {

// Code points of UTF-8 text, folded for comparison without regard to case. A byte that does not
// start a valid sequence stands for itself.
std::u32string folded(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the sequence length; 0 marks a byte that cannot
        // start one. For C3 A9 the length is 2, C3 leaves 3, and (3 << 6) | 0x29 gives E9.
        const int length = lead < 0x80 ? 1
            : (lead >> 5) == 6         ? 2
            : (lead >> 4) == 14        ? 3
            : (lead >> 3) == 30        ? 4
                                       : 0;
        char32_t code = length == 1 ? lead
            : length == 2           ? lead & 0x1f
            : length == 3           ? lead & 0x0f
                                    : lead & 0x07;
        // The length is checked against the end of the text first, so the loop cannot read past a
        // cut-off sequence.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto part = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (part & 0xc0) == 0x80;
            code = (code << 6) | (part & 0x3f);
        }
        if (!valid || code > 0x10ffff) {
            // Only one byte is consumed, so decoding picks up again at the very next byte.
            result += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        // Folding gives one code point for one, so "?" still stands for one character of the text.
        result += QChar::toCaseFolded(code);
        i += static_cast<size_t>(length);
    }
    return result;
}

// One element of a pattern: a run of any characters, or a test for one character.
struct Element {
    enum class Kind { AnyRun, AnyOne, Digit, Literal, List };

    explicit Element(Kind k, char32_t c = 0)
        : kind(k)
        , literal(c)
    {
    }

    Kind kind;
    char32_t literal;
    // Both ends of a range are included; a single character is a range from itself to itself.
    std::vector<std::pair<char32_t, char32_t>> ranges; // for List
    bool negated = false;

    bool accepts(char32_t c) const
    {
        switch (kind) {
        case Kind::AnyRun:
            // A run is handled by the matcher and never tested against a single character.
            return false;
        case Kind::AnyOne:
            return true;
        case Kind::Digit:
            return c >= U'0' && c <= U'9';
        case Kind::Literal:
            return c == literal;
        case Kind::List:
            break;
        }
        bool inList = false;
        for (const auto& [low, high] : ranges)
            inList = inList || (c >= low && c <= high);
        return inList != negated;
    }
};

// Expects at to be on the "[" and leaves it just after the "]". The pattern is already folded, so
// [A-C] arrives as [a-c].
Element listElement(const std::u32string& pattern, size_t& at)
{
    const size_t close = pattern.find(U']', at + 1);
    if (close == std::u32string::npos)
        throw DaoError(DaoError::InvalidPattern, "Invalid pattern string");
    Element element(Element::Kind::List);
    size_t i = at + 1;
    // "!" negates only in first place; later in the list it is an ordinary character.
    if (i < close && pattern[i] == U'!') {
        element.negated = true;
        ++i;
    }
    for (; i < close; ++i) {
        // A "-" makes a range only with a character on each side before the "]". So [a-c] is one
        // range, while [a-] lists "a" and "-".
        if (i + 2 < close && pattern[i + 1] == U'-') {
            element.ranges.emplace_back(pattern[i], pattern[i + 2]);
            i += 2;
        } else {
            element.ranges.emplace_back(pattern[i], pattern[i]);
        }
    }
    at = close + 1;
    return element;
}

std::vector<Element> compiled(const std::u32string& pattern)
{
    std::vector<Element> elements;
    for (size_t at = 0; at < pattern.size();) {
        const char32_t c = pattern[at];
        if (c == U'[') {
            Element element = listElement(pattern, at);
            // "[]" matches nothing at all, so it adds no element.
            if (!element.ranges.empty() || element.negated)
                elements.push_back(std::move(element));
            // listElement has already moved the position past the list.
            continue;
        }
        if (c == U'*')
            elements.emplace_back(Element::Kind::AnyRun);
        else if (c == U'?')
            elements.emplace_back(Element::Kind::AnyOne);
        else if (c == U'#')
            elements.emplace_back(Element::Kind::Digit);
        else
            elements.emplace_back(Element::Kind::Literal, c);
        ++at;
    }
    return elements;
}

void likeFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // like(pattern, text), as the engine calls it for "text like pattern".
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL
        || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        // A null on either side gives null, as in other SQL comparisons, so a where clause does
        // not select the row.
        sqlite3_result_null(context);
        return;
    }
    auto textOf = [](sqlite3_value* value) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(
            bytes ? bytes : "", static_cast<size_t>(sqlite3_value_bytes(value)));
    };
    // Exceptions must not pass through the engine's C code, so they become error results.
    // engineError later recognises the pattern message and restores InvalidPattern.
    try {
        sqlite3_result_int(context, JetLike::matches(textOf(arguments[1]), textOf(arguments[0])));
    } catch (const DaoError& error) {
        sqlite3_result_error(context, error.description().c_str(), -1);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

bool JetLike::matches(std::string_view text, std::string_view pattern)
{
    const std::u32string subject = folded(text);
    const std::vector<Element> elements = compiled(folded(pattern));

    // One-star backtracking suffices: every element but a run matches exactly one character.
    size_t t = 0, p = 0;
    size_t runAt = std::string::npos, runFrom = 0;
    while (t < subject.size()) {
        if (p < elements.size() && elements[p].kind == Element::Kind::AnyRun) {
            // The run first takes no characters; its place and the text position are kept for
            // going back.
            runAt = p++;
            runFrom = t;
        } else if (p < elements.size() && elements[p].accepts(subject[t])) {
            ++p;
            ++t;
        } else if (runAt != std::string::npos) {
            // Let the latest run take one more character and retry what follows it. For "abcbd"
            // like "a*bd", the first "b" fits but "c" is not "d", so the run grows until "bd"
            // lines up with the end.
            p = runAt + 1;
            t = ++runFrom;
        } else {
            return false;
        }
    }
    // The text is used up, so trailing runs match nothing. Any other element left over, as in "a?"
    // against "a", means no match.
    while (p < elements.size() && elements[p].kind == Element::Kind::AnyRun)
        ++p;
    return p == elements.size();
}

// Registers the two-argument form only; like with an ESCAPE clause calls a three-argument
// function, which is not replaced.
void JetLike::install(sqlite3* db)
{
    if (sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
            likeFunction, nullptr, nullptr)
        != SQLITE_OK)
        throw engineError(db);
}

} // namespace platform::dao
