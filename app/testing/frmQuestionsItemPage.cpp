// The question form's alternate item page: the item's page in QuillonQuestion, the hot-spot
// picture under it, a stored answer written back into the page or drawn over the picture (the
// click marker and the correct rectangle), image references into the image folder, and the
// control's own events.
#include "app/testing/frmQuestions.h"

#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "app/core/modLibrary.h"
#include "app/testing/AlternateItem.h"
#include "app/testing/CurrentQuestion.h"
#include "platform/base/Error.h"
#include "platform/base/FileUrl.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/Value.h"
#include "platform/forms/Application.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Picture.h"

#include <cmath>
#include <set>

namespace velmora {

using namespace platform::forms;

namespace {

constexpr auto kAnyCase = Qt::CaseInsensitive;
// The page of a check-box or fill-in item and the backdrop behind it.
constexpr int kPageHeight = 240;
constexpr int kPageBackDropHeight = 270;
// The backdrop behind a hot-spot item's text and picture.
constexpr int kHotSpotBackDropHeight = 415;
// The rectangle's edges are 3 pixels thick; the bottom one is as much longer, so that it also
// covers the corner under the right edge.
constexpr int kEdgeThickness = 3;

const QString kMicroLitre = QStringLiteral("&#956;l");
const QString kMicroLitreTag = QStringLiteral("<IMG SRC=\"mu-l.gif\">");

QString imagesFolder()
{
    return QString::fromStdString((platform::base::programFolder() / "images").string());
}

// The file URL of a picture of the image folder.
QString imageUrl(const QString& name)
{
    const QString path = imagesFolder() + u'/' + name;
    return QString::fromStdString(platform::base::fileUrlFromPath(path.toStdString()));
}

// The first ">" at or after from ends the tag; without one it runs to the end of the page.
QString tagFrom(const QString& html, qsizetype from)
{
    const qsizetype end = html.indexOf(u'>', from);
    return html.mid(from, end < 0 ? -1 : end - from + 1);
}

// Check boxes are named "1", "2", ... without a gap; the first missing name ends the count.
int countAnswerBoxes(const QString& html)
{
    constexpr int kMostBoxes = 9;
    for (int box = 1; box <= kMostBoxes; ++box) {
        if (!html.contains(QStringLiteral("NAME=\"%1").arg(box), kAnyCase))
            return box - 1;
    }
    return kMostBoxes;
}

// Ticks the boxes a stored list names ("1,3"), in whatever order and however often each is
// named. False when the page lacks one of them.
bool tickBoxes(QString& html, const QString& list)
{
    bool allFound = true;
    std::set<QString> ticked;
    for (const QString& name : list.split(u',')) {
        if (name.isEmpty() || !ticked.insert(name).second)
            continue;
        const qsizetype at = html.indexOf(QStringLiteral("NAME=\"") + name, 0, kAnyCase);
        if (at < 0) {
            allFound = false;
            continue;
        }
        const QString tag = tagFrom(html, at);
        html = ReplaceAll(html, tag, QString(tag).replace(u'>', QStringLiteral(" checked>")));
    }
    return allFound;
}

// The typed value into the fill-in input, escaped so that it stays one attribute value: the
// control decodes it back to what was typed.
void writeTypedValue(QString& html, const QString& value)
{
    const qsizetype at = html.indexOf(QStringLiteral("NAME=\"ANSWER"), 0, kAnyCase);
    if (at < 0)
        return;
    const QString tag = tagFrom(html, at);
    const QString withValue = QString(tag).replace(
        u'>', QStringLiteral(" value=\"") + value.toHtmlEscaped() + QStringLiteral("\" >"));
    html = ReplaceAll(html, tag, withValue);
}

} // namespace

void frmQuestions::LoadItemPage(QString& html)
{
    TestState& s = testState();
    const ItemKind kind = ItemKindOf(s.gsAltAnswerChar);
    if (kind == ItemKind::HotSpot) {
        lblDebug.setCaption(QStringLiteral("1"));
        placeHotSpotPicture(html);
        if (!s.gbReviewAnswers) {
            frameRationale.setVisible(false);
            lblFix.setVisible(false);
        }
    } else {
        QuillonQuestion.setHeight(kPageHeight);
        imgQuestion.setVisible(false);
        lblBackDrop.setHeight(kPageBackDropHeight);
        lblRemoveBorder.setVisible(false);
        if (kind == ItemKind::CheckBox)
            s.giNumAnswerBoxes = countAnswerBoxes(html);
        if (kind == ItemKind::FillIn) {
            if (CurrentAnswer().isEmpty())
                StoreCurrentAnswer(QStringLiteral(" "));
            html = ReplaceAll(html, kMicroLitre, kMicroLitreTag);
            if (html.contains(QStringLiteral("<img"), kAnyCase)) {
                QuillonQuestion.setVisible(false);
                FixImages(html);
            }
        }
    }
    if (s.giTestMode == kReview && TrimBlanks(CurrentAnswer()).isEmpty())
        cmdCheckAnswer.setVisible(true);

    lblDebug.setCaption(QStringLiteral("3"));
    DoEvents();
    ShowHtmlInControl(html, QuillonQuestion);
    // A handler that ran during the wait may have unloaded the form.
    if (!IsLoaded())
        return;
    lblDebug.setCaption(QStringLiteral("4"));
    DoEvents();

    if (kind == ItemKind::HotSpot)
        fitPageToText();
    QuillonQuestion.setVisible(true);
    if (kind == ItemKind::CheckBox && !bActivatePending)
        txtNoFocus.SetFocus();
    if (kind == ItemKind::FillIn) {
        if (CurrentAnswer().isEmpty())
            StoreCurrentAnswer(QStringLiteral(" "));
        QuillonQuestion.SetFocus();
    }
}

// The picture named by the page's first picture tag goes under the page, centred, and every copy
// of the tag leaves the page. Without a picture (no tag, or one that cannot be loaded) the picture
// control stays hidden: it never shows the picture of an earlier item.
void frmQuestions::placeHotSpotPicture(QString& html)
{
    const qsizetype start = html.indexOf(QStringLiteral("<IMG"), 0, kAnyCase);
    if (start < 0) {
        imgQuestion.setVisible(false);
        return;
    }
    const QString tag = tagFrom(html, start);
    // The name is whatever the tag's first two double quotes enclose.
    const QString name = ExtractBetween(1, tag, QStringLiteral("\"\""));
    bool loaded = true;
    try {
        imgQuestion.setPicture(LoadPicture(imagesFolder() + u'/' + name));
        lblDebug.setCaption(QStringLiteral("2"));
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
        loaded = false;
    }
    html = ReplaceAll(html, tag, QString());
    if (!loaded) {
        imgQuestion.setVisible(false);
        return;
    }
    imgQuestion.setLeft(
        QuillonQuestion.Left() + (QuillonQuestion.Width() - imgQuestion.Width()) / 2);
    imgQuestion.setVisible(true);
    lblBackDrop.setHeight(kHotSpotBackDropHeight);
    lblRemoveBorder.setVisible(true);
    pictureToFront();
}

// The picture comes to the front of the labels around it. What lies over it keeps its place above
// it, as windows do above a picture: the rationale panel, the marker and the rectangle's edges
// drawn on it, the cover that hides the question area while a question is built, the debug list.
void frmQuestions::pictureToFront()
{
    imgQuestion.ZOrder(0);
    frameRationale.ZOrder(0);
    showClickedHere.ZOrder(0);
    for (int i = 0; i < showCorrectLoc.Count(); ++i)
        showCorrectLoc(i).ZOrder(0);
    txtCover.ZOrder(0);
    lstQIDs.ZOrder(0);
}

// A hot-spot item's page is cut to its text, the longer the text the taller, and the picture
// stands right under it.
void frmQuestions::fitPageToText()
{
    const int size = QuillonQuestion.GetTextSize(QString());
    const qsizetype length = QuillonQuestion.GetText(QString(), 0, size).size();
    QuillonQuestion.setHeight(length < 100 ? 40 : length <= 246 ? 50 : 65);
    imgQuestion.setTop(QuillonQuestion.Top() + QuillonQuestion.Height());
}

void frmQuestions::BuildAnswerHtml()
{
    const QString key = CurrentKey();
    if (!OpenQuestionRecordset(QStringLiteral("select StemText from v1Questions where key = ?"),
            rsQuestion, { platform::dao::Value(key.toStdString()) }))
        return;
    if (rsQuestion.Eof()) {
        rsQuestion.Close();
        return;
    }
    QString html = QString::fromStdString(rsQuestion.Fields("StemText").text());
    rsQuestion.Close();
    const QString answer = CurrentAnswer();

    switch (ItemKindOf(testState().gsAltAnswerChar)) {
    case ItemKind::CheckBox: {
        const QString list = ReplaceAll(
            TrimBlanks(GetField(2, answer, QStringLiteral(":"))), QStringLiteral(" "), {});
        if (!list.isEmpty() && !tickBoxes(html, list)) {
            // The stored answer names a box the page does not have: said once, and the page is
            // shown with the boxes it has; the stored answer stays as it is.
            testState().gbSkipHighlight = true;
            MsgBox(QStringLiteral("Internal error: there is a problem with question ") + key
                    + QStringLiteral("."),
                vbOKOnly, AppTitle());
        }
        break;
    }
    case ItemKind::FillIn: {
        const QString value = TrimBlanks(GetField(2, answer, QStringLiteral(":")));
        if (value.isEmpty())
            return;
        writeTypedValue(html, value);
        break;
    }
    case ItemKind::HotSpot:
        if (std::optional<ClickPoint> point = StoredClickPoint(answer)) {
            PlaceClickMark(point->x, point->y, QStringLiteral("pixels"));
            ShowHotSpots(QStringLiteral("on"));
        }
        return;
    case ItemKind::None:
        break;
    }
    ShowHtmlInControl(fixHTML(html), QuillonQuestion);
}

void frmQuestions::ShowHotSpots(const QString& state)
{
    const bool on = state == QStringLiteral("on");
    if (on) {
        const HotSpotArea area = HotSpotAreaOf(testState().gsAltAnswerChar);
        const float left = imgQuestion.Left() + static_cast<float>(area.x1);
        const float top = imgQuestion.Top() + static_cast<float>(area.y1);
        const float right = imgQuestion.Left() + static_cast<float>(area.x2);
        const float bottom = imgQuestion.Top() + static_cast<float>(area.y2);
        showCorrectLoc(0).Move(left, top);
        showCorrectLoc(0).setWidth(right - left);
        showCorrectLoc(1).Move(right, top);
        showCorrectLoc(1).setHeight(bottom - top);
        showCorrectLoc(2).Move(left, bottom);
        showCorrectLoc(2).setWidth(right - left + kEdgeThickness);
        showCorrectLoc(3).Move(left, top);
        showCorrectLoc(3).setHeight(bottom - top);
    }
    for (int i = 0; i < showCorrectLoc.Count(); ++i)
        showCorrectLoc(i).setVisible(on);
}

void frmQuestions::PlaceClickMark(float& x, float& y, const QString& unit)
{
    if (unit == QStringLiteral("twips")) {
        x = ScaleX(x, vbTwips, vbPixels);
        y = ScaleY(y, vbTwips, vbPixels);
    }
    showClickedHere.setTop(imgQuestion.Top() + y - kClickMarkerOffset);
    showClickedHere.setLeft(std::nearbyint(imgQuestion.Left() + x - kClickMarkerOffset));
    showClickedHere.setVisible(true);
    showClickedHere.SetFocus();
}

// The value of every picture tag's source becomes the file URL of that name in the image folder.
// The source is the first pair of double quotes after the first "src" after the tag's start; a
// tag without such a pair is left as it stands. The search goes on after the value just written,
// so no source is rewritten twice.
void frmQuestions::FixImages(QString& html)
{
    qsizetype start = 0;
    while (start < html.size()) {
        const qsizetype tag = html.indexOf(QStringLiteral("<img"), start, kAnyCase);
        if (tag < 0)
            return;
        start = tag + 10;
        const qsizetype source = html.indexOf(QStringLiteral("src"), tag, kAnyCase);
        if (source < 0)
            continue;
        const qsizetype open = html.indexOf(u'"', source);
        const qsizetype close = open < 0 ? -1 : html.indexOf(u'"', open + 1);
        if (close < 0)
            continue;
        const QString url = imageUrl(html.mid(open + 1, close - open - 1));
        html = html.left(open + 1) + url + html.mid(close);
        start = std::max(start, open + 1 + url.size() + 1);
    }
}

QString frmQuestions::fixHTML(const QString& html)
{
    QString page = ReplaceAll(html, kMicroLitre, kMicroLitreTag);
    if (page.contains(QStringLiteral("<img"), kAnyCase))
        FixImages(page);
    return page;
}

void frmQuestions::imgQuestion_MouseDown(int, int, float X, float Y)
{
    if (ItemKindOf(testState().gsAltAnswerChar) != ItemKind::HotSpot)
        return;
    PlaceClickMark(X, Y, QStringLiteral("twips"));
}

void frmQuestions::QuillonQuestion_GotFocus()
{
    HighlightCommandButton(*this, &txtNoFocus, false);
}

void frmQuestions::QuillonQuestion_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyReturn)
        cmdNext.SetFocus();
}

// The page losing the focus, the pointer moving over it and its objects changing state need
// nothing of the form.
void frmQuestions::QuillonQuestion_LostFocus()
{
}

void frmQuestions::QuillonQuestion_MouseMove(int, int, int, int)
{
}

void frmQuestions::QuillonQuestion_ObjectStatusChange(QString&, int)
{
}

} // namespace velmora
