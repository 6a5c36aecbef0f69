#pragma once

#include "control/parser/SSYacc.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

class CDocumentBuilder;
class CDocumentStore;
class CHtmlElement;
class CMapElement;
class CSelectElement;
class IFontCache;
class IHtmlLoader;
struct FontDescription;

// The parser of one page: the HTML parse table over the HTML lexer, with what the grammar actions
// build on: the document store and its builder, the page's fonts, the page that runs the parse,
// and the state a page carries across tags (title, base font size, whether an ISINDEX was seen).
// Built per parse on the parsing thread; the table is shared.
//
// The grammar actions (reduce) turn each reduced production into builder calls. The window thread
// reads the store while the parse runs, so the actions run under the store's lock, except those
// that call the loader: the page may take locks of its own there, and must never wait for the
// store's while holding one the window thread waits for. The lock is taken once for a run of
// actions and let go before each read of input (CHtmlParseReader), before each call of the loader,
// after a bounded number of actions and when the parse ends: the window thread waits at most for
// the actions on one buffer of input, never for the source.
//
// Attribute values are the lexeme on top of the parse stack when a value production is reduced.
// Lexemes keep their quotes: every reader first strips one pair of outer double quotes, and of
// outer single quotes except in ALT of AREA and IMG and TITLE of AREA, where a single quote is an
// ordinary character.
class CHtmlParser : public SSYacc {
public:
    // Nothing is owned; all must outlive the parser. The builder is the one bound to document.
    CHtmlParser(SSLex* lexer, std::shared_ptr<const SSYaccParseTable> table, IHtmlLoader* loader,
        IFontCache* fontCache, CDocumentStore* document, CDocumentBuilder* builder);
    ~CHtmlParser() override;

    // Base font size 3, no ISINDEX seen, not inside a title, no OPTION attributes pending.
    void Reset();

    // Parses the page, as parse() does, and lets go of the store's lock when the parse ends, also
    // by an error. The lock is held across runs of building actions, not taken for each: input
    // should come through a CHtmlParseReader, which lets go of it before each read.
    int Parse();
    // Lets the window thread into the store: before the parse reads input, which may wait, and
    // before it calls the loader. The next building action takes the lock again.
    void ReleaseDocument();

    bool HasIndex() const { return hasIndex; }
    int GetBaseFontSize() const { return baseFontSize; }
    const std::string& GetTitle() const { return title; }

    // Keyword values of attributes; the word is compared lower-cased (ASCII). ALIGN, IMG ALIGN,
    // VALIGN and CAPTION ALIGN give nothing for a word they do not know; INPUT TYPE gives text.
    static int LookupInputType(std::string_view word);
    static std::optional<int> LookupAlign(std::string_view word);
    static std::optional<int> LookupImageAlign(std::string_view word);
    static std::optional<int> LookupVAlign(std::string_view word);
    static std::optional<int> LookupCaptionAlign(std::string_view word);

    // The character of a named reference ("&lt;", "&eacute"), 0 when the name is unknown or the
    // reference is shorter than three characters. Names of the Latin-1 set respect case first
    // ("&Eacute;" 201, "&eacute;" 233).
    static int DecodeEntity(std::string_view reference);
    // The character of the digits of a numeric reference ("65" of "&#65;"): 1 to 255 as they
    // are, a larger number the Windows-1252 byte of that character or "?"; 0 for 0.
    static int DecodeNumericReference(std::string_view digits);
    // An attribute value with its character references replaced; a reference that names no
    // character, and an "&" that starts none, stays as written.
    static std::string DecodeEntities(std::string_view text);

protected:
    // The grammar actions: what the production does to the document. Returns a fresh entry; none
    // (which ends the parse) only at the end of the outermost FRAMESET.
    SSYaccStackEntry* reduce(std::uint32_t production, std::uint32_t length) override;

