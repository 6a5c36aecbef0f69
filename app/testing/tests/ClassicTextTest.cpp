/*
 * Feeds fixed strings to three text conversions and compares the whole result, so a stray blank or
 * a tag changed in passing fails too. Two of the tests run from tables of input and expected
 * output, read as UTF-8; the third has one exact case. The conversions are called directly,
 * without a form or a bank.
 */
#include "app/testing/ClassicText.h"

#include <gtest/gtest.h>

namespace {

using namespace velmora;

// Only lower-case tags are rewritten; a tag in another case is left as it stands.
TEST(ClassicTextTest, WrapSubSupPutsLowerCaseSubAndSupInSmallType)
{
    // The lone "a</sub>" has no opening tag and gains no "</small>", so the output never closes a
    // tag it did not open.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { "H<sub>2</sub>O", "H<small><sub>2</sub></small>O" },
        { "x<sup>2</sup> + y<sup>2</sup>",
            "x<small><sup>2</sup></small> + y<small><sup>2</sup></small>" },
        { "Na<sup>+</sup> in H<sub>2</sub>O",
            "Na<small><sup>+</sup></small> in H<small><sub>2</sub></small>O" },
        { "H<SUB>2</SUB>O", "H<SUB>2</SUB>O" },
        { "H<Sub>2</Sub>O and x<sub>1</sub>", "H<Sub>2</Sub>O and x<small><sub>1</sub></small>" },
        { "a</sub> alone", "a</sub> alone" },
        { "no tags at all", "no tags at all" },
        { "", "" },
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a failure, and the streamed
    // input names the row.
    for (const auto& c : cases)
        EXPECT_EQ(WrapSubSup(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

TEST(ClassicTextTest, ConvertTagMarkersTurnsTagMarkersIntoBraceMarkers)
{
    // Braces already present must survive beside converted markers, as the mixed row shows.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { "an <!gloss>edema</!gloss> here", "an {!gloss}edema{/!gloss} here" },
        { "<!hint>look</!hint> twice", "{!hint}look{/!hint} twice" },
        { "{!gloss}kept{/!gloss} and <!gloss>made</!gloss>",
            "{!gloss}kept{/!gloss} and {!gloss}made{/!gloss}" },
        { "<!GLOSS>upper</!GLOSS>", "<!GLOSS>upper</!GLOSS>" },
        { "<b>plain</b> text", "<b>plain</b> text" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConvertTagMarkers(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(ClassicTextTest, ClassicHtmlWrapsTheFragmentInTheProgramsFont)
{
    EXPECT_EQ(ClassicHtml(QStringLiteral("<b>x</b>")),
        QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"3\"><b>x</b>"
                       "</font></body></html>"));
}

} // namespace
