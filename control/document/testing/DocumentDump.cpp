/*
 * Writes a document store out as plain text, so that two results can be compared as strings.
 * DumpElements walks the array and gives each element one line, built from small text helpers.
 * DumpState prints the stacks, pending slots and flags, naming elements through a Namer, and
 * DumpStateChanges keeps the lines in which it differs from a new store. Each walk holds the
 * store's lock, but the DumpDocument functions join separately locked parts, so they show one
 * moment only while no other thread changes the store.
 */
#include "control/document/testing/DocumentDump.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CBlockElement.h"
#include "control/document/CCaptionElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CFontElement.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CListElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/COrderedListElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CSoundElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/CTextElement.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>
#include <typeindex>
#include <unordered_map>

namespace marvik::testing {

namespace {

std::string kindName(int kind)
{
    static const std::unordered_map<int, const char*> names {
        { KindText, "TEXT" },
        { KindPageBreak, "PAGEBREAK" },
        { KindUnorderedList, "UL" },
        { KindOrderedList, "OL" },
        { KindDefinitionList, "DL" },
        { KindDefinitionTerm, "DT" },
        { KindDefinitionData, "DD" },
        { KindCentredBlock, "CENTER" },
        { KindAlignedBlock, "DIV" },
        { KindFont, "FONT" },
        { KindClearBreak, "BR" },
        { KindRule, "HR" },
        { KindTable, "TABLE" },
        { KindCaption, "CAPTION" },
        { KindHeaderCell, "TH" },
        { KindTableRow, "TR" },
        { KindTableCell, "TD" },
        { KindFrame, "FRAME" },
        { KindFrameSet, "FRAMESET" },
        { KindAnchor, "A" },
        { KindBase, "BASE" },
        { KindImage, "IMG" },
        { KindMap, "MAP" },
        { KindSound, "BGSOUND" },
        { KindMeta, "META" },
        { KindIsIndex, "ISINDEX" },
        { KindBackgroundImage, "BACKGROUND" },
        { KindForm, "FORM" },
        { KindInput, "INPUT" },
        { KindSelect, "SELECT" },
        { KindOptionLabel, "OPTION" },
        { KindTextArea, "TEXTAREA" },
        { KindRoot, "ROOT" },
    };
    auto it = names.find(kind);
    return it == names.end() ? "KIND" + std::to_string(kind) : it->second;
}

// typeid of the reference gives the object's most derived class, and the lookup wants an exact
// match: a subclass absent from the table prints as "?", not as its base. A new element class
// therefore needs an entry here.
std::string className(const CHtmlElement& element)
{
    static const std::unordered_map<std::type_index, const char*> names {
        { typeid(CHtmlElement), "CHtmlElement" },
        { typeid(CTextElement), "CTextElement" },
        { typeid(CBlockElement), "CBlockElement" },
        { typeid(CListElement), "CListElement" },
        { typeid(COrderedListElement), "COrderedListElement" },
        { typeid(CFontElement), "CFontElement" },
        { typeid(CRuleElement), "CRuleElement" },
        { typeid(CAnchorElement), "CAnchorElement" },
        { typeid(CMetaElement), "CMetaElement" },
        { typeid(CMapElement), "CMapElement" },
        { typeid(CImageElement), "CImageElement" },
        { typeid(CSoundElement), "CSoundElement" },
        { typeid(CTableElement), "CTableElement" },
        { typeid(CTableRowElement), "CTableRowElement" },
        { typeid(CTableCellElement), "CTableCellElement" },
        { typeid(CCaptionElement), "CCaptionElement" },
        { typeid(CFrameSetElement), "CFrameSetElement" },
        { typeid(CFrameElement), "CFrameElement" },
        { typeid(CFormElement), "CFormElement" },
        { typeid(CInputElement), "CInputElement" },
        { typeid(CSelectElement), "CSelectElement" },
        { typeid(CTextAreaElement), "CTextAreaElement" },
        { typeid(CIsIndexElement), "CIsIndexElement" },
    };
    auto it = names.find(typeid(element));
    return it == names.end() ? "?" : it->second;
}

// Texts in double quotes, with line ends, tabs and bytes outside printable ASCII escaped.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so a byte such as 0xE9 formats as E9. Where char is signed it would widen to
    // FFFFFFE9, and the five-byte buffer would cut that to \xFF for every high byte.
    for (unsigned char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + static_cast<char>(c);
        else if (c < 0x20 || c >= 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// At least four digits, as style words use the low 16 bits: no-wrap with centred text, 0x102,
// gives 0102. Higher bits would lengthen the text rather than be lost, and the buffer has room for
// all eight digits.
std::string hex4(unsigned value)
{
    char text[9];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Takes a real colour only. The callers test for -1, which stands for no colour, beforehand; here
// it would come out as FFFFFFFF.
std::string hex6(int value)
{
    char text[12];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(value));
    return text;
}

std::string field(const char* name, long long value)
{
    return std::string(" ") + name + "=" + std::to_string(value);
}

std::string rectText(const platform::base::Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right)
        + "," + std::to_string(r.bottom);
}

std::string optionsText(const CSelectElement& select)
{
    // The four lists run in parallel but may differ in length, so the longest sets the count and a
    // dash marks a missing entry. Labels A and B, values 1, selected flags 1 and 0, value flags 1
    // give "A":"1":1:1 "B":-:0:-. A present but empty text prints as "" and stays distinct from
    // the dash.
    const std::size_t count = std::max({ select.optionLabels.size(), select.optionValues.size(),
        select.selectedFlags.size(), select.hasValueFlags.size() });
    auto text = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? quoted(list[i]) : std::string("-");
    };
    auto flag = [](const std::vector<std::uint16_t>& list, std::size_t i) {
        return i < list.size() ? std::to_string(list[i]) : std::string("-");
    };
    std::string out = " options=[";
    for (std::size_t i = 0; i < count; ++i) {
        out += i ? " " : "";
        out += text(select.optionLabels, i) + ":" + text(select.optionValues, i) + ":"
            + flag(select.selectedFlags, i) + ":" + flag(select.hasValueFlags, i);
    }
    return out + "]" + field("labelAt", select.optionLabelIndex);
}

// Leaves out an empty value, so it cannot tell an attribute given empty from one not given. Where
// that difference matters the callers use quoted directly.
std::string textField(const char* name, const std::string& value)
{
    return value.empty() ? "" : std::string(" ") + name + "=" + quoted(value);
}

// A field that differs from its class's default.
std::string changed(const char* name, long long value, long long byDefault)
{
    return value == byDefault ? "" : field(name, value);
}

// Each area reads shape:coordinates:href:target:alt. A rectangle 0,0,10,20 leading to a.htm gives
// area=0:0,0,10,20:"a.htm":"":"", the empty texts staying so that the positions keep their
// meaning.
std::string areasText(const CMapElement& map)
{
    std::string out;
    for (const MapArea& area : map.areas) {
        out += " area=" + std::to_string(area.shape) + ":";
        for (std::size_t i = 0; i < area.coords.size(); ++i)
            out += (i ? "," : "") + std::to_string(area.coords[i]);
        out += ":" + quoted(area.href) + ":" + quoted(area.target) + ":" + quoted(area.alt);
    }
    return out + changed("current", map.currentArea, -1);
}

std::string sizesText(int widthPixels, int widthPercent, int heightPixels, int heightPercent)
{
    return changed("width", widthPixels, 0) + changed("widthPercent", widthPercent, 0)
        + changed("height", heightPixels, 0) + changed("heightPercent", heightPercent, 0);
}

// The attributes a tag gave the element, where they differ from the defaults of its class.
std::string attributesOf(const CHtmlElement& e)
{
    // The tests are separate rather than an else chain because a cast to a base class succeeds for
    // derived objects too: one element can collect fragments from several classes. Their order
    // here fixes the order in the line.
    std::string out;
    // An anchor with an empty HREF prints href="", one without HREF prints no href, since hasHref
    // decides and not the text.
    if (auto* a = dynamic_cast<const CAnchorElement*>(&e))
        out += (a->hasHref ? " href=" + quoted(a->href) : "") + textField("name", a->name)
            + textField("target", a->target) + textField("title", a->title);
    if (auto* meta = dynamic_cast<const CMetaElement*>(&e))
        out += textField("equiv", meta->httpEquiv) + textField("content", meta->content);
    if (auto* map = dynamic_cast<const CMapElement*>(&e))
        out += areasText(*map);
    if (auto* object = dynamic_cast<const CObjectElement*>(&e))
        out += textField("source", object->sourceUrl) + changed("loop", object->loopCount, 1);
    if (auto* image = dynamic_cast<const CImageElement*>(&e))
        out += textField("src", image->src) + textField("alt", image->alt)
            + textField("usemap", image->useMap) + changed("ismap", image->isMap, 0)
            + changed("fileopen", image->startFileOpen, 0)
            + changed("mouseover", image->startMouseOver, 0)
            + sizesText(
                image->widthPixels, image->widthPercent, image->heightPixels, image->heightPercent)
            + changed("border", image->border, 0) + changed("hspace", image->hspace, 0)
            + changed("vspace", image->vspace, 0)
            + changed("align", image->alignment, CImageElement::ImageAlignBottom);
    if (auto* field = dynamic_cast<const CFormField*>(&e))
        out += textField("name", field->name);
    if (auto* input = dynamic_cast<const CInputElement*>(&e))
        out += textField("value", input->value) + textField("src", input->src)
            + changed("size", input->size, 0) + changed("maxlength", input->maxLength, 0)
            + changed("checked", input->checked, 0)
            + changed("align", input->imageAlignment, CImageElement::ImageAlignBottom);
    if (auto* select = dynamic_cast<const CSelectElement*>(&e))
        out += changed("size", select->size, 1) + changed("multiple", select->multiple, 0);
    // 8, 32 and 1 repeat the defaults of the class, like the other values handed to changed. If a
    // default changes there and not here, elements that never got the attribute start to print it.
    if (auto* area = dynamic_cast<const CTextAreaElement*>(&e))
        out += changed("rows", area->rows, 8) + changed("cols", area->cols, 32)
            + changed("wrap", area->wrap, 1) + textField("text", area->defaultText);
    if (auto* index = dynamic_cast<const CIsIndexElement*>(&e);
        index && index->prompt != "Search Keywords:")
        out += " prompt=" + quoted(index->prompt);
    if (auto* form = dynamic_cast<const CFormElement*>(&e))
        out += textField("action", form->action) + textField("target", form->target)
            + changed("method", form->method, CFormElement::MethodGet);
    // The loaded address appears only where it differs from src; when it is empty and src is not,
    // that shows as loaded="".
    if (auto* frame = dynamic_cast<const CFrameElement*>(&e))
        out += textField("src", frame->src)
            + (frame->loadedUrl != frame->src ? " loaded=" + quoted(frame->loadedUrl) : "")
            + textField("name", frame->name) + changed("marginWidth", frame->marginWidth, -1)
            + changed("marginHeight", frame->marginHeight, -1)
            + changed("scrolling", frame->scrolling, CFrameElement::ScrollingAuto)
            + changed("noresize", frame->noResize, 0);
    if (auto* frameSet = dynamic_cast<const CFrameSetElement*>(&e))
        out += textField("rows", frameSet->rowsText) + textField("cols", frameSet->colsText);
    if (auto* table = dynamic_cast<const CTableElement*>(&e))
        out += changed("border", table->border, 0) + changed("spacing", table->cellSpacing, 2)
            + changed("padding", table->cellPadding, 1);
    if (auto* c = dynamic_cast<const CContainerElement*>(&e))
        out += sizesText(c->widthPixels, c->widthPercent, c->heightPixels, c->heightPercent)
            + (c->backgroundColour != -1 ? " bg=" + hex6(c->backgroundColour) : "")
            + changed("valign", c->verticalAlignment, CContainerElement::VAlignMiddle);
    return out;
}

// The fields that tie an element to others, by class.
std::string linksOf(const CHtmlElement& e)
{
    std::string out;
    // Links print whatever their value: index 0 is a real element, so leaving out zeros would hide
    // a link to it.
    if (auto* c = dynamic_cast<const CContainerElement*>(&e)) {
        out += field("own", c->ownIndex) + field("last", c->lastIndex);
        if (!c->IsTable())
            out += field("table", c->tableIndex);
    }
    if (auto* t = dynamic_cast<const CTableElement*>(&e))
        out += field("rows", t->rowCount) + field("cols", t->columnCount)
            + field("next", t->rowCounter) + field("align", t->tableAlignment)
            + field("start", t->rowStart) + field("caption", t->captionPosition);
    if (auto* r = dynamic_cast<const CTableRowElement*>(&e))
        out += field("row", r->rowNumber) + field("cells", r->cellCount);
    if (auto* cell = dynamic_cast<const CTableCellElement*>(&e))
        out += field("tr", cell->rowIndex) + " rect=" + rectText(cell->cellRect);
    if (auto* f = dynamic_cast<const CFrameBaseElement*>(&e))
        out += field("parent", f->parentIndex) + field("border", f->border)
            + field("frameBorder", f->frameBorder);
    if (auto* fs = dynamic_cast<const CFrameSetElement*>(&e))
        out += field("own", fs->ownIndex) + field("last", fs->lastIndex)
            + field("children", fs->childCount);
    if (auto* form = dynamic_cast<const CFormElement*>(&e))
        out += field("first", form->firstIndex) + field("last", form->lastIndex);
    if (auto* ff = dynamic_cast<const CFormField*>(&e))
        out += field("type", ff->typeCode);
    if (auto* select = dynamic_cast<const CSelectElement*>(&e))
        out += optionsText(*select);
    if (auto* ol = dynamic_cast<const COrderedListElement*>(&e))
        out += field("numbering", ol->numberingStyle);
    // Attributes, when given.
    auto given = [&](const char* name, long long value) { return value ? field(name, value) : ""; };
    if (auto* font = dynamic_cast<const CFontElement*>(&e))
        out += given("size", font->size)
            + (font->face.empty() ? "" : " face=" + quoted(font->face));
    if (auto* rule = dynamic_cast<const CRuleElement*>(&e))
        out += given("size", rule->size) + given("width", rule->widthPixels)
            + given("percent", rule->widthPercent);
    if (auto* map = dynamic_cast<const CMapElement*>(&e))
        out += " name=" + quoted(map->name);
    return out + attributesOf(e);
}

// Names elements of the array by kind and index; others by kind alone, or "new" for one that is
// not appended yet.
class Namer {
public:
    // Reads the array once so that later lookups are hash searches. The indexes are a snapshot:
    // build the Namer under the store's lock and use it before the lock is let go, as later
    // changes to the array do not reach it.
    explicit Namer(const CDocumentStore& store)
    {
        for (int i = 0; i < store.GetCount(); ++i)
            indexes[store.GetAt(i)] = i;
    }
    // An address missing from the index is still read for its kind, so the element must be alive
    // even when it is not in the array. Element 12 of kind TD gives TD#12, an unappended TEXTAREA
    // gives TEXTAREA(new).
    std::string operator()(const CHtmlElement* e) const
    {
        if (!e)
            return "-";
        auto it = indexes.find(e);
        if (it == indexes.end())
            return kindName(e->kind) + "(new)";
        return kindName(e->kind) + "#" + std::to_string(it->second);
    }

private:
    std::unordered_map<const CHtmlElement*, int> indexes;
};

// Describes a block stack entry by its content instead of an array index. A DIV with font 8 and
// centred block alignment gives DIV:f8:s0020, as the alignment code 2 sits in bits 4-7.
std::string entryText(const CHtmlElement& e)
{
    return kindName(e.kind) + ":f" + std::to_string(e.fontClass) + ":s" + hex4(e.style);
}

std::string pendingText(const CDocumentStore& store, const Namer& name)
{
    const CDocumentStore::PendingElements& p = store.Pending();
    const std::pair<const char*, const CHtmlElement*> slots[] = { { "isIndex", p.isIndex },
        { "input", p.input.get() }, { "select", p.select }, { "textArea", p.textArea },
        { "form", p.form }, { "anchor", p.anchor }, { "image", p.image }, { "sound", p.sound },
        { "font", p.font }, { "meta", p.meta }, { "map", p.map } };
    std::string out;
    for (const auto& [slot, element] : slots) {
        if (element)
            out += std::string(" ") + slot + "=" + name(element);
    }
    for (std::size_t kind = 0; kind < p.byKind.size(); ++kind) {
        if (p.byKind[kind])
            out += " kind" + std::to_string(kind) + "=" + name(p.byKind[kind]);
    }
    return out.empty() ? " -" : out;
}

std::string flagsText(const CDocumentStore& store)
{
    std::string out;
    if (store.HasObjects())
        out += " objects";
    // The two indexes mark absence differently: a sound at index 0 is shown, while a background
    // index of 0 counts as none.
    if (store.GetSoundIndex() >= 0)
        out += " sound=" + std::to_string(store.GetSoundIndex());
    if (store.GetBackgroundElementIndex() != 0)
        out += " background=" + std::to_string(store.GetBackgroundElementIndex());
    if (store.IsFramesetDocument())
        out += " frameset";
    if (store.IsTextSuppressed())
        out += " suppressed";
    if (store.IsInTable())
        out += " inTable";
    return out.empty() ? " -" : out;
}

} // namespace

std::string DumpElements(const CDocumentStore& store)
{
    // Keeps the elements in place during the walk, as long as other threads change them under the
    // same lock. It is recursive, so a store method that takes it again on this thread does not
    // block.
    std::lock_guard<std::recursive_mutex> guard(store.GetLock());
    std::string out;
    for (int i = 0; i < store.GetCount(); ++i) {
        const CHtmlElement& e = *store.GetAt(i);
        // A line may read: 3 TEXT CTextElement f7 b0 s0000 i0 m0 t12/0 "Hello". quoted escapes
        // line feeds, so the text cannot break the line.
        out += std::to_string(i) + " " + kindName(e.kind) + " " + className(e) + " f"
            + std::to_string(e.fontClass) + " b" + std::to_string(e.breakCode) + " s"
            + hex4(e.style) + " i" + std::to_string(e.indentLevel) + " m"
            + std::to_string(e.listMarker) + " t" + std::to_string(e.mainOffset) + "/"
            + std::to_string(e.sideOffset) + " " + quoted(store.GetElementText(i));
        if (e.colour != -1)
            out += " colour=" + hex6(e.colour);
        out += linksOf(e) + "\n";
    }
    return out;
}

// The text has the same twelve lines in the same order for every store, each ended by one line
// feed; line feeds in names are escaped by quoted. DumpStateChanges pairs lines by position, so a
// line printed only sometimes would shift all later ones.
std::string DumpState(const CDocumentStore& store)
{
    std::lock_guard<std::recursive_mutex> guard(store.GetLock());
    const Namer name(store);
    std::string out = "visible: " + std::to_string(store.GetLastIndex() + 1) + " of "
        + std::to_string(store.GetCount()) + ", frozen " + std::to_string(store.GetFreezeCount())
        + "\n";

    out += "open:";
    // The bottom entry goes by the plain kind name of the root; the namer would add an index or
    // (new). The stack must not be empty here, since OpenTop is read without a null test.
    for (int i = 0; i < store.OpenDepth(); ++i)
        out += " " + (i == 0 ? kindName(KindRoot) : name(store.OpenAt(i)));
    out += " s" + hex4(store.OpenTop()->style) + "\n";

    out += "blocks:";
    for (int i = 0; i < store.BlockDepth(); ++i)
        out += " " + entryText(*store.BlockAt(i));
    // The template is found by address, not by equal content, and given as its depth in the block
    // stack; none means it is not on the stack.
    std::string templateAt = "none";
    for (int i = 0; i < store.BlockDepth(); ++i) {
        if (store.BlockAt(i) == store.GetTemplate())
            templateAt = std::to_string(i);
    }
    out += " template=" + templateAt + "\n";

    out += "lists:";
    for (int i = 0; i < store.ListDepth(); ++i)
        out += " " + name(store.ListAt(i));
    out += store.ListDepth() ? "\n" : " -\n";

    out += "frames:";
    for (int i = 0; i < store.FrameSetDepth(); ++i)
        out += " " + name(store.FrameSetAt(i));
    out += store.FrameSetDepth() ? "\n" : " -\n";

    out += "indent:";
    for (int i = 0; i < store.IndentDepth(); ++i)
        out += " " + std::to_string(store.IndentAt(i));
    out += "\n";

    out += "pending:" + pendingText(store, name) + "\n";
    const int colour = store.GetCurrentColour();
    out += "colour: " + (colour == -1 ? std::string("-1") : hex6(colour))
        + (store.IsColourSet() ? " set in link" : "") + "\n";
    out += "flags:" + flagsText(store) + "\n";
    out += "document colours:";
    for (int which = 0; which < CDocumentStore::DocumentColourCount; ++which) {
        const int value = store.GetDocumentColour(CDocumentStore::DocumentColour(which));
        out += " " + (value == -1 ? std::string("-1") : hex6(value));
    }
    out += "\nbase target: " + quoted(store.GetBaseTarget()) + "\n";

    // Lists a map only when a search for its name leads back to it. Of two maps with the same name
    // at most one is therefore shown, the one FindMap returns.
    std::string maps;
    for (int i = 0; i < store.GetCount(); ++i) {
        auto* map = dynamic_cast<const CMapElement*>(store.GetAt(i));
        if (map && store.FindMap(map->name) == map)
            maps += " " + quoted(map->name) + "=" + name(map);
    }
    out += "maps:" + (maps.empty() ? std::string(" -") : maps) + "\n";
    return out;
}

std::string DumpStateChanges(const CDocumentStore& store)
{
    const CDocumentStore fresh;
    const std::string now = DumpState(store);
    const std::string before = DumpState(fresh);
    std::string changed;
    for (std::size_t at = 0, was = 0; at < now.size();) {
        // find gives npos when no line feed is left, and npos + 1 wraps to 0, which would start
        // the loop over. It ends because the last line of DumpState is closed by a line feed,
        // making end equal to the size.
        const std::size_t end = now.find('\n', at) + 1;
        const std::size_t wasEnd = before.find('\n', was) + 1;
        // Whole lines are kept or dropped: "lists: -" in both texts goes, "lists: UL#3" against
        // "lists: -" stays with its label.
        if (now.compare(at, end - at, before, was, wasEnd - was) != 0)
            changed += now.substr(at, end - at);
        at = end;
        was = wasEnd;
    }
    return changed;
}

std::string DumpFonts(const CDocumentStore& store, const FontDescriber& describe)
{
    std::lock_guard<std::recursive_mutex> guard(store.GetLock());
    // A set gives each font once and in rising order. Blocks are read too, because a derived font
    // may be in effect there before an element uses it.
    std::set<int> derived;
    for (int i = 0; i < store.GetCount(); ++i)
        derived.insert(store.GetAt(i)->fontClass);
    for (int i = 0; i < store.BlockDepth(); ++i)
        derived.insert(store.BlockAt(i)->fontClass);
    std::string out;
    // Starts after the last of the control's font classes: fonts 7, 13, 14 and 16 in use give
    // lines for 14 and 16 alone, as FontAddress is 13. describe runs with the store's lock held
    // and must not wait for a thread that needs it.
    for (auto it = derived.upper_bound(FontAddress); it != derived.end(); ++it)
        out += "f" + std::to_string(*it) + " = " + describe(*it) + "\n";
    return out;
}

std::string DumpDocument(const CDocumentStore& store)
{
    return DumpElements(store) + DumpState(store);
}

// The short form: state lines equal to those of a new store are left out, so a missing line means
// the default, and each derived font number in the text is spelled out at the end.
std::string DumpDocument(const CDocumentStore& store, const FontDescriber& describe)
{
    return DumpElements(store) + DumpStateChanges(store) + DumpFonts(store, describe);
}

} // namespace marvik::testing
