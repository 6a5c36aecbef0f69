/*
 * Builds a random but repeatable HTML page of text for layout. GenerateTextPage makes one
 * Generator from the seed and appends its sections, then the preformatted lines. A section
 * consists of a heading, paragraphs of sentences and a list, and all of their text comes down to
 * Words. The parts share one random engine, so an added, removed or moved draw changes everything
 * generated after it.
 */
#include "control/render/tests/TextPageGenerator.h"

#include <random>

namespace marvik::testing {
namespace {

// "the" stands here twice, so it is drawn twice as often as the others, 2 times in 32.
const char* const Vocabulary[] = { "the", "client", "nurse", "assessment", "of", "pain", "and",
    "blood", "pressure", "is", "recorded", "before", "medication", "with", "a", "careful", "review",
    "infection", "control", "measures", "for", "every", "patient", "whose", "respiratory", "status",
    "changes", "during", "the", "shift", "priority", "intervention" };

class Generator {
public:
    explicit Generator(std::uint32_t seed)
        : random(seed)
    {
    }

    std::string Words(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += i ? " " : "";
            // The engine's sequence is fixed by the C++ standard and reduced by a plain remainder,
            // so a seed does not depend on the library's distributions.
            text += Vocabulary[random() % std::size(Vocabulary)];
        }
        return text;
    }

    // Plain words with a styled run now and then.
    std::string Sentence()
    {
        std::string text;
        // Three to seven runs of two to seven words each, so a sentence has between 6 and 49
        // words.
        const int runs = 3 + static_cast<int>(random() % 5);
        for (int i = 0; i < runs; ++i) {
            text += i ? " " : "";
            const std::string words = Words(2 + static_cast<int>(random() % 6));
            // Four of the seven values give a styled run, one style each; the other three leave
            // the words plain.
            switch (random() % 7) {
            case 0:
                text += "<b>" + words + "</b>";
                break;
            case 1:
                text += "<i>" + words + "</i>";
                break;
            case 2:
                text += "<a href=\"page" + std::to_string(random() % 50) + ".htm\">" + words
                    + "</a>";
                break;
            case 3:
                text += "<font size=" + std::to_string(1 + random() % 7) + ">" + words + "</font>";
                break;
            default:
                text += words;
                break;
            }
        }
        return text + ". ";
    }

    std::string List(int depth)
    {
        // The kind is kept for the closing tag; a second draw there could close the wrong list.
        const bool numbered = random() % 2;
        std::string html = numbered ? "<ol>" : "<ul>";
        const int items = 2 + static_cast<int>(random() % 4);
        for (int i = 0; i < items; ++i) {
            html += "<li>" + Sentence();
            // Lists nest at most four deep, at depths 0 to 3. The limit matters: 3.5 items on
            // average, each with a one in three chance, make more than one nested list per list.
            if (depth < 3 && random() % 3 == 0)
                html += List(depth + 1);
        }
        return html + (numbered ? "</ol>" : "</ul>");
    }

    std::string Section(int n)
    {
        // Heading levels go round h1, h2, h3 by section number, so section 4 gets h2. Both tags
        // need the same formula.
        std::string html = "<h" + std::to_string(1 + n % 3) + ">" + Words(3) + "</h"
            + std::to_string(1 + n % 3) + ">";
        const int paragraphs = 2 + static_cast<int>(random() % 3);
        for (int i = 0; i < paragraphs; ++i) {
            // One paragraph in six is centred, one in six right-aligned, and the rest have no
            // alignment.
            switch (random() % 6) {
            case 0:
                html += "<p align=center>";
                break;
            case 1:
                html += "<p align=right>";
                break;
            default:
                html += "<p>";
                break;
            }
            const int sentences = 2 + static_cast<int>(random() % 6);
            for (int s = 0; s < sentences; ++s)
                html += Sentence();
            html += "</p>";
        }
        html += List(0);
        // About one section in four ends with a rule, 20 to 99 percent wide.
        if (random() % 4 == 0)
            html += "<hr width=" + std::to_string(20 + random() % 80) + "%>";
        return html;
    }

    std::mt19937 random;
};

} // namespace

std::string GenerateTextPage(std::uint32_t seed, const TextPageShape& shape)
{
    Generator generator(seed);
    std::string html = "<html><head><title>Generated</title></head><body>";
    for (int i = 0; i < shape.sections; ++i)
        html += generator.Section(i);
    // These lines are drawn after the sections, so changing their number leaves the sections as
    // they were. With 0 there is no pre block at all.
    if (shape.preformattedLines > 0) {
        html += "<pre>";
        for (int i = 0; i < shape.preformattedLines; ++i)
            html += std::to_string(i) + "\t" + generator.Words(6) + "\n";
        html += "</pre>";
    }
    return html + "</body></html>";
}

} // namespace marvik::testing
