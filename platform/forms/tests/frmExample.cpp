/*
 * Builds a small form with option buttons, check boxes, a count box and two command buttons, and
 * keeps in public fields what its handlers did. The constructor places the controls first and then
 * connects their events to member functions. Loading ticks one box and activation picks the first
 * option, so the fields change before the user has done anything.
 */
#include "platform/forms/tests/frmExample.h"

#include "platform/forms/MsgBox.h"

namespace example {

frmExample::frmExample()
    : Form("frmExample")
{
    // What a form designer would have stored: captions, places in twips, tab order.
    setCaption("Example");
    Move(0, 0, 6000, 4500);
    lblCaption.Move(150, 150, 3000, 300);
    lblCaption.setCaption("Main Menu");
    Frame1.Move(150, 600, 3000, 1500);
    // One loop fills both arrays, so chkTopic needs at least as many elements as optMode. The step
    // of 375 leaves 75 twips between rows 300 high: the option tops are 300, 675 and 1050.
    for (int i = 0; i < optMode.Count(); ++i) {
        optMode(i).Move(150, 300 + 375 * i, 2500, 300);
        chkTopic(i).Move(3300, 600 + 375 * i, 2400, 300);
    }
    optMode(0).setCaption("&Pretest");
    optMode(1).setCaption("&Review");
    optMode(2).setCaption("&Test");
    chkTopic(0).setCaption("Fundamentals");
    chkTopic(1).setCaption("Pediatrics");
    chkTopic(2).setCaption("Psychiatric");
    txtCount.Move(150, 2250, 1500, 375);
    txtCount.setMaxLength(4);
    cmdNext.Move(150, 3000, 1500, 450);
    cmdNext.setCaption("&Next >");
    cmdExit.Move(1800, 3000, 1500, 450);
    cmdExit.setCaption("E&xit");

    optMode.Click = [this](int Index) { optMode_Click(Index); };
    chkTopic.Click = [this](int Index) { chkTopic_Click(Index); };
    txtCount.KeyPress = [this](int& KeyAscii) { txtCount_KeyPress(KeyAscii); };
    cmdNext.Click = [this] { cmdNext_Click(); };
    cmdNext.GotFocus = [this] { cmdNext_GotFocus(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmExample::Form_Load()
{
    chkTopic(1).setValue(vbChecked); // raises chkTopic_Click(1), during Load too
}

void frmExample::Form_Activate()
{
    optMode(0).setValue(true); // raises optMode_Click(0)
    cmdNext.SetFocus();
}

void frmExample::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The mode is tested first, so an unload for any other reason goes ahead without the question.
    // Cancel is left as it came unless the answer is No.
    if (UnloadMode == vbFormControlMenu && MsgBox("Close?", vbYesNo) == vbNo)
        Cancel = 1;
}

void frmExample::optMode_Click(int Index)
{
    mode = Index;
}

void frmExample::chkTopic_Click(int Index)
{
    // Keeps a running count instead of counting the boxes again, so it relies on one event per
    // change: ticking a box from 0 gives 1, and clearing it gives 0 again.
    ticked += chkTopic(Index).Value() == vbChecked ? 1 : -1;
}

// Digits, Backspace and Enter only.
void frmExample::txtCount_KeyPress(int& KeyAscii)
{
    // KeyAscii is a reference, so the caller sees the change: "A" (65) lies above "9" (57) and
    // becomes 0, while "5" (53) stays.
    if ((KeyAscii < '0' || KeyAscii > '9') && KeyAscii != 8 && KeyAscii != 13)
        KeyAscii = 0;
}

void frmExample::cmdNext_Click()
{
    nextClicked = true;
}

void frmExample::cmdNext_GotFocus()
{
    msLastFocus = "next";
    cmdNext.setSelected(true);
    cmdNext.setForeColor(255);
}

void frmExample::cmdExit_Click()
{
    Unload();
}

} // namespace example
