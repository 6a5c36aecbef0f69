// The question form's alternate item answers: the answer read back from the page or the click
// marker, judged and stored; the Review feedback of an alternate item; digit keys that tick and
// untick check boxes; and the navigations the page would start, which never take place.
#include "app/testing/frmQuestions.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/testing/AlternateItem.h"
#include "app/testing/CurrentQuestion.h"
#include "app/testing/FeedbackCaption.h"
#include "platform/base/Cp1252.h"
#include "platform/dao/Value.h"

#include <QStringList>

#include <cmath>

namespace velmora {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kCorrectMark = QStringLiteral("[correct]");
// The user submitted the page's form (a link followed by the user, as a form submission).
constexpr int kFormSubmittedByUser = 4096 + 64;

// The part of an item's key after its kind: "1, 3" of "N1: 1, 3".
QString keyOf(const QString& answerChar)
{
    return GetField(2, answerChar, QStringLiteral(":"));
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The lines of a decoded form string; none for a page without a form.
QStringList pairsOf(const QString& form)
{
    return form.isEmpty() ? QStringList() : form.split(kLineEnd);
}

int wholePixels(float value)
{
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

QString frmQuestions::ReadFormAnswers()
{
    QString form = QuillonQuestion.GetFormString(0, 0, QString());
    // In this order: a "&" or "+" that was typed arrives encoded and stays a character.
    form = ReplaceAll(form, QStringLiteral("&"), kLineEnd);
    form = ReplaceAll(form, QStringLiteral("+"), QStringLiteral(" "));
    return sURLDecode(form);
}

QString frmQuestions::sURLDecode(const QString& text)
{
    const QString plain = ReplaceAll(text, QStringLiteral("+"), QStringLiteral(" "));
    if (!plain.contains(u'%'))
        return plain;
    QString decoded;
    decoded.reserve(plain.size());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain[i] == u'%' && i + 2 < plain.size()) {
            const int high = hexDigit(plain[i + 1]);
            const int low = hexDigit(plain[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded += QChar(
                    platform::base::cp1252ToUnicode(static_cast<unsigned char>(high * 16 + low)));
                i += 2;
                continue;
            }
        }
        decoded += plain[i];
    }
    return decoded;
}

QString frmQuestions::NormalizeTypedAnswer(const QString& value)
{
    QString normal = value.toLower();
    normal.remove(u' ');
    if (normal.startsWith(QStringLiteral("0.")))
        normal = ReplaceAll(normal, QStringLiteral("0."), QStringLiteral("."));
    normal.remove(u',');
    return normal;
}

void frmQuestions::RecordItemAnswer()
{
    const TestState& s = testState();
    const ItemKind kind = ItemKindOf(s.gsAltAnswerChar);
    const QString key = keyOf(s.gsAltAnswerChar);
    QString correct;
    QString value;

    if (kind == ItemKind::HotSpot) {
        // Nothing was clicked while the marker is hidden.
        if (!showClickedHere.Visible())
            return;
        const int x = wholePixels(showClickedHere.Left() - imgQuestion.Left() + kClickMarkerOffset);
        const int y = wholePixels(showClickedHere.Top() - imgQuestion.Top() + kClickMarkerOffset);
        const HotSpotArea area = HotSpotAreaOf(s.gsAltAnswerChar);
        const bool inside = area.x1 <= x && x <= area.x2 && area.y1 <= y && y <= area.y2;
        StoreCurrentAnswer(QStringLiteral("N3: %1,%2").arg(x).arg(y)
            + (inside ? QStringLiteral(" ") + kCorrectMark : QString()));
        cmdCheckAnswer.setVisible(false);
        // The feedback takes both answers from the stored strings.
        value = key;
    } else if (kind == ItemKind::CheckBox) {
        correct = ReplaceAll(key, QStringLiteral(" "), QString());
        QStringList names;
        for (const QString& pair : pairsOf(ReadFormAnswers()))
            names.push_back(pair.section(u'=', 0, 0));
        value = names.join(u',');
        // Nothing ticked leaves the answer stored before, also one made with digit keys.
        if (value.isEmpty())
            return;
        StoreCurrentAnswer(value == correct ? s.gsAltAnswerChar : QStringLiteral("N1:") + value);
    } else if (kind == ItemKind::FillIn) {
        correct = key;
        // The page's one input: a "=" typed into it stays part of the value.
        const QStringList pairs = pairsOf(ReadFormAnswers());
        if (!pairs.isEmpty() && pairs.front().contains(u'='))
            value = pairs.front().section(u'=', 1);
        if (value.isEmpty())
            return;
        StoreCurrentAnswer(NormalizeTypedAnswer(value) == NormalizeTypedAnswer(correct)
                ? s.gsAltAnswerChar
                : QStringLiteral("N2:") + value);
    } else {
        return;
    }
    if (s.giTestMode == kReview)
        ShowItemAnswer(kind == ItemKind::HotSpot ? QString() : correct, value);
}

void frmQuestions::ShowItemAnswer(QString correct, QString given)
{
    const TestState& s = testState();
    const QString stored = CurrentAnswer();
    if (correct.isEmpty() || given.isEmpty()) {
        correct = keyOf(s.gsAltAnswerChar);
        given = GetField(2, stored, QStringLiteral(":"));
    }

    if (ItemKindOf(s.gsAltAnswerChar) == ItemKind::HotSpot) {
        ShowHotSpots(QStringLiteral("on"));
        if (stored.contains(kCorrectMark)) {
            lblRationale1.setCaption(QStringLiteral(" You answered correctly."));
        } else {
            const QString shows = QStringLiteral(" The green rectangle shows the correct answer.");
            lblRationale1.setCaption(
                given.isEmpty() ? shows + QStringLiteral(" Your answer: NONE") : shows);
            cmdRationale.setCaption(QStringLiteral(" Hide R&ationale"));
        }
        cmdRationale.setVisible(true);
    } else {
        lblRationale1.setCaption(
            FeedbackCaption(3, correct, given.isEmpty() ? QStringLiteral("NONE") : given));
    }

    if (!stored.isEmpty() || s.gbReviewAnswers) {
        // Without the question's row the captions stand alone.
        if (OpenQuestionRecordset(
                QStringLiteral("select AnswerChar,RationalText from v1questions where key = ?"),
                rsQuestion, { platform::dao::Value(CurrentKey().toStdString()) })) {
            const bool found = !rsQuestion.Eof();
            QString answerChar;
            QString rationale;
            if (found) {
                answerChar = QString::fromStdString(rsQuestion.Fields("answerchar").text());
                rationale = QString::fromStdString(rsQuestion.Fields("RationalText").text());
            }
            rsQuestion.Close();
            if (found) {
                rationale.replace(u'\r', u'\n');
                LoadRationaleText(rationale);
                ColorRationaleLabel(answerChar, stored);
                txtRationale.setVisible(true);
                cmdCheckAnswer.setVisible(false);
            }
        }
    }
    frameRationale.setVisible(true);
    lblFix.setVisible(true);
}

void frmQuestions::ToggleCheckboxAnswer(int n)
{
    const TestState& s = testState();
    // Reviewing a finished test changes none of its answers.
    if (s.gbReviewAnswers)
        return;
    QString list = CurrentAnswer();
    if (list.contains(QStringLiteral("N1:")))
        list = list.mid(list.indexOf(u':') + 1);
    const QString page = ReadFormAnswers().toLower();
    // Box names are single digits, so finding one in the list is exact.
    const QString box = QString::number(n);
    if (!page.contains(box + QStringLiteral("=on"))) {
        if (!list.contains(box))
            list = list.isEmpty() ? box : list + u',' + box;
    } else if (list.contains(box)) {
        list = ReplaceAll(list, box, QString());
        list = ReplaceAll(list, QStringLiteral(",,"), QStringLiteral(","));
    }

    QStringList ticked;
    for (int i = 1; i <= s.giNumAnswerBoxes; ++i) {
        if (list.contains(QString::number(i)))
            ticked.push_back(QString::number(i));
    }
    // A list that names no box of the page (what is left of "N" or of a blank) is no answer.
    StoreCurrentAnswer(ticked.isEmpty() ? QString() : QStringLiteral("N1:") + ticked.join(u','));
    BuildAnswerHtml();
}

void frmQuestions::QuillonQuestion_BeforeNavigate(
    QString& URL, int mFlags, int, QString&, QString&, QString&, bool& Cancel)
{
    if (mFlags == kFormSubmittedByUser) {
        // Enter in the page's input moves on, as the Next button does.
        Cancel = true;
        queueNext();
    }
    if (URL.toLower().contains(QStringLiteral("answer=")))
        Cancel = true;
}

// Next may ask a question, show another page in this very control or unload the form with it,
// none of which may happen while the control is inside its own event: it runs once the event has
// returned, once however often the form was submitted meanwhile, and not at all once the form has
// been unloaded.
void frmQuestions::queueNext()
{
    if (bNextQueued)
        return;
    bNextQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            bNextQueued = false;
            raiseEvent([this] { cmdNext_Click(); });
        },
        Qt::QueuedConnection);
}

} // namespace velmora
