#pragma once

#include "app/core/TestState.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

namespace velmora {

// What the five content pickers share. A picker lets the student tick content categories of one
// kind (nursing topics, nursing-process steps or client-needs categories); Next saves the ticks as
// that kind's selection lists of the test state, counts the matching questions and goes on to the
// question count; Previous saves them too and goes back to the content type; every opening shows
// the saved selection again.
//
// A picker form derives from this class and
//   - declares its check-box array and hands it to useBoxes() in its constructor;
//   - declares msLastFocus and miLastCheckIndex as static members of its own, so that each picker
//     keeps its own pair from one opening to the next, and hands them to this class;
//   - lays out its boxes (placePanel() puts the light-yellow panel and the two buttons under it);
//   - overrides the per-form rules where its boxes are not numbered like its entries: which box an
//     entry ticks (restoreEntry), what the ticked boxes save (saveSelection), its group rules
//     (checkBox_Click), and the focus rules of the buttons around its boxes.
//
// The kind decides the rest: the topic pickers restore on Load and ignore Next while it is
// disabled; the others restore on every activation and re-centre themselves when they lose it; the
// process picker never sets cmdNext's Default flag; the client-needs boxes are not tab stops.
class ContentPicker : public platform::forms::Form {
public:
    platform::forms::Image imgLogo { *this, "imgLogo" };
    platform::forms::Label Label3 { *this, "Label3" };
    platform::forms::Label lblInstructions1 { *this, "lblInstructions1" };
    platform::forms::Label lblTestMode { *this, "lblTestMode" };
    platform::forms::Label lblLightYellow { *this, "lblLightYellow" };
    platform::forms::Label lblLowerMenu { *this, "lblLowerMenu" };
    platform::forms::CommandButton cmdSelectAll { *this, "cmdSelectAll" };
    platform::forms::CommandButton cmdClearAll { *this, "cmdClearAll" };
    platform::forms::CommandButton cmdHelp { *this, "cmdHelp" };
    platform::forms::CommandButton cmdPrevious { *this, "cmdPrevious" };
    platform::forms::CommandButton cmdNext { *this, "cmdNext" };
    platform::forms::CommandButton cmdMainMenu { *this, "cmdMainMenu" };

    // The picker's content kind (ContentType: topics, process or needs).
    int kind() const { return kind_; }
    // The focus bookkeeping, as the focus handlers left it.
    const QString& lastFocus() const { return msLastFocus; }
    int lastCheckIndex() const { return miLastCheckIndex; }

protected:
    // lastFocus and lastCheckIndex are the deriving form's static members.
    ContentPicker(const QString& name, int kind, QString& lastFocus, int& lastCheckIndex,
        bool showsLogo = true);

    // Takes the form's check-box array: wires its events, gives the boxes the panel's colour and
    // puts them first in the tab order, followed by Select All, Clear All, Help, Previous, Next
    // and Main Menu.
    void useBoxes(platform::forms::ControlArray<platform::forms::CheckBox>& boxes);
    // Places the light-yellow panel behind the boxes, with Select All and Clear All at its foot.
    void placePanel(float left, float top, float width, float height);

    // A box changed its state. Recomputes Next; forms with group rules add them.
    virtual void checkBox_Click(int Index);
    // Ticks the box that a saved entry of the kind's selection stands for; here the box of that
    // index.
    virtual void restoreEntry(int value);
    // Writes the kind's selection lists from the boxes; here one entry per ticked box, its index
    // and its Tag.
    virtual void saveSelection();
    virtual void cmdSelectAll_Click();
    virtual void cmdSelectAll_GotFocus();
    virtual void cmdMainMenu_GotFocus();

    platform::forms::ControlArray<platform::forms::CheckBox>& boxes() const { return *boxes_; }
    bool anyTicked() const;
    // Disables Next, then enables it when any box is ticked.
    void recomputeNext();
    // Enables Next, and sets its Default flag on the pickers that use it.
    void enableNext();
    // The kind's selection lists in the test state.
    IntArray& selectedIndexes() const;
    TextArray& selectedCodes() const;
    // Empties both lists (the single element 0), then appends one entry with its code as the
    // fixed three characters the lists hold.
    void clearSelection();
    void appendEntry(int value, const QString& code);
    // Appends the entries of fields first to last (from 1) of a comma-separated code list: field f
    // is the code of entry value f - 1.
    void appendFields(const QString& codeList, int first, int last);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

    QString& msLastFocus;
    int& miLastCheckIndex;

private:
    void layOut();
    void restoreSelection();
    void buttonGotFocus(platform::forms::CommandButton& button, const char* lastFocus);
    void checkBox_GotFocus(int Index);
    void cmdClearAll_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdMainMenu_Click();

    int kind_;
    bool showsLogo_;
    platform::forms::ControlArray<platform::forms::CheckBox>* boxes_ = nullptr;
};

// Shows, modelessly, the picker of the content chosen on the content-type form: the topic and
// client-needs pickers come in a full and an alternate-items-only form; the process picker serves
// both.
void ShowChosenPicker();

} // namespace velmora
