#include "app/review/frmGlossary.h"

#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/Messages.h"
#include "app/core/modLibrary.h"
#include "app/core/modMouse.h"
#include "app/review/PageFile.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/com/WindowHandles.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/LoadCursorFromFile.h"
#include "platform/forms/Painting.h"
#include "platform/forms/Screen.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace velmora {

using namespace platform::forms;

namespace {

constexpr long kLowerMenuColour = 0x808000;
// Pixels of the page that PageDown and PageUp scroll by; the viewer clamps to its page.
constexpr int kPageStep = 4000;
// Passes of pending events while the glossary page loads.
constexpr int kPassesForThePage = 10000;

const QString kPageStart
    = QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"3\">");
const QString kPageEnd = QStringLiteral("</font></body></html>");

std::filesystem::path programPath(const char* name)
{
    return platform::base::programFolder() / name;
}

QString field(const platform::dao::Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

// The letter goes into an attribute value: a term that begins with a quote or an angle bracket
// must not end the anchor early.
QString attributeText(const QString& text)
{
    return text.toHtmlEscaped();
}

int stepped(int position, int step)
{
    const long long moved = static_cast<long long>(position) + step;
    return static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
}

// Painting stays suspended while the pointer is moved and clicked, and resumes however the steps
// end.
class PaintingSuspended {
public:
    PaintingSuspended() { SuspendPainting(); }
    ~PaintingSuspended() { ResumePainting(); }
    PaintingSuspended(const PaintingSuspended&) = delete;
    PaintingSuspended& operator=(const PaintingSuspended&) = delete;
};

} // namespace

frmGlossary::frmGlossary()
    : Form(QStringLiteral("frmGlossary"))
    , QuillonPro1(*this, QStringLiteral("QuillonPro1"), GlossaryControlValues())
{
    layOut();
    setKeyPreview(true);
    auto handOn = [](int, int, float, float) { SetHandCursor(QStringLiteral("on")); };
    auto handOff = [](int, int, float, float) { SetHandCursor(QStringLiteral("off")); };
    cmdHelp.Click = [this] { ShowHelp(*this); };
    cmdHelp.GotFocus = [this] { HighlightCommandButton(*this, &cmdHelp, false); };
    cmdHelp.MouseMove = handOn;
    cmdMainMenu.Click = [this] { cmdMainMenu_Click(); };
    cmdMainMenu.GotFocus = [this] { cmdMainMenu_GotFocus(); };
    cmdMainMenu.MouseMove = handOn;
    lblLowerMenu.MouseMove = handOff;
    QuillonPro1.GotFocus = [this] { HighlightCommandButton(*this, &QuillonPro1, false); };
    QuillonPro1.onKeyDown([this](int& KeyCode, int Shift) { QuillonPro1_KeyDown(KeyCode, Shift); });
    QuillonPro1.onHyperlinkTransition(
        [this](QString&, bool IsOverLink) { QuillonPro1_HyperlinkTransition(IsOverLink); });
}

void frmGlossary::layOut()
{
    setWidth(12000);
    setHeight(8325);
    lblCaption.setCaption(QStringLiteral("Glossary"));
    lblCaption.setFontName(QStringLiteral("Arial"));
    lblCaption.setFontSize(18);
    lblCaption.setFontBold(true);
    lblCaption.Move(525, 75, 1860, 525);
    QuillonPro1.Move(510, 555, 11010, 6495);
    butA.Move(11130, 6750, 465, 405);
    butA.setVisible(false);
    moveMouse.setCaption(QStringLiteral("Command2"));
    moveMouse.Move(10500, 7560, 1275, 465);
    moveMouse.setVisible(false);
    lblLowerMenu.setBackColor(kLowerMenuColour);
    lblLowerMenu.Move(0, 7230, 12090, 1095);
    cmdHelp.setCaption(QStringLiteral("&Help"));
    cmdHelp.Move(210, 7560, 1155, 390);
    cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
    cmdMainMenu.Move(10530, 7560, 1230, 390);
}

