/*
 * Lays out a form in pixels and turns the mouse, click and focus events of its controls into lines
 * of text in log. The handlers all end in note, the mouse ones by way of noteMouse, so the entries
 * stand in the order in which the events arrived.
 */
#include "platform/forms/tests/frmViews.h"

namespace formstest {

frmViews::frmViews()
    : Form("frmViews")
{
    // Set before the Move calls, whose numbers are meant as pixels.
    setScaleMode(vbPixels);
    resize(640, 480);
    lblInfo.Move(10, 10, 200, 40);
    lblInfo.setCaption("Information");
    imgQuestion.Move(10, 60, 64, 48);
    imgQuestion.setStretch(true);
    picECG.Move(100, 60, 40, 20);
    txtQuestion.Move(10, 120, 400, 120);
    for (int i = 0; i < txtAnswer.Count(); ++i) {
        // Eight boxes 32 high in steps of 36 have their tops at 10, 46 and so on to 262; the last
        // ends at 294, just above txtResults at 300.
        txtAnswer(i).Move(420, 10 + 36 * i, 210, 32);
        txtAnswer(i).setUserSelection(false);
    }
    txtResults.Move(10, 300, 620, 170);

    lblInfo.MouseDown = [this](int button, int shift, float x, float y) {
        noteMouse("lblInfo_MouseDown", button, shift, x, y);
    };
    imgQuestion.MouseDown = [this](int button, int shift, float x, float y) {
        noteMouse("imgQuestion_MouseDown", button, shift, x, y);
    };
    imgQuestion.MouseMove = [this](int button, int shift, float x, float y) {
        noteMouse("imgQuestion_MouseMove", button, shift, x, y);
    };
    picECG.MouseDown = [this](int button, int shift, float x, float y) {
        noteMouse("picECG_MouseDown", button, shift, x, y);
    };
    txtQuestion.MouseDown = [this](int button, int shift, float x, float y) {
        noteMouse("txtQuestion_MouseDown", button, shift, x, y);
    };
    txtQuestion.MouseMove = [this](int button, int shift, float x, float y) {
        noteMouse("txtQuestion_MouseMove", button, shift, x, y);
    };
    // The array hands its handlers the element's index, which goes into the event's name: the
    // third box logs "txtAnswer_Click(2)".
    txtAnswer.Click = [this](int index) { note("txtAnswer_Click(" + std::to_string(index) + ")"); };
    txtAnswer.GotFocus
        = [this](int index) { note("txtAnswer_GotFocus(" + std::to_string(index) + ")"); };
    txtAnswer.MouseDown = [this](int index, int button, int shift, float x, float y) {
        noteMouse("txtAnswer_MouseDown(" + std::to_string(index) + ")", button, shift, x, y);
    };
}

void frmViews::noteMouse(const std::string& event, int button, int shift, float x, float y)
{
    // The casts drop the fraction, so a pointer at 150.7, 300.2 is logged as "150,300".
    note(event + " " + std::to_string(button) + " " + std::to_string(shift) + " "
        + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
}

} // namespace formstest
