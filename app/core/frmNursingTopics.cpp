#include "app/core/frmNursingTopics.h"

#include "app/core/SelectionQuery.h"

#include <algorithm>
#include <iterator>

namespace velmora {

using namespace platform::forms;

namespace {

// The headings, each followed by its chapters up to the next heading (or the last box).
constexpr int kHeadings[] = { 0, 6, 12, 18, 23 };
// The first box of the right-hand column.
constexpr int kRightColumn = 18;

const char* const kCaptions[] = { "Fundamentals of Nursing", "Basic Physical Care",
    "Basic Psychosocial Needs", "Medication and I.V. Administration", "Basic Physical Assessment",
    "The Nursing Process", "Pediatric Nursing", "Infant", "Toddler", "Preschooler",
    "School-Age Child", "Adolescent", "Psychiatric and Mental Health Nursing",
    "Foundations of Psychiatric Nursing", "Anxiety Disorders",
    "Mood, Adjustment, and Dementia Disorders", "Psychotic Disorders",
    "Substance Abuse, Eating Disorders, Impulse Control Disorders", "Maternal-Neonatal Nursing",
    "Antepartum Period", "Intrapartum Period", "Postpartum Period", "The Neonate",
    "Medical-Surgical Nursing", "Cardiovascular Disorders", "Oncologic Disorders",
    "Gastrointestinal Disorders", "Integumentary Disorders", "Immune and Hematologic Disorders",
    "Endocrine and Metabolic Disorders", "Musculoskeletal Disorders", "Neurosensory Disorders",
    "Respiratory Disorders", "Genitourinary Disorders" };

bool isHeading(int box)
{
    return std::find(std::begin(kHeadings), std::end(kHeadings), box) != std::end(kHeadings);
}

// The heading of a box's group (a heading is its own).
int headingOf(int box)
{
    int heading = kHeadings[0];
    for (int h : kHeadings) {
        if (h <= box)
            heading = h;
    }
    return heading;
}

} // namespace

frmNursingTopics::frmNursingTopics()
    : ContentPicker(
        QStringLiteral("frmNursingTopics"), kTopics, msLastFocus, miLastCheckIndex, false)
{
    Label3.setCaption(QStringLiteral("Nursing Topics"));
    lblInstructions1.setCaption(
        QStringLiteral("Please select the Nursing Topics to be included in your test.  Selecting "
                       "the major heading will include all subordinate topics.  Click Next to "
                       "continue."));
    // No logo: the text and the panel take the whole width.
    lblInstructions1.Move(600, 1200, 10890, 600);
    placePanel(600, 1900, 10890, 5600);

    int chapter = 0;
    for (int i = 0; i < chkTopic.Count(); ++i) {
        CheckBox& box = chkTopic(i);
        box.setCaption(QString::fromLatin1(kCaptions[i]));
        if (!isHeading(i))
            box.setTag(QStringLiteral("%1").arg(++chapter, 3, 10, QLatin1Char('0')));
        const bool right = i >= kRightColumn;
        const float left = (right ? 7100 : 800) + (isHeading(i) ? 0 : 300);
        const int row = right ? i - kRightColumn : i;
        box.Move(left, 2000 + row * 262, right ? 4000 : 5900, 255);
    }
    useBoxes(chkTopic);
}

// Changes made here raise this handler again; mbBusy lets them pass without rules and without
// touching Next, which is recomputed once at the end.
void frmNursingTopics::checkBox_Click(int Index)
{
    if (mbBusy)
        return;
    cmdNext.setEnabled(false);
    mbBusy = true;
    const int heading = headingOf(Index);
    if (Index == heading) {
        const auto next = std::upper_bound(std::begin(kHeadings), std::end(kHeadings), heading);
        const int end = next == std::end(kHeadings) ? chkTopic.Count() : *next;
        for (int chapter = heading + 1; chapter < end; ++chapter)
            chkTopic(chapter).setValue(chkTopic(heading).Value());
    } else {
        chkTopic(heading).setValue(vbUnchecked);
    }
    mbBusy = false;
    recomputeNext();
}

} // namespace velmora