void frmGlossary::Form_Activate()
{
    FormSetup(*this);
    hLinkCursor = LoadCursorFromFile(
        QString::fromStdString(programPath("images/handGlossary.cur").string()));
    setCaption(AppTitle());
    BuildDefinitionsPage();
    ShowGlossaryPage();
    bJustActivated = true;
    for (int pass = 0; pass < kPassesForThePage && IsLoaded(); ++pass)
        DoEvents();
    if (!IsLoaded())
        return;
    clickIntoViewer();
    QuillonPro1.SetFocus();
}

// The pointer goes onto the viewer's lower right corner and clicks there, then waits over the
// Main Menu button; nothing repaints meanwhile.
void frmGlossary::clickIntoViewer()
{
    PaintingSuspended suspended;
    MoveMouseToWindow(platform::com::windowHandle(butA.widget()));
    DoEvents();
    MouseClick(0);
    DoEvents();
    MoveMouseToWindow(platform::com::windowHandle(moveMouse.widget()));
}

// Written only when missing, so that a changed table shows once the file has been deleted. A
// write that fails is reported and the glossary page is shown all the same.
void frmGlossary::BuildDefinitionsPage()
{
    const std::filesystem::path path = programPath("data/defs.htm");
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored))
        return;
    platform::dao::Recordset rs;
    if (OpenQuestionRecordset(QStringLiteral("SELECT * from glossary ORDER BY GlossaryWord"), rs)
        != 1)
        return;

    Screen.setMousePointer(vbHourglass);
    QString page = kPageStart;
    QString letter;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString word = field(rs, "GlossaryWord");
        const QString first = word.left(1).toUpper();
        if (first != letter) {
            letter = first;
            page
                += QStringLiteral("<A NAME=\"") + attributeText(letter) + QStringLiteral("\"></A>");
        }
        page += QStringLiteral("<P ALIGN='left'><FONT FACE='arial' SIZE='2'><b>") + word
            + QStringLiteral("</b></FONT><br><FONT FACE='arial' SIZE='2'>")
            + field(rs, "Definition") + QStringLiteral("</FONT></P>");
    }
    page += kPageEnd;
    rs.Close();

    try {
        WritePageFile(path, page);
    } catch (const platform::base::Error& error) {
        Screen.setMousePointer(vbDefault);
        ShowFailure(error, AppTitle());
        return;
    }
    Screen.setMousePointer(vbDefault);
}

void frmGlossary::ShowGlossaryPage()
{
    ShowPageFile(QuillonPro1, programPath("data/glossary.htm"));
}

// PageDown and PageUp scroll the viewer wherever the focus is; the key goes on to the control.
void frmGlossary::Form_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyPageDown)
        QuillonPro1.setScrollPosVertical(stepped(QuillonPro1.ScrollPosVertical(), kPageStep));
    else if (KeyCode == vbKeyPageUp)
        QuillonPro1.setScrollPosVertical(stepped(QuillonPro1.ScrollPosVertical(), -kPageStep));
}

// No typed character reaches a control. Our runtime drops the whole key when its character is
// taken, so the keys that the focused control acts on at key down keep theirs: Space presses a
// button and Enter follows the viewer's link.
void frmGlossary::Form_KeyPress(int& KeyAscii)
{
    const Control* focus = ActiveControl();
    const bool onButton = focus == &cmdHelp || focus == &cmdMainMenu;
    if (onButton && KeyAscii == vbKeySpace)
        return;
    if (focus == &QuillonPro1 && KeyAscii == vbKeyReturn)
        return;
    KeyAscii = 0;
}

void frmGlossary::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    AskExitOnClose(Cancel, UnloadMode);
}

void frmGlossary::Form_MouseMove(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

void frmGlossary::cmdMainMenu_Click()
{
    if (ConfirmMainMenu())
        Unload();
}

void frmGlossary::cmdMainMenu_GotFocus()
{
    if (bJustActivated) {
        bJustActivated = false;
        return;
    }
    HighlightCommandButton(*this, &cmdMainMenu, false);
}

void frmGlossary::QuillonPro1_KeyDown(int& KeyCode, int)
{
    if (KeyCode == vbKeyTab)
        cmdHelp.SetFocus();
}

void frmGlossary::QuillonPro1_HyperlinkTransition(bool IsOverLink)
{
    QuillonPro1.setCursorHandle(IsOverLink ? hLinkCursor : 0);
}

} // namespace velmora
