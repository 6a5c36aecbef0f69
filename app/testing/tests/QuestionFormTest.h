#pragma once

#include "app/core/tests/ProgramFixture.h"
#include "testsupport/FakeControl.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

namespace velmora {
class frmQuestions;
}
namespace platform::forms {
class RichTextView;
}

// One question of a test bank; an alternate item (answer key "N1:...", "N2:...", "N3:...") has no
// correct text. A classic item's option texts become its rows of v1answers, in this order.
struct BankItem {
    QString key;
    QString stem;
    QString answerChar = QStringLiteral("3");
    QString rationale = QStringLiteral("Because.");
    std::vector<QString> options { QStringLiteral("A. Raise the head of the bed"),
        QStringLiteral("B. Call the provider"), QStringLiteral("C. Give oxygen"),
        QStringLiteral("D. Record the finding") };
    bool alternate() const { return answerChar.startsWith(u'N'); }
};

// Tests of the question form offscreen: a program folder with a small question bank of the
// program's schema, the fake HTML control in place of the control, and a test state ready to show.
class QuestionFormTest : public ProgramTest {
protected:
    // The program folder also holds the hand pointer "images/hand.cur".
    void SetUp() override;
    // A picture of 320 by 240 pixels as "images/hot.gif" of the program folder.
    void addHotSpotPicture();

    // Writes the bank (the items with their option texts, the chapters "001" and "002", and more
    // rows) and opens it; a user schema given replaces the usual one.
    void openBank(const std::vector<BankItem>& items, const MoreTables& more = {},
        const char* userSchema = nullptr);
    // The test state of a test of these keys in that mode, on question current, none answered.
    static void startTest(int mode, const std::vector<QString>& keys, int current = 1);

    // The form loaded (not yet activated), or shown and so activated once.
    velmora::frmQuestions& load();
    velmora::frmQuestions& show();
    // The form unloaded and destroyed.
    void close();

    // What the fake control recorded since the last take.
    std::vector<std::string> takeControlLog(velmora::frmQuestions& form);
    // The texts of the pages the control was given since the last take, oldest first.
    std::vector<QString> pagesShown(velmora::frmQuestions& form);
    // The fake control's test interface.
    static testsupport::fake::IFakeControlScript& script(velmora::frmQuestions& form);
    // What submitting the page's form sends from now on.
    static void scriptForm(velmora::frmQuestions& form, const QString& sent);

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };
};

// The stored answer of the current question, and storing one.
QString storedAnswer();
void store(const QString& answer);

// Alternate item pages: three check boxes named 1 to 3, a fill-in input named ANSWER1, a hot-spot
// item's text with the picture "hot.gif", and the key of a hot-spot item whose correct rectangle
// runs from (10, 20) to (110, 80).
extern const QString kItemCheckBoxes;
extern const QString kItemFillIn;
extern const QString kItemHotSpot;
extern const QString kItemHotSpotKey;

// The bank's chapter titles.
extern const QString kChapter1Title;
extern const QString kChapter2Title;

// Glossary rows for a bank: one term and definition each.
platform::dao::testing::TableRows glossaryRows(const std::vector<QString>& words);

// Where a character of a view lies, as Qt places the caret before and after it: the middle of its
// box relative to the view's widget (pixels), and its box relative to the form.
QPoint middleOf(const platform::forms::RichTextView& view, int position);
QRect boxOf(const platform::forms::RichTextView& view, int from, int to);
// The colour a character is drawn in; invalid when it has none of its own.
QColor colourOf(const platform::forms::RichTextView& view, int position);
