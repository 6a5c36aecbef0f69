// A classic item's markers: glossary words formatted in Review mode, every other marker removed,
// the hint passage located; and the rationale's load.
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;

namespace {

const QColor kBlue(0, 0, 255);

// The view's glossary characters as a picture of its text: "^" under each one, "." elsewhere.
std::string glossaryMarks(RichTextView& view)
{
    std::string marks;
    for (int p = 0; p < view.Text().size(); ++p) {
        view.setSelStart(p);
        view.setSelLength(1);
        marks += view.SelUnderline() ? '^' : '.';
    }
    view.setSelLength(0);
    return marks;
}

// Every glossary character carries the whole glossary style, and no other character any of it.
void expectGlossaryStyle(RichTextView& view)
{
    for (int p = 0; p < view.Text().size(); ++p) {
        view.setSelStart(p);
        view.setSelLength(1);
        const bool glossary = view.SelUnderline();
        EXPECT_EQ(view.SelStyleFlag(), glossary) << p;
        EXPECT_FALSE(view.SelBold()) << p;
        EXPECT_EQ(colourOf(view, p), glossary ? kBlue : QColor()) << p;
    }
    view.setSelLength(0);
}

// Outside Review every marker goes and the words stay plain. The hint passage's start and length
// are recorded; a stem without one keeps the range of the stem before.
TEST_F(QuestionFormTest, MarkersAreRemovedFromTheStemAndTheHintIsLocated)
{
    const struct {
        const char* stem;
        const char* text;
        const char* hintRange;
    } cases[] = {
        { "ab{!hint}cde{/!hint}f", "abcdef", "2,3" },
        { "no hint at all", "no hint at all", "2,3" },
        { "{!hint}one{/!hint} and {!hint}two words{/!hint}", "one and two words", "8,9" },
        { "<!hint>tag form</!hint> here", "tag form here", "0,8" },
        { "{x}y and {!gloss}edema{/!gloss}", "y and edema", "0,8" },
        { "a{b", "a{b", "0,8" },
        { "a{b}c{d", "ac{d", "0,8" },
        // A passage whose closing marker is missing runs to the end of the text.
        { "x{!hint}rest", "xrest", "1,4" },
    };
    std::vector<BankItem> items;
    std::vector<QString> keys;
    for (const auto& c : cases) {
        keys.push_back(QStringLiteral("001%1").arg(keys.size() + 1, 3, 10, QChar(u'0')));
        items.push_back({ keys.back(), QString::fromUtf8(c.stem) });
    }
    openBank(items);
    startTest(kTest, keys);
    frmQuestions& form = show();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].stem);
        if (i > 0) {
            testState().giCurQuestion = static_cast<int>(i) + 1;
            form.ShowQuestion();
        }
        EXPECT_EQ(form.txtQuestion.Text(), cases[i].text);
        EXPECT_EQ(form.vHintRange, cases[i].hintRange);
        EXPECT_EQ(glossaryMarks(form.txtQuestion), std::string(strlen(cases[i].text), '.'));
    }
}

// In Review the glossary words of a stem become blue, underlined words; a segment without its
// closing marker loses its opening marker only.
TEST_F(QuestionFormTest, InReviewGlossaryWordsOfTheStemAreFormatted)
{
    const struct {
        const char* stem;
        const char* text;
        const char* marks;
    } cases[] = {
        { "{!gloss}Edema{/!gloss} of the ankles", "Edema of the ankles", "^^^^^.............." },
        { "<!gloss>Edema</!gloss> of the ankles", "Edema of the ankles", "^^^^^.............." },
        { "Check for{!gloss} pitting edema {/!gloss}daily", "Check forpitting edemadaily",
            ".........^^^^^^^^^^^^^....." },
        { "{!gloss}Edema{/!gloss} and {!gloss}ascites", "Edema and ascites", "^^^^^............" },
        { "Weigh {!gloss}daily{/!gloss} {!hint}at 7{/!hint}", "Weigh daily at 7",
            "......^^^^^....." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        openBank({ { "001001", QString::fromUtf8(c.stem) } });
        startTest(kReview, { "001001" });
        frmQuestions& form = show();
        EXPECT_EQ(form.txtQuestion.Text(), c.text);
        EXPECT_EQ(glossaryMarks(form.txtQuestion), c.marks);
        expectGlossaryStyle(form.txtQuestion);
        close();
    }
}

// Only the rationale rewrites its upper-case subscripts and its right single quotes, in the
// caller's text; a line feed starts a paragraph.
TEST_F(QuestionFormTest, TheRationaleIsRewrittenAndLoaded)
{
    openBank({ { "001001", "Stem." } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const struct {
        const char* text;
        const char* rewritten;
        const char* shown;
    } cases[] = {
        { "H<SUB>2</SUB>O level", "H<SMALL><SUB>2</SUB></SMALL>O level", "H2O level" },
        { "H<sub>2</sub>O level", "H<sub>2</sub>O level", "H2O level" },
        { "The client\u2019s dose", "The client's dose", "The client's dose" },
        { "a stray \u0092 quote", "a stray ' quote", "a stray ' quote" },
        { "first\nsecond", "first\nsecond", "first\nsecond" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        form.LoadRationaleText(text);
        EXPECT_EQ(text, QString::fromUtf8(c.rewritten));
        EXPECT_EQ(form.txtRationale.Text(), QString::fromUtf8(c.shown));
    }
    EXPECT_TRUE(presenter.boxes().empty());
}

// Review formats the rationale's glossary words and hides the view (its caller shows it); every
// other marker goes in every mode, and the hint range is the stem's alone.
TEST_F(QuestionFormTest, TheRationalesMarkersAreFormattedInReviewAndRemovedEverywhere)
{
    const QString rationale
        = QStringLiteral("{!gloss}Edema{/!gloss} is {!hint}fluid{/!hint} in the {x}tissue.");
    const struct {
        int mode;
        const char* marks;
        bool visible;
    } cases[] = {
        { kReview, "^^^^^........................", false },
        { kTest, ".............................", true },
        { kPretest, ".............................", true },
    };
    openBank({ { "001001", "Stem." } });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        startTest(c.mode, { "001001" });
        frmQuestions& form = show();
        form.vHintRange = QStringLiteral("5,5");
        form.txtRationale.setVisible(true);
        QString text = rationale;
        form.LoadRationaleText(text);
        EXPECT_EQ(form.txtRationale.Text(), "Edema is fluid in the tissue.");
        EXPECT_EQ(glossaryMarks(form.txtRationale), c.marks);
        expectGlossaryStyle(form.txtRationale);
        EXPECT_EQ(form.txtRationale.Visible(), c.visible);
        EXPECT_EQ(form.vHintRange, "5,5");
        close();
    }
}

// The rationale button appears with the rationale of an item that shows an ECG strip.
TEST_F(QuestionFormTest, TheRationaleButtonComesWithAnEcgStrip)
{
    openBank({ { "001001", "Stem." } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    for (bool ecg : { false, true }) {
        form.cmdRationale.setVisible(false);
        form.bEcgShown = ecg;
        QString text = QStringLiteral("Atrial fibrillation.");
        form.LoadRationaleText(text);
        EXPECT_EQ(form.cmdRationale.Visible(), ecg);
    }
}

} // namespace
