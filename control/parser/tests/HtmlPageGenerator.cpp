/*
 * Builds a page by appending random blocks between a fixed head and tail until the wanted size is
 * reached. The block builders fill their markup with words, and each choice goes through one pick
 * on the shared random state. A page therefore depends on the seed and on what was generated
 * before it, so adding or reordering a draw changes all later output.
 */
#include "control/parser/tests/HtmlPageGenerator.h"

#include <array>

namespace marvik::testing {
namespace {

// Bytes above 0x7F and named and numeric character references stand among the plain words, so text
// runs also exercise decoding.
constexpr std::array<const char*, 24> Words
    = { "the", "client", "nurse", "should", "assess", "pain", "before", "giving", "medication",
          "and", "record", "vital", "signs", "every", "hour", "fluid", "intake", "caf\xE9",
          "r\xE9sum\xE9", "&amp;", "&lt;dose&gt;", "&#169;", "care", "plan" };
constexpr std::array<const char*, 6> Inline = { "b", "i", "em", "strong", "tt", "u" };

} // namespace

// Gives 0 to count - 1; count must be at least 1, as 0 - 1 would wrap to the largest size.
std::size_t HtmlPageGenerator::pick(std::size_t count)
{
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
}

std::string HtmlPageGenerator::words(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += pick(12) == 0 ? "\r\n" : " ";
        text += Words[pick(Words.size())];
    }
    return text;
}

std::string HtmlPageGenerator::paragraph()
{
    std::string p = pick(2) ? "<p>" : "<P ALIGN=center>";
    for (std::size_t i = 0, n = 1 + pick(4); i < n; ++i) {
        p += words(3 + pick(10));
        switch (pick(4)) {
        case 0: {
            const char* tag = Inline[pick(Inline.size())];
            p += std::string(" <") + tag + ">" + words(2) + "</" + tag + "> ";
            break;
        }
        case 1:
            p += " <a href=\"page" + std::to_string(pick(100)) + ".htm#top\" target=_blank>"
                + words(2) + "</a> ";
            break;
        case 2:
            // 10 + pick(89) is 10 to 98, two digits, which keeps the colour at six: a pick of 5
            // gives #801500.
            p += " <font size=+1 color=\"#80" + std::to_string(10 + pick(89)) + "00\" face=Arial>"
                + words(2) + "</font> ";
            break;
        default:
            p += " <img src='images/i" + std::to_string(pick(20)) + ".gif' alt=\"figure\" width=32 "
                + "height=\"50%\" border=0> ";
        }
    }
    return p + "</p>\n";
}

std::string HtmlPageGenerator::table()
{
    std::string t = "<table border=1 cellpadding=2 cellspacing=0 width=\"90%\" bgcolor=#ffffcc>\n";
    for (std::size_t r = 0, rows = 2 + pick(4); r < rows; ++r) {
        t += "<tr valign=top>";
        // The column count is drawn anew for each row, so rows of one table can differ in length,
        // from 2 to 4 cells.
        for (std::size_t c = 0, cols = 2 + pick(3); c < cols; ++c)
            t += r == 0
                ? "<th align=left nowrap>" + words(2) + "</th>"
                : "<td width=" + std::to_string(20 + pick(60)) + ">" + words(1 + pick(5)) + "</td>";
        t += "</tr>\n";
    }
    return t + "</table>\n";
}

std::string HtmlPageGenerator::form()
{
    return "<form action=\"/cgi-bin/answer\" method=post>\n<input type=radio name=q value=\"A\" "
           "checked> "
        + words(3) + "<br>\n<input type=\"text\" name='note' size=20 maxlength=80>\n"
        + "<select name=s size=1><option selected>" + words(1) + "<option value=2>" + words(1)
        + "</select>\n<textarea name=t rows=3 cols=40>" + words(5) + "</textarea>\n"
        + "<input type=submit value=\"Send it\"></form>\n";
}

std::string HtmlPageGenerator::list()
{
    std::string l = pick(2) ? "<ul>\n" : "<ol type=a start=3>\n";
    for (std::size_t i = 0, n = 2 + pick(5); i < n; ++i)
        l += "<li>" + words(2 + pick(8)) + "\n";
    // The second character of the opening tag, u or o, tells which end tag matches.
    return l + (l[1] == 'u' ? "</ul>\n" : "</ol>\n");
}

std::string HtmlPageGenerator::block()
{
    switch (pick(8)) {
    case 0:
        return "<h" + std::to_string(1 + pick(6)) + " align=center>" + words(4) + "</h1>\n";
    case 1:
        return table();
    case 2:
        return form();
    case 3:
        return list();
    case 4:
        return "<!-- " + words(6) + " -->\n<hr width=80% size=2 noshade>\n";
    // Picks 5 to 7 land here, making three blocks in eight paragraphs on average.
    default:
        return paragraph();
    }
}

std::string HtmlPageGenerator::page(std::size_t approximateSize)
{
    std::string html = "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\n<html><head><title>"
        + words(3) + "</title>\n<meta http-equiv=\"Content-Type\" content=\"text/html\"></head>\n"
        + "<body bgcolor=\"#FFFFFF\" text=black link=\"#0000ff\">\n";
    // The size is tested before a block is added, so a page can overshoot by its last block and
    // the tail; a size below the head's gives no blocks.
    while (html.size() < approximateSize)
        html += block();
    return html + "</body></html>\n";
}

} // namespace marvik::testing
