// Every form as it is laid out: each caption of its buttons, boxes and labels lies inside its
// control, in the face that draws the platform's user-interface face here.
#include "app/core/frmMM.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmNursingTopics.h"
#include "app/core/frmNursingTopicsInn.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/frmSelectContent.h"
#include "app/core/frmSelectNeeds.h"
#include "app/core/frmSelectNeedsInn.h"
#include "app/core/frmSelectProcess.h"
#include "app/core/frmSplash.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/review/frmGlossary.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/review/frmStudyAids.h"
#include "app/review/frmTestResults.h"
#include "app/testing/frmGoTo.h"
#include "app/testing/frmQuestions.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/OptionButton.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace velmora;
using namespace platform::forms;

namespace {

// The caption as drawn: an "&" marks the access key, "&&" shows one.
QString shown(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    return caption.replace(u'\x01', u'&');
}

// Where the style draws a button's or a box's caption.
QRect captionRoom(QWidget& widget, QStyle::SubElement element)
{
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = widget.rect();
    return widget.style()->subElementRect(element, &option, &widget);
}

// Each caption of the form against its control. The debug tools, which only a developer sees in
// debug mode, are laid out by this program rather than by the forms' design, and are left out.
void expectCaptionsFit(const Form& form)
{
    for (Control* control : form.Controls()) {
        const Control* container = control->Container();
        if (container && container->Name() == QStringLiteral("frameDebug"))
            continue;
        QWidget& widget = *control->widget();
        const QFontMetrics metrics(widget.font());
        QString caption;
        QRect room;
        bool wraps = false;
        if (auto* button = dynamic_cast<CommandButton*>(control)) {
            caption = shown(button->Caption());
            room = captionRoom(widget, QStyle::SE_PushButtonContents);
        } else if (auto* option = dynamic_cast<OptionButton*>(control)) {
            caption = shown(option->Caption());
            room = captionRoom(widget, QStyle::SE_RadioButtonContents);
        } else if (auto* box = dynamic_cast<CheckBox*>(control)) {
            caption = shown(box->Caption());
            room = captionRoom(widget, QStyle::SE_CheckBoxContents);
        } else if (auto* label = dynamic_cast<Label*>(control)) {
            caption = label->Caption();
            room = widget.rect();
            wraps = true;
        }
        if (caption.trimmed().isEmpty())
            continue;
        SCOPED_TRACE(form.Name().toStdString() + "." + control->Name().toStdString() + " \""
            + caption.toStdString() + "\"");
        const QRect needed = wraps
            ? metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, caption)
            : QRect(0, 0, metrics.horizontalAdvance(caption), metrics.height());
        EXPECT_LE(needed.width(), room.width());
        EXPECT_LE(needed.height(), room.height());
    }
}

template <class F> void expectFormFits()
{
    const auto form = std::make_unique<F>();
    expectCaptionsFit(*form);
}

class CaptionsFitTest : public ProgramTest { };

TEST_F(CaptionsFitTest, EveryCaptionOfEveryFormLiesInsideItsControl)
{
    expectFormFits<frmSplash>();
    expectFormFits<frmMM>();
    expectFormFits<frmSelectContent>();
    expectFormFits<frmNursingTopics>();
    expectFormFits<frmNursingTopicsInn>();
    expectFormFits<frmSelectProcess>();
    expectFormFits<frmSelectNeeds>();
    expectFormFits<frmSelectNeedsInn>();
    expectFormFits<frmNumQuest>();
    expectFormFits<frmPleaseWait>();
    expectFormFits<frmQuestions>();
    expectFormFits<frmGoTo>();
    expectFormFits<frmTestResults>();
    expectFormFits<frmStudyAids>();
    expectFormFits<frmGlossary>();
    expectFormFits<frmGlossaryTerm>();
}

} // namespace
