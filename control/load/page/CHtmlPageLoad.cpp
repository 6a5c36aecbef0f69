// The load-and-parse driver of a page, and the loader its parse calls.
#include "control/load/page/CHtmlPage.h"

#include "control/document/CMetaElement.h"
#include "control/document/IFontCache.h"
#include "control/load/host/CPageLayout.h"
#include "control/load/net/CBufferSource.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/NextToken.h"
#include "control/parser/CHtmlLexInput.h"
#include "control/parser/CHtmlLexer.h"
#include "control/parser/CHtmlParseReader.h"
#include "control/parser/CHtmlParser.h"
#include "control/url/StringHelpers.h"

#include <cstdint>
#include <vector>

namespace marvik {
namespace {

// Bytes looked at, at most, to tell HTML from text.
constexpr std::size_t SniffBytes = 256;
// Plain text is read in pieces of this size, a new preformatted block every BlockPieces of them.
constexpr std::size_t TextPiece = 512;
constexpr int BlockPieces = 32;

bool IsBlank(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// HTML when the first byte other than a blank is "<" and another byte follows it. Reads a byte at a
// time, stopping as soon as that is decided, and puts back every byte read.
bool SniffHtml(CUrlSource& source)
{
    std::uint8_t looked[SniffBytes];
    std::size_t got = 0;
    bool html = false;
    while (got < SniffBytes && source.Read(looked + got, 1) == 1) {
        const std::uint8_t c = looked[got++];
        if (IsBlank(c))
            continue;
        html = c == '<' && got < SniffBytes && source.Read(looked + got, 1) == 1;
        got += html ? 1 : 0;
        break;
    }
    source.PushBack(looked, got);
    return html;
}

// Whether the source delivers anything; what it delivered is put back.
bool HasData(CUrlSource& source)
{
    std::uint8_t first;
    if (source.Read(&first, 1) == 0)
        return false;
    source.PushBack(&first, 1);
    return true;
}

// The body of a page as its parse or text reader takes it: the source's bytes, until the page has
// had as much as it may keep, unless the source holds them all in memory already. Then the source
// is aborted, so that nothing reads on, and the load counts as failed.
class BoundedBody : public platform::base::IByteReader {
public:
    BoundedBody(CUrlSource& source, const CDocumentStore& document)
        : m_source(source)
        , m_document(document)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        if (!m_overflowed && !m_source.IsInMemory()
            && (m_source.GetBytesReceived() > CHtmlPage::MaxBodyBytes
                || m_document.GetCount() > CHtmlPage::MaxElements)) {
            m_overflowed = true;
            m_source.Abort();
        }
        return m_overflowed ? 0 : m_source.Read(buffer, count);
    }

    bool Overflowed() const { return m_overflowed; }

private:
    CUrlSource& m_source;
    const CDocumentStore& m_document;
    bool m_overflowed = false;
};

// The type of a META Content-Type's CONTENT, as the header reader would take it.
bool IsHtmlType(std::string content)
{
    return EqualsNoCase(NextToken(content, " ,;="), "text/html");
}

} // namespace

void CHtmlPage::Load(CUrlSource& source)
{
    LoadAndParse(source);
}

void CHtmlPage::LoadAndParse(CUrlSource& source)
{
    // On a worker this is the job's copy of the owner: its settings, fonts and tables.
    CPageHost* host = source.GetOwner();
    m_parseSettings = host ? host->GetPageSettings() : CPageSettings {};
    m_parseSawBase = false;
    AttachSource(source);
    m_document.NewElement(FontNormal, KindText, BreakNone);

    const CUrl url = source.GetUrl();
    SetRequestUrl(url);
    {
        std::lock_guard guard(m_lock);
        m_resolutionBase = url;
    }
    if (GetUrl().IsEmpty())
        SetUrl(url);
    PublishResponse();

    const CHttpResponse& response = GetResponse();
    const bool header = !response.rawHeader.empty();
    UrlSourcePtr wrapper;
    CUrlSource* current = &source;
    Content content;
    if (!m_mediaPage && (header ? response.IsMediaType() : IsMediaUrl(url))) {
        m_mediaPage = true;
        wrapper = MakeMediaWrapperPage(url, host);
        wrapper->Open(false);
        current = wrapper.get();
        AttachSource(*current);
        content = Content::Html;
    } else {
        content = DecideContent(url, *current);
    }

    BoundedBody body(*current, m_document);
    switch (content) {
    case Content::Unsupported:
        DrainSource(*current);
        m_documentComplete = true;
        break;
    case Content::Text:
        ReadText(body, url);
        break;
    case Content::Html:
        ParseHtml(*current, body, host);
        break;
    }
    m_builder.FinishDocument();
    m_document.NewElement(FontNormal, KindText, BreakLine);

    // A source that lost data, or gave more than a page keeps, ends the load as failed, keeping
    // what was parsed.
    const bool broken = source.IsBroken() || current->IsBroken() || body.Overflowed();
    DetachSource(true);
    wrapper.reset();
    ApplyMetaHttpEquiv(host);
    // Data lost after a response began; a connection that broke before any byte is no more than
    // a failed connection.
    if (body.Overflowed())
        SetFailure(LoadFailure::DataTooLong);
    else if (broken && (!GetResponse().rawHeader.empty() || GetBytesLoaded() > 0))
        SetFailure(LoadFailure::DataCut);
    SetState(broken ? StateFailed : StateDone);
}

CHtmlPage::Content CHtmlPage::DecideContent(const CUrl& url, CUrlSource& source) const
{
    const CHttpResponse& response = GetResponse();
    if (response.IsUnsupportedType())
        return Content::Unsupported;
    // HTML files, internal pages and pages declared HTML are parsed without a look; a page already
    // wrapped has its picture's URL.
    const bool sniff = response.rawHeader.empty()
        ? !url.IsInternalPage() && !IsMediaUrl(url)
        : !EqualsNoCase(response.contentType, "text/html");
    if (sniff && !SniffHtml(source))
        return Content::Text;
    return Content::Html;
}

void CHtmlPage::ParseHtml(CUrlSource& source, platform::base::IByteReader& body, CPageHost* host)
{
    // The fonts are held, with a use, for the length of the parse, whatever the control does with
    // its own meanwhile.
    const std::shared_ptr<IFontCache> fonts = FontCacheFrom(host);
    const HtmlTableSet tables = host ? host->GetHtmlTables() : HtmlTableSet {};
    if (!fonts || !tables) {
        DrainSource(source);
        m_documentComplete = true;
        return;
    }
    CHtmlParseReader reader(body);
    CHtmlLexInput input(&reader);
    CHtmlLexer lexer(&input, tables.lexer);
    CHtmlParser parser(&lexer, tables.parser, this, fonts.get(), &m_document, &m_builder);
    reader.SetParser(&parser);
    if (HasData(source)) {
        try {
            m_parserResult = parser.Parse();
        } catch (...) {
            // The runtime's errors and any other: what was built is kept, the rest is dropped.
            DrainSource(source);
        }
    }
    const int http = GetHttpStatus();
    if (source.GetBytesReceived() == 0 || http == 401 || http == 407)
        m_documentComplete = true;
    m_hasIndex = parser.HasIndex();
    if (m_document.IsFramesetDocument()) {
        m_frameset = true;
        ++m_framesLoading;
    }
}

void CHtmlPage::AppendTextPieces(const std::function<std::size_t(char*, std::size_t)>& read)
{
    m_document.NewElement(FontPreformatted, KindText, BreakNone);
    char piece[TextPiece];
    for (int pieces = 1;; ++pieces) {
        const std::size_t n = read(piece, TextPiece);
        if (n == 0)
            break;
        m_document.AppendText(std::string_view(piece, n));
        if (pieces % BlockPieces == 0)
            m_document.NewElement(FontPreformatted, KindText, BreakNone);
    }
}

void CHtmlPage::AppendPreformattedText(CContentBuffer& content)
{
    content.Seek(0);
    AppendTextPieces([&](char* piece, std::size_t n) { return content.Read(piece, n); });
    content.Seek(0);
    m_document.NewElement(FontNormal, KindText, BreakLine);
}

void CHtmlPage::ReadText(platform::base::IByteReader& body, const CUrl& url)
{
    AppendTextPieces([&](char* piece, std::size_t n) { return ReadUpTo(body, piece, n); });
    {
        std::lock_guard guard(m_lock);
        m_title = url.path;
    }
    m_documentComplete = true;
}

void CHtmlPage::ApplyMetaHttpEquiv()
{
    ApplyMetaHttpEquiv(GetOwner());
}

void CHtmlPage::ApplyMetaHttpEquiv(CPageHost* host)
{
    // The lines are taken under the store's lock and fed to the response outside it: a cookie
    // takes the jar's lock.
    std::vector<std::string> lines;
    {
        std::lock_guard guard(m_document.GetLock());
        for (int i = m_document.FindElementByKind(KindMeta, 1); i != 0;
             i = m_document.FindElementByKind(KindMeta, i + 1)) {
            const auto* meta = dynamic_cast<const CMetaElement*>(m_document.GetAt(i));
            if (!meta)
                continue;
            // A page never declares itself other than HTML.
            if (EqualsNoCase(meta->httpEquiv, "Content-Type") && !IsHtmlType(meta->content))
                continue;
            lines.push_back(meta->httpEquiv + ": " + meta->content);
        }
    }
    const CUrl url = GetRequestUrl();
    for (const std::string& line : lines)
        GetResponse().ParseHeaderLine(line, host, url);
    PublishResponse();
}

void CHtmlPage::PublishResponse()
{
    const CHttpResponse& response = GetResponse();
    std::lock_guard guard(m_lock);
    m_contentType = response.contentType;
    m_refreshSeconds = response.refreshSeconds;
    m_refreshUrl = response.refreshUrl;
    m_contentLength = response.contentLength;
}

std::shared_ptr<IFontCache> CHtmlPage::FontCacheFrom(CPageHost* host)
{
    std::lock_guard guard(m_lock);
    if (!m_fontCache && host)
        m_fontCache = host->GetFontCache();
    return m_fontCache;
}

std::shared_ptr<IFontCache> CHtmlPage::GetFontCache()
{
    return FontCacheFrom(GetOwner());
}

bool CHtmlPage::RefreshFontCache()
{
    CPageHost* owner = GetOwner();
    if (GetState() != StateDone || !owner)
        return false;
    std::shared_ptr<IFontCache> current = owner->GetFontCache();
    {
        std::lock_guard guard(m_lock);
        if (!current || current.get() == m_fontCache.get())
            return false;
        // A page parsed without fonts (plain text, or nothing to show) only takes them.
        const bool parsedWithFonts = m_fontCache != nullptr;
        m_fontCache = std::move(current);
        if (!parsedWithFonts)
            return false;
    }
    if (m_frameset) {
        ForEachFramePage([](CHtmlPage& frame) { frame.RefreshFontCache(); });
        return true;
    }
    Reparse();
    return true;
}

void CHtmlPage::Reparse()
{
    std::unique_ptr<CContentBuffer> content = DetachContent();
    if (!content)
        content = std::make_unique<CContentBuffer>();
    m_document.Reset();
    m_layout->ClearLayoutState();
    // The content comes back as the stored content at the end of the load.
    const UrlSourcePtr source(new CBufferSource(GetRequestUrl(), GetOwner(), std::move(content)));
    source->Open(false);
    LoadAndParse(*source);
    m_layoutDirty = true;
    m_repaintAll = true;
}

void CHtmlPage::ApplyBaseUrl(bool ignoreBaseInFile)
{
    std::string href;
    {
        std::lock_guard guard(m_document.GetLock());
        const int base = m_document.FindElementByKind(KindBase, 1);
        if (base != 0)
            href = m_document.GetElementText(base);
    }
    SetResolutionBase(GetRequestUrl(), href.empty() ? nullptr : &href, ignoreBaseInFile);
}

void CHtmlPage::SetResolutionBase(const CUrl& base, const std::string* href, bool ignoreBaseInFile)
{
    CUrl resolved = base;
    if (href && !(ignoreBaseInFile && (base.flags & CUrl::FlagFile)))
        resolved.Parse(*href, &base);
    std::lock_guard guard(m_lock);
    m_resolutionBase = resolved;
}

bool CHtmlPage::GetNoFrames() const
{
    return m_parseSettings.NoFrames;
}

void CHtmlPage::SetTitle(std::string_view title)
{
    std::lock_guard guard(m_lock);
    m_title = title;
}

void CHtmlPage::ApplyBaseUrl(std::string_view href)
{
    // The first BASE of the document counts, as for a page read again.
    if (m_parseSawBase)
        return;
    m_parseSawBase = true;
    const std::string text(href);
    SetResolutionBase(GetRequestUrl(), &text, m_parseSettings.IgnoreBaseInFile);
}

void CHtmlPage::DocumentColoursChanged()
{
    // The store keeps BGCOLOR, TEXT, LINK, ALINK, VLINK; the page its slots in an order of its own.
    struct Slot {
        CDocumentStore::DocumentColour store;
        PageColour page;
    };
    static constexpr Slot colourSlots[] = {
        { CDocumentStore::ColourBackground, ColourBackground },
        { CDocumentStore::ColourText, ColourText },
        { CDocumentStore::ColourLink, ColourLink },
        { CDocumentStore::ColourActiveLink, ColourActiveLink },
        { CDocumentStore::ColourVisitedLink, ColourVisitedLink },
    };
    for (const Slot& slot : colourSlots) {
        const int colour = m_document.GetDocumentColour(slot.store);
        // -1: not set, or no hexadecimal digit in the value.
        if (colour != -1)
            m_colours[slot.page] = colour;
    }
}

} // namespace marvik
