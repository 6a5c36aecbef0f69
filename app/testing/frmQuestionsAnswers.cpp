// The question form's classic answers: the ECG strip, the option texts and their layout, choosing
// an option, marking the correct one, and the feedback line with the rationale.
#include "app/testing/frmQuestions.h"

#include "app/core/AnswerRules.h"
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/testing/ClassicText.h"
#include "app/testing/CurrentQuestion.h"
#include "app/testing/FeedbackCaption.h"
#include "app/testing/OptionLayout.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/Value.h"
#include "platform/forms/Application.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/Picture.h"

namespace velmora {

using namespace platform::forms;

namespace {

constexpr long kWhite = 0xFFFFFF;
constexpr long kBlack = 0;
constexpr long kBlue = 0xFF0000;
constexpr long kRed = 255;
// Indexes of the sixteen-colour palette that colour the feedback label.
constexpr int kPaletteGreen = 2;
constexpr int kPaletteRed = 4;
// How often an alternate item's load state is read again before the wait gives up.
constexpr int kMoreStatusReads = 1000;
constexpr int kOptions = 4;

platform::dao::Value keyParameter()
{
    return platform::dao::Value(CurrentKey().toStdString());
}

QString fieldText(const platform::dao::Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

// The option (0 to 3) of a classic answer "1" to "4"; -1 for anything else.
int optionOf(const QString& answer)
{
    if (answer.size() != 1 || answer[0] < u'1' || answer[0] > u'4')
        return -1;
    return answer[0].unicode() - u'1';
}

// Every carriage return without its line feed gets one, so that each line break of the rationale
// becomes a paragraph. The search starts at the second character: a break in front of the text
// stays as it is.
QString withLineFeeds(QString text)
{
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            text.insert(i + 1, u'\n');
    }
    return text;
}

} // namespace

void frmQuestions::ShowEcgStrip()
{
    bEcgShown = false;
    if (!OpenQuestionRecordset(
            QStringLiteral("SELECT ECG FROM v1ecg WHERE key = ?"), rsQuestion, { keyParameter() }))
        return;
    if (rsQuestion.Eof()) {
        rsQuestion.Close();
        return;
    }
    const QString file = fieldText(rsQuestion, "ECG");
    rsQuestion.Close();
    try {
        const auto path = platform::base::programFolder() / "images" / file.toStdString();
        picECG.setPicture(LoadPicture(QString::fromStdString(path.string())));
        bEcgShown = true;
    } catch (const platform::base::Error&) {
        // A strip that is missing or no picture is not shown; the question goes on without it.
    }
}

void frmQuestions::LoadAnswerTexts()
{
    if (!testState().gsAltAnswerChar.isEmpty()) {
        // The page of an alternate item: read its state until it is loaded, without a pause, and
        // give up after a fixed number of reads.
        int status = QuillonQuestion.LoadStatus();
        for (int read = 0; read < kMoreStatusReads && status != PageIsLoaded; ++read)
            status = QuillonQuestion.LoadStatus();
        return;
    }

    vOptionTexts.fill(std::nullopt);
    if (OpenQuestionRecordset(QStringLiteral("select answertext from v1answers where key = ?"),
            rsQuestion, { keyParameter() })) {
        // A key's rows come in the order they were inserted, which is display order. Each text
        // begins with its letter and a full stop ("A."), which the option button stands for.
        for (int i = 1; i <= kOptions && !rsQuestion.Eof(); ++i) {
            vOptionTexts[static_cast<std::size_t>(i)] = fieldText(rsQuestion, "answertext").mid(2);
            rsQuestion.MoveNext();
        }
        for (int i = kOptions; i < txtAnswer.Count(); ++i)
            txtAnswer(i).setVisible(false);
        rsQuestion.Close();
        layOutOptions();
    }
    checkAnswers();
}

// The options under the stem: the taller the stem, the lower the first option.
void frmQuestions::layOutOptions()
{
    const int lines = txtQuestion.LineCount();
    int top = FirstOptionTop(lines > 0 ? txtQuestion.LineTop(lines - 1) : 0);
    for (int i = 0; i < kOptions; ++i) {
        optAnswer(i).setTop(static_cast<float>(top));
        txtAnswer(i).setTop(static_cast<float>(top));
        top += kOptionStep;
        txtAnswer(i).setText(QString());
        const std::optional<QString>& text = vOptionTexts[static_cast<std::size_t>(i + 1)];
        // An option without a row has nothing to choose: neither its button nor its box shows.
        optAnswer(i).setVisible(text.has_value());
        txtAnswer(i).setVisible(text.has_value());
        if (text)
            loadOptionText(txtAnswer(i), *text);
    }
}

// The option text in the classic font, handed over in the system code page as the bank holds it.
void frmQuestions::loadOptionText(RichTextView& box, const QString& text)
{
    const std::string bytes = platform::base::qstringToCp1252(ClassicHtml(WrapSubSup(text)));
    DoEvents();
    box.LoadHtmlBytes(bytes);
    DoEvents();
}

void frmQuestions::checkAnswers()
{
    for (int i = 0; i < kOptions; ++i) {
        const std::optional<QString>& text = vOptionTexts[static_cast<std::size_t>(i + 1)];
        if (!text || !txtAnswer(i).Text().isEmpty())
            continue;
        RichTextView& spare = txtAnswer(i + kOptions);
        loadOptionText(spare, *text);
        spare.Move(txtAnswer(i).Left(), txtAnswer(i).Top());
        spare.setVisible(true);
        DoEvents();
    }
}

void frmQuestions::ClearAnswersBoxes()
{
    for (int i = 0; i < kOptions; ++i)
        optAnswer(i).setValue(false);
}

void frmQuestions::MarkCorrectOption()
{
    if (!testState().gsAltAnswerChar.isEmpty())
        return;
    if (!OpenQuestionRecordset(
            QStringLiteral("select AnswerChar,RationalText from v1questions where key = ?"),
            rsQuestion, { keyParameter() }))
        return;
    if (rsQuestion.Eof()) {
        rsQuestion.Close();
        return;
    }
    const int correct = optionOf(fieldText(rsQuestion, "AnswerChar").toUpper());
    rsQuestion.Close();
    if (correct >= 0) {
        for (int i = 0; i < kOptions; ++i)
            optAnswer(i).setForeColor(i == correct ? kBlue : kBlack);
    }
    // Nothing is selected in an option box, so its whole text takes the colour.
    for (int i = 0; i < kOptions; ++i)
        txtAnswer(i).setSelColor(optAnswer(i).ForeColor());
}

void frmQuestions::RestoreAnswer()
{
    const TestState& s = testState();
    const QString stored = CurrentAnswer();
    bSilentSelect = true;
    if (!s.gsAltAnswerChar.isEmpty()) {
        if (!TrimBlanks(stored).isEmpty())
            BuildAnswerHtml();
    } else if (const int option = optionOf(stored); option >= 0) {
        optAnswer(option).setValue(true);
    } else if (!s.gbReviewAnswers) {
        txtRationale.setText(QString());
        txtRationale.setVisible(false);
        lblRationale1.setCaption(QString());
        lblRationale1.setBackColor(kWhite);
        lblRationale1.setForeColor(kBlack);
    }
    bSilentSelect = false;
}

// The correct answer and the rationale of the question shown, every line break of the rationale
// made a carriage return and line feed. False when the query failed (it said so) or found nothing.
bool frmQuestions::prepareRationale(QString& answerChar, QString& rationale)
{
    if (!OpenQuestionRecordset(
            QStringLiteral("select AnswerChar,RationalText from v1questions where key = ?"),
            rsQuestion, { keyParameter() }))
        return false;
    const bool found = !rsQuestion.Eof();
    if (found) {
        answerChar = fieldText(rsQuestion, "AnswerChar");
        rationale = withLineFeeds(fieldText(rsQuestion, "RationalText"));
    }
    rsQuestion.Close();
    return found;
}

void frmQuestions::ShowRationale()
{
    if (!testState().gsAltAnswerChar.isEmpty()) {
        ShowItemAnswer(QString(), QString());
        return;
    }
    QString answerChar;
    QString rationale;
    if (!prepareRationale(answerChar, rationale))
        return;
    // An unanswered question reads "NONE"; a single blank stored for one is shown as it stands.
    const QString given = CurrentAnswer();
    const QString correct = answerChar.toUpper();
    if (given.isEmpty())
        lblRationale1.setCaption(FeedbackCaption(2, correct, QStringLiteral("NONE")));
    else if (given.toUpper() == QStringLiteral("N"))
        lblRationale1.setCaption(FeedbackCaption(3, correct, QStringLiteral("NONE")));
    else
        lblRationale1.setCaption(FeedbackCaption(3, correct, given));
    LoadRationaleText(rationale);
    ColorRationaleLabel(answerChar, given);
    txtRationale.setVisible(true);
    frameRationale.setVisible(true);
    lblRemoveBorder.setVisible(true);
}

void frmQuestions::ColorRationaleLabel(const QString& correct, const QString& given)
{
    const bool right = !given.isEmpty()
        && (QString::compare(given, correct, Qt::CaseInsensitive) == 0
            || IsAnswerCorrect(CurrentAnswer(), correct));
    lblRationale1.setBackColor(QBColor(right ? kPaletteGreen : kPaletteRed));
    // Black would be unreadable on the dark red and poor on the green: white is clear on both.
    lblRationale1.setForeColor(kWhite);
}

void frmQuestions::optAnswer_Click(int Index)
{
    const TestState& s = testState();
    DoEvents();
    if (!s.gsAltAnswerChar.isEmpty() || bActivatePending || bSilentSelect)
        return;
    if (s.gbReviewAnswers) {
        // A finished test keeps its answers: the stored choice comes back.
        const int stored = optionOf(CurrentAnswer());
        bSilentSelect = true;
        if (stored >= 0)
            optAnswer(stored).setValue(true);
        else
            ClearAnswersBoxes();
        bSilentSelect = false;
        return;
    }
    StoreCurrentAnswer(QString::number(Index + 1));
    if (s.giTestMode == kReview)
        showFeedbackAtOnce();
    cmdNext.setSelected(true);
    cmdNext.setForeColor(kRed);
    cmdNext.SetFocus();
}

// Review mode answers a choice at once. When the rationale cannot be read the choice stays stored
// without feedback.
void frmQuestions::showFeedbackAtOnce()
{
    QString answerChar;
    QString rationale;
    if (!prepareRationale(answerChar, rationale))
        return;
    const QString given = CurrentAnswer();
    lblRationale1.setCaption(FeedbackCaption(3, answerChar.toUpper(), given));
    LoadRationaleText(rationale);
    ColorRationaleLabel(answerChar, given);
    txtRationale.setVisible(true);
    if (!bActivatePending)
        txtRationale.SetFocus();
}

// A click on an option's text chooses the option; the spare boxes stand for the options they
// cover.
void frmQuestions::txtAnswer_Click(int Index)
{
    optAnswer(Index % kOptions).setValue(true);
}

} // namespace velmora
