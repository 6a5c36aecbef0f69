#pragma once

#include "platform/forms/Control.h"

#include <string_view>

namespace platform::forms {

class PrinterSurface;

// A read-only rich-text view (txtQuestion, txtAnswer(0) to txtAnswer(7), txtRationale,
// txtResults). The user reads, scrolls and (unless UserSelection is off) selects; nobody can type,
// paste or drop into it.
//
// Positions are 0-based character positions in Text(), which reads every line break as one LF and
// a no-break space as a blank; compute positions on the text read back.
//
// SelStart and SelLength are the program's selection, never shown to the user, and not moved by
// the user's own. After a load or a Text write nothing is selected (SelStart reads 0) and the
// style setters (SelBold, SelUnderline, SelStyleFlag, SelColor) act on the whole content; once
// SelStart or SelLength is written they act on the selection, and on an empty selection they set
// the style of the text the next SelText write inserts there.
//
// Mouse events report X and Y in twips relative to the view, whatever the form's scale; a view in
// a control array raises Click with its index.
class RichTextView : public Control {
public:
    RichTextView(Form& form, const QString& name, Control* container = nullptr);

    // The whole content as plain text; writing replaces it in the view's font, each CR LF (or lone
    // CR or LF) becoming one line break.
    QString Text() const;
    void setText(const QString& text);
    // Replaces the content with an HTML document, shown formatted: its FONT tags' faces and sizes
    // apply (size 3 is 12 points), braces and other text stay as they are.
    void LoadHtml(const QString& html);
    // The same from the document's Windows-1252 bytes.
    void LoadHtmlBytes(std::string_view cp1252);

    int SelStart() const;
    // Places an empty selection (the insertion point), clamped to the text. Error 380 below 0.
    void setSelStart(int start);
    // Selects that many characters from SelStart, clamped to the text. Error 380 below 0.
    void setSelLength(int length);
    QString SelText() const;
    // The empty text deletes the selection; any other replaces it, in the style of what it
    // replaces (or of the text before an empty selection) with the style just set on top.
    void setSelText(const QString& text);

    // Reading a style tells whether every selected character (on an empty selection, the text
    // inserted there next) has it.
    bool SelBold() const;
    void setSelBold(bool on);
    // Underline is also the mark of a glossary word: reading it on one character tells whether
    // that character is marked.
    bool SelUnderline() const;
    void setSelUnderline(bool on);
    // A style flag kept with the characters that changes nothing on screen (the code sets it with
    // the glossary and hint styles).
    bool SelStyleFlag() const;
    void setSelStyleFlag(bool on);
    // An OLE colour (255 red, 0xFF0000 blue).
    void setSelColor(long color);

    // The position of the character whose box holds the point (twips relative to the view, the
    // scrolling included); -1 beside the text, between paragraphs, below the last line or outside
    // the view.
    int CharFromPoint(int x, int y) const;
    // Lines of the content as laid out at the view's width.
    int LineCount() const;
    // The top of a line in twips below the top of the first line. Error 5 for a line that is not
    // there.
    int LineTop(int line) const;
    // The vertical scroll position in twips; writing clamps it to the content.
    int ScrollTop() const;
    void setScrollTop(int twips);
    void Refresh();

    // Kept as set: programmatic selections are never shown, so hiding them changes nothing.
    bool HideSelection() const { return hideSelection_; }
    void setHideSelection(bool on) { hideSelection_ = on; }
    // Two display settings the code writes and nothing reads back.
    int DisplaySetting() const { return displaySetting_; }
    void setDisplaySetting(int value) { displaySetting_ = value; }
    bool DisplaySwitch() const { return displaySwitch_; }
    void setDisplaySwitch(bool on) { displaySwitch_ = on; }
    // Whether the user may select text with the mouse and drag it out (the option boxes may not).
    bool UserSelection() const;
    void setUserSelection(bool on);

    // A text property of the selection that the code saves with the whole text selected before
    // printing and writes back after: it reads the empty text, and writing it changes nothing.
    QString SelTag() const { return QString(); }
    void setSelTag(const QString&) { }

    // Page printing on the printer (Printer.h). Pages are the printer's printable area less the
    // page margins, in twips.
    struct Margins {
        int left = 1440;
        int top = 1440;
        int right = 1440;
        int bottom = 1440;
    };
    const Margins& PageMargins() const { return margins_; }
    // Error 380 for a margin below 0.
    void setPageMargins(const Margins& margins);
    // The pages the content fills, laid out at the printer's resolution. Starts the printer's job:
    // Error 482 as Printer.Print raises it. Error 380 when the margins leave no room on the page.
    int PageCount() const;
    // The surface the next PrintPage draws on (Printer.Surface()); set it again before each page.
    void setPrintSurface(PrinterSurface& surface) { surface_ = &surface; }
    // Draws one page, 1 to PageCount, on the surface. Error 5 without a surface or for a page
    // that is not there.
    void PrintPage(int page);

    std::function<void()> Click;

protected:
    void mouseClicked() override { raise(Click); }
    bool reportsMouseInTwips() const override { return true; }
    bool takesEnter() const override { return true; }

private:
    bool hideSelection_ = false;
    Margins margins_;
    PrinterSurface* surface_ = nullptr;
    int displaySetting_ = 0;
    bool displaySwitch_ = false;
};

} // namespace platform::forms
