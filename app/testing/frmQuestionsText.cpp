// The question form's classic item text: the rationale's load, the glossary and hint markers, and
// the glossary words under the pointer.
#include "app/testing/frmQuestions.h"

#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/testing/ClassicText.h"
#include "platform/base/Error.h"
#include "platform/dao/Value.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MsgBox.h"

#include <cmath>

namespace velmora {

using namespace platform::forms;

namespace {

const QString kGlossaryOpen = QStringLiteral("{!gloss}");
const QString kGlossaryClose = QStringLiteral("{/!gloss}");
const QString kHintOpen = QStringLiteral("{!hint}");
constexpr long kGlossaryColour = 0xFF0000; // blue
// The rationale's view lies this far below the top of the panel's pointer positions.
constexpr float kRationaleOffset = 900;
// The pop-up's offsets from the form's corner, in twips.
constexpr float kPopUpTopOffset = 580;
constexpr float kPopUpLeftOffset = 1720;
constexpr float kPopUpQuestionLeft = 10;

void showError(const char* what, const platform::base::Error& error)
{
    MsgBox(QString::fromLatin1(what) + QString::number(error.number()) + QStringLiteral(", ")
            + QString::fromStdString(error.description()),
        vbInformation | vbOKOnly, AppTitle());
}

// 1-based position of find in text from the 1-based position start on, 0 when it is not there.
int inStr(int start, const QString& text, const QString& find)
{
    return static_cast<int>(text.indexOf(find, start - 1)) + 1;
}

// Whether the one character at position carries the glossary mark.
bool glossaryCharacter(RichTextView& view, int position)
{
    view.setSelStart(position);
    view.setSelLength(1);
    return view.SelUnderline();
}

} // namespace

void frmQuestions::LoadRationaleText(QString& text)
{
    if (text.toUpper().contains(QStringLiteral("<SUB>"))) {
        text = ReplaceAll(text, QStringLiteral("<SUB>"), QStringLiteral("<SMALL><SUB>"));
        text = ReplaceAll(text, QStringLiteral("</SUB>"), QStringLiteral("</SUB></SMALL>"));
    }
    // The right single quotation mark of the system code page, as the texts hold it (or as a byte
    // read without the code page).
    text.replace(QChar(0x2019), u'\'');
    text.replace(QChar(0x0092), u'\'');
    try {
        txtRationale.setHideSelection(true);
        txtRationale.Refresh();
        DoEvents();
        QString t = ConvertTagMarkers(text);
        t.replace(u'\n', QStringLiteral("<p>"));
        t = WrapSubSup(t);
        const bool review = testState().giTestMode == kReview;
        if (review)
            txtRationale.setVisible(false);
        txtRationale.LoadHtml(ClassicHtml(t));
        DoEvents();
        // Review shows the glossary words; every other marker goes in every mode.
        if (review)
            FormatMarkers(QStringLiteral("glossary"), txtRationale);
        StripRationaleMarkers();
        txtRationale.setHideSelection(false);
        if (bEcgShown)
            cmdRationale.setVisible(true);
        DoEvents();
    } catch (const platform::base::Error& error) {
        showError("Error loading rationale: ", error);
    }
}

void frmQuestions::FormatMarkers(const QString&, RichTextView& control)
{
    try {
        QString text = control.Text();
        int pos = inStr(1, text, kGlossaryOpen);
        while (pos > 0) {
            // The marked segment: opening marker, word and closing marker. Without a closing
            // marker it is cut at the same length all the same, and the loop goes on.
            const QString rest = text.mid(pos - 1);
            const int e = inStr(1, rest, kGlossaryClose);
            const QString segment = rest.left(e + static_cast<int>(kGlossaryClose.size()) - 1);
            const QString word = TrimBlanks(ExtractBetween(1, segment, QStringLiteral("}{")));

            control.setHideSelection(true);
            control.setSelStart(pos - 1);
            control.setSelLength(static_cast<int>(segment.size()));
            control.setSelText(QString());
            DoEvents();
            // The word goes in where the segment was, with the glossary style set there.
            control.setSelStyleFlag(true);
            control.setSelUnderline(true);
            control.setSelBold(false);
            control.setSelColor(kGlossaryColour);
            control.setSelText(word);
            DoEvents();
            text = control.Text();
            control.setHideSelection(false);
            pos = inStr(1, text, kGlossaryOpen);
        }
        control.setSelStart(0);
    } catch (const platform::base::Error& error) {
        showError("Error setting glossary: ", error);
    }
}

void frmQuestions::StripQuestionMarkers()
{
    stripMarkers(txtQuestion, true);
}

void frmQuestions::StripRationaleMarkers()
{
    stripMarkers(txtRationale, false);
}

// A "{" without a "}" after it ends the removal; the rest of the text stays as it is.
void frmQuestions::stripMarkers(RichTextView& control, bool recordHint)
{
    QString text = control.Text();
    int pos = inStr(1, text, QStringLiteral("{"));
    while (pos > 0) {
        const int end = inStr(pos, text, QStringLiteral("}"));
        if (end == 0)
            break;
        const QString marker = text.mid(pos - 1, end - pos + 1);
        control.setSelStart(pos - 1);
        control.setSelLength(end - pos + 1);
        control.setSelText(QString());
        DoEvents();
        text = control.Text();
        if (recordHint && marker == kHintOpen) {
            // s: the first character of the passage, now that its marker is gone; the passage
            // ends at the next marker (its closing one), or with the text.
            const int s = control.SelStart() + 1;
            int e = inStr(s, text, QStringLiteral("{"));
            if (e == 0)
                e = static_cast<int>(text.size()) + 1;
            vHintRange = QStringLiteral("%1,%2").arg(s - 1).arg(e - s);
        }
        pos = inStr(1, text, QStringLiteral("{"));
    }
    control.setSelLength(0);
}

// The glossary word under the pointer: the run of marked characters around the one clicked.
void frmQuestions::textView_MouseDown(RichTextView& view, float X, float Y)
{
    view.setHideSelection(true);
    const int pos
        = view.CharFromPoint(static_cast<int>(std::lround(X)), static_cast<int>(std::lround(Y)));
    if (pos >= 0 && glossaryCharacter(view, pos)) {
        int first = pos;
        while (first >= 1 && glossaryCharacter(view, first - 1))
            --first;
        const QString text = view.Text();
        int end = pos + 1;
        while (end < static_cast<int>(text.size()) && glossaryCharacter(view, end))
            ++end;
        const QString word = text.mid(first, end - first);
        ShowGlossaryTerm(word, view, X, &view == &txtRationale ? Y - kRationaleOffset : Y);
    }
    view.setSelLength(0);
    view.setHideSelection(false);
}

// The hand over a glossary word, the default pointer elsewhere on the text.
void frmQuestions::textView_MouseMove(RichTextView& view, float X, float Y)
{
    TestState& s = testState();
    view.setHideSelection(true);
    const int pos
        = view.CharFromPoint(static_cast<int>(std::lround(X)), static_cast<int>(std::lround(Y)));
    if (pos >= 0 && glossaryCharacter(view, pos)) {
        s.gbHandCursor = true;
        SetHandCursor(QStringLiteral("on"));
        s.gbHandCursor = false;
    } else {
        SetHandCursor(QStringLiteral("off"));
    }
    view.setSelLength(0);
    view.setHideSelection(false);
}

void frmQuestions::ShowGlossaryTerm(
    const QString& word, const RichTextView& control, float X, float Y)
{
    TestState& s = testState();
    s.gsFormParam = word;
    for (int lookUp = 1;; ++lookUp) {
        // The word is looked up as it stands, quotes and all; the column compares without regard
        // to case.
        platform::dao::Recordset rs;
        if (!OpenQuestionRecordset(QStringLiteral("SELECT * from glossary WHERE GlossaryWord=?"),
                rs, { platform::dao::Value(s.gsFormParam.toStdString()) }))
            return;
        if (rs.RecordCount() != 0)
            break;
        if (s.gsFormParam.endsWith(QStringLiteral("'s")))
            s.gsFormParam.chop(2);
        else if (s.gsFormParam.endsWith(u's'))
            s.gsFormParam.chop(1);
        else
            s.gsFormParam += u's';
        if (lookUp == 3) {
            MsgBox(QStringLiteral("The glossary term '") + s.gsFormParam
                    + QStringLiteral("' cannot be found."),
                vbInformation | vbOKOnly, AppTitle());
            return;
        }
    }

    frmGlossaryTerm& popUp = LoadForm<frmGlossaryTerm>();
    // The pop-up unloads itself when its own look-up finds nothing.
    if (!popUp.IsLoaded())
        return;
    // Beside the point clicked, in twips on the screen: x stays in pixels, as it always has.
    const float x = ScaleX(X, vbTwips, vbPixels) + control.Left();
    const float y
        = ScaleY(std::floor(ScaleY(Y, vbTwips, vbPixels) + control.Top()), vbPixels, vbTwips);
    const float a = Top() + kPopUpTopOffset;
    const float b = Left() + kPopUpLeftOffset;
    if (&control == &txtRationale)
        popUp.Move(b + x, a + y);
    else
        popUp.Move(Left() + kPopUpQuestionLeft, a + y);
    popUp.Show(vbModal);
}

} // namespace velmora
