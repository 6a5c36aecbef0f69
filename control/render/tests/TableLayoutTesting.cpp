/*
 * Writes the results of table layout as text and makes random table pages to lay out. DumpTables
 * walks the document under its lock and prints each table's arrays. In the generator, Page calls
 * Table, Table fills its cells through Content, and Content may call Table again one level lower.
 * All choices come from Pick, which draws on the one seeded engine.
 */
#include "control/render/tests/TableLayoutTesting.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CTableElement.h"

#include <mutex>
#include <vector>

namespace marvik::testing {

namespace {

// Values are joined by commas without spaces, so 50 and 100 give "50,100". An empty array gives
// "-", which keeps its field visible in the line.
std::string Joined(const std::vector<std::int32_t>& values)
{
    std::string out;
    for (const std::int32_t value : values)
        out += (out.empty() ? "" : ",") + std::to_string(value);
    return out.empty() ? "-" : out;
}

} // namespace

std::string DumpTables(const CDocumentStore& document)
{
    // The lock is held for the whole walk, so the lines describe one state of the document.
    std::lock_guard guard(document.GetLock());
    std::string out;
    for (int i = 0; i < document.GetCount(); ++i) {
        const auto* table = dynamic_cast<const CTableElement*>(document.GetAt(i));
        if (!table)
            continue;
        // The number after "e" is the element's index in the document, not a count of tables, as
        // the loop passes over other elements.
        out += "table e" + std::to_string(i) + " min " + Joined(table->columnMinimum) + " max "
            + Joined(table->columnMaximum) + " width " + Joined(table->columnWidth) + " x "
            + Joined(table->columnX) + " rows " + Joined(table->rowHeight) + " y "
            + Joined(table->rowY) + " caption " + std::to_string(table->captionHeight) + "\n";
    }
    return out;
}

int TablePageGenerator::Pick(int count)
{
    // Both ends of the distribution are included, so Pick(3) gives 0, 1 or 2. The count must be at
    // least 1.
    return std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

std::string TablePageGenerator::Content(int depth)
{
    static const char* const Pieces[] = { "word ", "two words ", "a longer run of words ",
        "<b>bold</b> ", "<br>", "<img src=pic.gif height=50%>", "<img src=pic.gif width=30>",
        "<img src=pic.gif align=left height=20%>", "<img src=pic.gif align=right>", "<hr>",
        "<p>para " };
    std::string out;
    // About one nested table a table, so that pages stay small however deep they nest.
    for (int n = 1 + Pick(2); n > 0; --n) {
        // The depth falls by one with each nested table, and at 0 only the fixed pieces are left,
        // which ends the recursion.
        if (depth > 0 && Pick(4) == 0)
            out += Table(depth - 1);
        else
            out += Pieces[Pick(static_cast<int>(std::size(Pieces)))];
    }
    return out;
}

std::string TablePageGenerator::Table(int depth)
{
    static const char* const Attributes[] = { "", " border", " border=3", " cellspacing=0",
        " cellpadding=4", " width=80%", " width=150", " height=200", " height=30%", " align=left",
        " align=right", " align=center" };
    std::string out = "<table";
    // Up to two attributes are drawn independently, so a table can get the same one twice or two
    // different alignments.
    for (int n = Pick(3); n > 0; --n)
        out += Attributes[Pick(static_cast<int>(std::size(Attributes)))];
    out += ">";
    // About one table in three has a caption. Its content is made at depth 0, so it never holds a
    // table.
    if (Pick(3) == 0)
        out += std::string("<caption") + (Pick(2) ? " align=bottom" : "") + ">" + Content(0)
            + "</caption>";
    for (int rows = 1 + Pick(2); rows > 0; --rows) {
        out += "<tr>";
        for (int cells = 1 + Pick(3); cells > 0; --cells) {
            out += Pick(4) == 0 ? "<th" : "<td";
            // Spans are 2 or 3 whatever the table's real size, so a cell can span more columns or
            // rows than the table has.
            if (Pick(4) == 0)
                out += " colspan=" + std::to_string(2 + Pick(2));
            if (Pick(4) == 0)
                out += " rowspan=" + std::to_string(2 + Pick(2));
            if (Pick(5) == 0)
                out += Pick(2) ? " width=40" : " width=30%";
            if (Pick(4) == 0)
                out += Pick(2) ? " valign=top" : " valign=bottom";
            out += ">" + Content(depth);
        }
    }
    return out + "</table>";
}

std::string TablePageGenerator::Page(int depth)
{
    // The second table nests half as deep, rounded down: a depth of 3 gives 3 and then 1.
    return "text before " + Table(depth) + " text after " + Table(depth / 2) + "end";
}

} // namespace marvik::testing