    // Readers of the value being reduced.
    std::string AttrText(bool decode) const;
    // The leading number as the C library reads it, 0 when negative; percent tells whether the
    // value ends with "%".
    int AttrNumber(bool& percent) const;
    int AttrNumberAtLeast(int minimum) const;
    // AttrNumber into pixels, or into percent when the value ends with "%"; the other is 0.
    void AttrSize(std::int32_t& pixels, std::int32_t& percent) const;
    int AttrColour() const;
    // Adds an element of the kind in the current style whose text, the decoded value, goes to the
    // side store; returns its index, or -1 when the value is empty.
    int AddSideText(int kind);

    bool hasIndex = false;
    std::string title;
    bool inTitle = false;
    int baseFontSize = 3;
    IFontCache* fontCache;
    CDocumentStore* document;
    CDocumentBuilder* builder;
    IHtmlLoader* loader;

private:
    std::string_view attributeValue() const;
    std::string_view lexemeText() const;

    // Dispatch and the actions on blocks and lists (CHtmlParserActions.cpp).
    void endSkip(int production);
    static bool isLoaderProduction(int production);
    void callLoader(int production);
    // False when the production builds nothing.
    bool act(int production);
    void openCentredBlock();
    void closeCentredBlock();
    unsigned definitionListLevel() const;
    void closeList();
    void listItem();
    void setListCounter(int value);
    void setRuleWidth();
    void setClearBreak();

    // Text (CHtmlParserText.cpp).
    bool keepsWhitespace();
    void addText(std::string_view text);
    void addLineEnds(std::string_view run);
    void addNamedReference(std::string_view reference);
    void addNumericReference(std::string_view reference);

    // Style contexts and fonts (CHtmlParserStyles.cpp).
    bool actOnStyle(int production);
    CHtmlElement* openStyle(int fontClass, int kind, int breakCode);
    void closeStyle(int fontClass, int breakCode);
    FontDescription templateFont() const;
    int deriveFont(int baseIndex, const FontDescription& font);
    void openFontStyle(void (*change)(FontDescription&));
    void setFontSize();
    void openSizedFont(int size);
    void openPendingFont();
    void startPendingFont();

    // Links, images, sounds, maps, META, BODY, BASE and frames (CHtmlParserObjects.cpp).
    static bool isFrameProduction(int production);
    bool framesHidden();
    void setDocumentColour(int production);
    bool actOnObject(int production);
    CMapElement* pendingMap() const;
    void setBackground();
    void endFrameSet();

    // Forms, their fields and ISINDEX (CHtmlParserForms.cpp).
    bool actOnForm(int production);
    CSelectElement* pendingSelect() const;
    void startOption();
    void endSelect();
    void endTextArea();

    // Tables (CHtmlParserTables.cpp).
    bool actOnTable(int production);
    void alignCaption(std::string_view word);

    // An OPTION's attributes come before its tag, which starts the option they belong to.
    bool optionSelected = false;
    std::optional<std::string> optionValue;
    // The outermost FRAMESET has ended: the parse stops there.
    bool framesetEnded = false;
    // How reduce treats a production before any action: flags by production. Nothing is the
    // item-list bookkeeping, and a production that was reduced once and built nothing, as it never
    // will; a loader production acts outside the store's lock; a frame production builds nothing
    // while frames are hidden.
    enum Route : std::uint8_t {
        RouteAct = 0,
        RouteNothing = 1,
        RouteLoader = 2,
        RouteFrame = 4,
    };
    std::vector<std::uint8_t> routes;
    // The store's lock while a run of building actions holds it, and how many actions it has
    // held it for: a long run lets readers in now and then even when no read comes.
    bool holdingDocument = false;
    int heldActions = 0;
    // The font class of the last text and whether its base font keeps blanks: text mostly comes
    // in one class for long stretches. A font of the cache keeps its base while pages use the
    // cache; the answer is still asked again for each parse.
    int blanksFontClass = -1;
    bool blanksKept = false;
};

} // namespace marvik
