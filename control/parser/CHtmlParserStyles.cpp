// Style contexts: the block stack holds one entry per open style, and its top is the template
// that breaks copy. Opening a style starts a new element and pushes a copy of it; closing one pops
// its entry and starts a new element copied from the entry below, so the text after the end tag
// continues in the enclosing style. Fonts that a tag changes are derived from the template's font
// through the page's font cache.
#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFontElement.h"
#include "control/document/IFontCache.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <cstdlib>

namespace marvik {

namespace {

constexpr int BoldWeight = 700;
constexpr int SmallestSize = 1;
constexpr int LargestSize = 7;

} // namespace

bool CHtmlParser::actOnStyle(int production)
{
    switch (production) {
    case ProdEm:
    case ProdCite:
    case ProdDfn:
    case ProdI:
        openFontStyle([](FontDescription& font) { font.italic = true; });
        return true;
    case ProdB:
    case ProdStrong:
        openFontStyle([](FontDescription& font) { font.weight = BoldWeight; });
        return true;
    case ProdU:
        openFontStyle([](FontDescription& font) { font.underline = true; });
        return true;
    case ProdS:
        openFontStyle([](FontDescription& font) { font.strikeOut = true; });
        return true;
    case ProdVar: {
        FontDescription font = templateFont();
        font.weight = BoldWeight;
        font.italic = true;
        const CHtmlElement* entry = document->GetTemplate();
        openStyle(deriveFont(entry->fontClass, font), entry->kind, BreakNone);
        return true;
    }
    case ProdCode:
    case ProdKbd:
    case ProdSamp:
    case ProdTt: {
        // The listing font's face, with the style and size in effect.
        FontDescription font = templateFont();
        font.face.clear();
        openStyle(deriveFont(FontListing, font), KindText, BreakNone);
        return true;
    }
    case ProdEndCode:
    case ProdEndKbd:
    case ProdEndSamp:
    case ProdEndTt:
        closeStyle(FontListing, BreakNone);
        return true;
    case ProdEndEm:
    case ProdEndB:
    case ProdEndBig:
    case ProdEndCite:
    case ProdEndDfn:
    case ProdEndI:
    case ProdEndStrong:
    case ProdEndS:
    case ProdEndSmall:
    case ProdEndU:
    case ProdEndVar:
        closeStyle(document->GetTemplate()->fontClass, BreakNone);
        return true;
    case ProdBig: {
        const int size = templateFont().size;
        openSizedFont(size < LargestSize ? size + 1 : size);
        return true;
    }
    case ProdSmall: {
        const int size = templateFont().size;
        openSizedFont(size > SmallestSize ? size - 1 : size);
        return true;
    }
    case ProdSub:
    case ProdSup:
        document->GetCurrentStyle() |= production == ProdSub ? StyleSubscript : StyleSuperscript;
        // Three quarters of the size in effect; a script inside a script stays that small.
        openSizedFont(-std::abs(templateFont().size));
        return true;
    case ProdEndSub:
    case ProdEndSup:
        document->GetCurrentStyle()
            &= ~(production == ProdEndSub ? StyleSubscript : StyleSuperscript);
        closeStyle(document->GetTemplate()->fontClass, BreakNone);
        return true;
    case ProdFontSizeNumber:
        setFontSize();
        return true;
    case ProdFontColorText: {
        const int colour = AttrColour();
        builder->OpenFont()->colour = colour;
        document->SetCurrentColour(colour, document->GetCurrentStyle() & StyleInLink);
        return true;
    }
    case ProdFontFaceText:
        builder->OpenFont()->face = AttrText(false);
        return true;
    case ProdFont:
        openPendingFont();
        return true;
    case ProdEndFont: {
        document->PopKind(KindFont);
        const CHtmlElement* top = document->BlockTop();
        document->SetCurrentColour(top->colour, top->HasStyle(StyleInLink));
        document->AddCopy(*top, BreakNone);
        return true;
    }
    default:
        return false;
    }
}

CHtmlElement* CHtmlParser::openStyle(int fontClass, int kind, int breakCode)
{
    // The new element is the last one: an implicit cell it may open comes before it.
    document->NewElement(fontClass, kind, breakCode);
    CHtmlElement* element = document->GetLast();
    document->PushBlockCopy(*element);
    return element;
}

void CHtmlParser::closeStyle(int fontClass, int breakCode)
{
    document->PopFont(fontClass);
    document->AddCopy(*document->BlockTop(), breakCode);
}

FontDescription CHtmlParser::templateFont() const
{
    return fontCache->GetFontDescription(document->GetTemplate()->fontClass);
}

int CHtmlParser::deriveFont(int baseIndex, const FontDescription& font)
{
    return fontCache->FindFont(baseIndex, font.face, font.weight >= BoldWeight, font.italic,
        font.underline, font.strikeOut, font.size);
}

void CHtmlParser::openFontStyle(void (*change)(FontDescription&))
{
    FontDescription font = templateFont();
    change(font);
    openStyle(deriveFont(document->GetTemplate()->fontClass, font), KindText, BreakNone);
}

// FONT SIZE: a signed value is relative to the base font size. The pending FONT keeps a size only
// when it differs from the base font size.
void CHtmlParser::setFontSize()
{
    const std::string value = AttrText(false);
    const int number = platform::base::readCNumber(value);
    const bool relative = !value.empty() && (value.front() == '+' || value.front() == '-');
    // The number is kept within 7 either way, so that the sum cannot overflow.
    const int size = relative ? baseFontSize + std::clamp(number, -LargestSize, LargestSize)
                              : std::max(number, SmallestSize);
    const int clamped = std::clamp(size, SmallestSize, LargestSize);
    CFontElement* element = builder->OpenFont();
    if (clamped != baseFontSize)
        element->size = clamped;
}

// The template's font at another size, through a FONT as FONT itself does (BIG, SMALL, SUB, SUP).
void CHtmlParser::openSizedFont(int size)
{
    FontDescription font = templateFont();
    font.size = size;
    builder->OpenFont()->fontClass = deriveFont(document->GetTemplate()->fontClass, font);
    startPendingFont();
}

// FONT with a SIZE or FACE takes the font derived from the template's with that face and size;
// the style, and the face or size it does not name, stay the template's.
void CHtmlParser::openPendingFont()
{
    CFontElement* element = builder->OpenFont();
    if (element->size != 0 || !element->face.empty()) {
        FontDescription font = templateFont();
        if (!element->face.empty())
            font.face = element->face;
        if (element->size != 0)
            font.size = element->size;
        element->fontClass = deriveFont(document->GetTemplate()->fontClass, font);
    }
    startPendingFont();
}

// The pending FONT becomes a style context, and a new element starts its text.
void CHtmlParser::startPendingFont()
{
    CFontElement* element = builder->TakeFont();
    document->PushBlockCopy(*element);
    document->NewElement(element->fontClass, KindText, BreakNone);
}

} // namespace marvik
