/*
 * Lays out a form with several kinds of control and makes their handlers append a line to the
 * form's log, which tests read to see which events came and in what order. Controls in an array
 * share one handler per event, and the index it receives goes into the entry. Two handlers do more
 * than log: the check boxes can pass their value on to another box, and the number field filters
 * keys.
 */
#include "platform/forms/tests/frmControls.h"

namespace formstest {

// Puts the index in brackets after the event name: "optMode_Click" and 1 give "optMode_Click(1)".
static std::string indexed(const char* name, int index)
{
    return std::string(name) + "(" + std::to_string(index) + ")";
}

frmControls::frmControls()
    : Form("frmControls")
{
    // Must come before the Move calls, whose numbers are pixels; read as twips, a width of 200
    // would shrink to about 13 pixels. The resize below is Qt's own and takes pixels in either
    // scale.
    setScaleMode(vbPixels);
    resize(420, 320);
    lblInfo.Move(10, 10, 200, 20);
    lblInfo.setCaption("Information");
    Frame1.Move(10, 40, 180, 110);
    // These buttons are created with Frame1 as their container. The tops are 20, 48 and 76, so the
    // last one ends at 100, within the frame's height of 110.
    for (int i = 0; i < optMode.Count(); ++i)
        optMode(i).Move(10, 20 + 28 * i, 160, 24);
    optMode(0).setCaption("&Pretest");
    optMode(1).setCaption("&Review");
    optMode(2).setCaption("&Test");
    for (int i = 0; i < optCount.Count(); ++i)
        optCount(i).Move(200, 40 + 28 * i, 150, 24);
    for (int i = 0; i < chkTopic.Count(); ++i) {
        chkTopic(i).Move(10, 160 + 26 * i, 180, 24);
        chkTopic(i).setCaption(QString("Topic %1").arg(i));
    }
    txtNumber.Move(200, 110, 100, 24);
    cmdNext.Move(200, 150, 100, 30);
    cmdNext.setCaption("&Next >");
    cmdHelp.Move(310, 150, 100, 30);
    cmdHelp.setCaption("&Help");
    imgLogo.Move(200, 200, 32, 32);
    lstKeys.Move(310, 10, 100, 120);

    optMode.Click = [this](int index) { note(indexed("optMode_Click", index)); };
    optMode.GotFocus = [this](int index) { note(indexed("optMode_GotFocus", index)); };
    optMode.MouseDown = [this](int index, int button, int shift, float, float) {
        note(indexed("optMode_MouseDown", index) + " " + std::to_string(button) + " "
            + std::to_string(shift));
    };
    optMode.MouseMove
        = [this](int index, int, int, float, float) { note(indexed("optMode_MouseMove", index)); };
    optCount.Click = [this](int index) { note(indexed("optCount_Click", index)); };
    chkTopic.Click = [this](int index) {
        // The value is logged before it is passed on, so the clicked box's entry comes ahead of
        // whatever the change to the other box logs.
        note(indexed("chkTopic_Click", index) + "=" + std::to_string(chkTopic(index).Value()));
        // With cascadeTo = 2, a click on box 0 copies its value to box 2. The index test stops box
        // 2 from setting itself again from its own click, and a negative cascadeTo turns the
        // copying off.
        if (cascadeTo >= 0 && index != cascadeTo)
            chkTopic(cascadeTo).setValue(chkTopic(index).Value());
    };
    chkTopic.GotFocus = [this](int index) { note(indexed("chkTopic_GotFocus", index)); };
    txtNumber.GotFocus = [this] { note("txtNumber_GotFocus"); };
    txtNumber.KeyPress = [this](int& keyAscii) {
        // Logged before the filter, so refused keys show up with their original code.
        note("txtNumber_KeyPress " + std::to_string(keyAscii));
        // Digits and the codes 8 and 13 pass; any other key is changed to 0 through the reference,
        // as "a" (97) would be.
        if ((keyAscii < '0' || keyAscii > '9') && keyAscii != 8 && keyAscii != 13)
            keyAscii = 0;
    };
    cmdNext.Click = [this] { note("cmdNext_Click"); };
    cmdNext.GotFocus = [this] { note("cmdNext_GotFocus"); };
    cmdNext.MouseMove = [this](int, int, float, float) { note("cmdNext_MouseMove"); };
    cmdHelp.Click = [this] { note("cmdHelp_Click"); };
    cmdHelp.GotFocus = [this] { note("cmdHelp_GotFocus"); };
    lblInfo.Click = [this] { note("lblInfo_Click"); };
    lblInfo.MouseMove = [this](int, int, float x, float y) {
        // The casts drop the fraction, so the entry holds whole numbers such as "10,20".
        note("lblInfo_MouseMove " + std::to_string(static_cast<int>(x)) + ","
            + std::to_string(static_cast<int>(y)));
    };
    lstKeys.Click = [this] { note("lstKeys_Click " + lstKeys.Text().toStdString()); };
}

void frmControls::Form_Load()
{
    // Logged ahead of the hook, so entries the hook causes follow "Form_Load".
    note("Form_Load");
    if (onLoad)
        onLoad(*this);
}

void frmControls::Form_MouseMove(int, int, float, float)
{
    note("Form_MouseMove");
}

} // namespace formstest
