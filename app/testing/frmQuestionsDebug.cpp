// The question form's tools for checking the question bank, offered in debug mode only: the
// current question answered correctly, a jump to any key of the bank, and the list of the test's
// keys with its duplicate check.
#include "app/testing/frmQuestions.h"

#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/testing/AlternateItem.h"
#include "app/testing/CurrentQuestion.h"
#include "app/testing/frmGoTo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"

namespace velmora {

using namespace platform::forms;

namespace {

// frmGoTo stands this far (twips) left of the question form's right edge.
constexpr float kGoToFromRight = 2000;
const QString kEntrySeparator = QStringLiteral("  -  ");
// A key is the first six characters of an entry of the key list.
constexpr int kKeyLength = 6;
constexpr int kNumberWidth = 5;

} // namespace

// A check-box or fill-in item takes its key as the answer, as a right answer is stored; a hot-spot
// item gets a click on the first corner of its rectangle, which Next records; a classic item has
// its option chosen by the program, whose click stores it. Any other key answers nothing.
void frmQuestions::butDebug_Click()
{
    const TestState& s = testState();
    const QString correct = entryAt(s.gsCorrectAnswers, s.giCurQuestion);
    if (!s.gsAltAnswerChar.isEmpty()) {
        if (ItemKindOf(s.gsAltAnswerChar) == ItemKind::HotSpot) {
            const HotSpotArea area = HotSpotAreaOf(s.gsAltAnswerChar);
            float x = static_cast<float>(area.x1);
            float y = static_cast<float>(area.y1);
            PlaceClickMark(x, y, QStringLiteral("pixels"));
        } else {
            StoreCurrentAnswer(s.gsAltAnswerChar);
            BuildAnswerHtml();
        }
    } else if (correct.size() == 1 && correct[0] >= u'1' && correct[0] <= u'4') {
        optAnswer(correct[0].unicode() - u'1').setValue(true);
    }
    DoEvents();
    if (!IsLoaded())
        return;
    cmdNext_Click();
}

// The slot's key is replaced and the question shown anew; its stored answer stays as it was.
void frmQuestions::butGoTo_Click()
{
    TestState& s = testState();
    s.gsFormParam.clear();
    frmGoTo& goTo = LoadForm<frmGoTo>();
    goTo.setTop(Top());
    goTo.setLeft(Left() + Width() - kGoToFromRight);
    goTo.Show(vbModal);
    if (s.gsFormParam.isEmpty() || !IsLoaded())
        return;
    if (s.giCurQuestion >= 0 && s.giCurQuestion < static_cast<int>(s.gsQuestionKeys.size()))
        s.gsQuestionKeys[static_cast<std::size_t>(s.giCurQuestion)]
            = GetField(1, s.gsFormParam, QStringLiteral(" "));
    ShowQuestion();
    if (!IsLoaded())
        return;
    txtCover.setVisible(false);
    s.gsFormParam.clear();
}

// Each press shows the next of three states: the keys in order with their question numbers (and
// the duplicates named), the question numbers in order with their keys, the list hidden.
void frmQuestions::butQList_Click()
{
    TestState& s = testState();
    if (iQListStep == 2) {
        lstQIDs.setVisible(false);
        iQListStep = 0;
        return;
    }
    lstQIDs.Clear();
    for (int i = 1; i <= s.giNumQuestions; ++i) {
        const QString key = entryAt(s.gsQuestionKeys, i);
        const QString number = QString::number(i);
        if (iQListStep == 0)
            lstQIDs.AddItem(key + kEntrySeparator + number);
        else
            lstQIDs.AddItem(
                PadLeft(number, QStringLiteral(" "), kNumberWidth) + kEntrySeparator + key);
    }
    if (iQListStep == 0) {
        // Sorted by key, a key that appears twice stands twice in a row.
        QString duplicates;
        for (int j = 1; j < lstQIDs.ListCount(); ++j) {
            const QString key = lstQIDs.List(j).left(kKeyLength);
            if (key == lstQIDs.List(j - 1).left(kKeyLength))
                duplicates += key + QStringLiteral(", ");
        }
        if (!duplicates.isEmpty()) {
            s.gbSkipHighlight = true;
            MsgBox(QStringLiteral("The following questions are duplicates: ") + duplicates,
                vbOKOnly, AppTitle());
        }
    }
    lstQIDs.setVisible(true);
    iQListStep = iQListStep == 0 ? 1 : 2;
}

} // namespace velmora
