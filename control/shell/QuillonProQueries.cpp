// What a container may ask about a page or an embedded object: its response, its content, its
// links and its lists of objects and frames.
#include "control/shell/CQuillonPro.h"

#include "control/load/jobs/CLoadable.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/collections/CQuillonHandleCollection.h"
#include "control/shell/collections/CQuillonPageListCollection.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// The start and length in the pure text of the page's A link at the index; -1 and 0 without one.
std::pair<LONG, LONG> LinkTextRange(const CHtmlPage* page, LONG index)
{
    // The two values count only when GetLinkRange returns true. On false, whatever it left in them
    // is dropped for the fixed pair below.
    int start = 0;
    int length = 0;
    // The page is tested first, so a failed lookup can be passed in as null and is answered like
    // an index without a link.
    if (page && page->GetLinkRange(index, start, length))
        return { start, length };
    return { -1, 0 };
}

} // namespace

// Looks the URL up with the flag true, where the page lookups below pass false. The result can be
// null, and each caller here answers that case with an empty or zero value.
CLoadable* CQuillonPro::FindPageOrObject(BSTR url)
{
    return m_pageManager->GetPageByUrl(cp1252FromBstr(url), true);
}

// The cast turns two cases into one null: nothing found under the URL, and something found that is
// not a CHtmlPage. Callers therefore need a single test.
CHtmlPage* CQuillonPro::FindPageByUrl(BSTR url)
{
    return dynamic_cast<CHtmlPage*>(m_pageManager->GetPageByUrl(cp1252FromBstr(url), false));
}

// Works as the lookup by URL does, with a handle as the key: a match of another type also comes
// back as null.
CHtmlPage* CQuillonPro::FindPageByHandle(LONG handle)
{
    return dynamic_cast<CHtmlPage*>(m_pageManager->GetPageByHandle(handle, false));
}

// Common end of the string queries. The output is written before it is tested, so a failed
// allocation leaves the caller with null and E_OUTOFMEMORY. On success the caller owns the string
// and frees it.
HRESULT CQuillonPro::TextResult(const std::string& text, BSTR* out)
{
    *out = bstrFromCp1252(text);
    // Null here means that the string could not be made; a missing page has already become an
    // empty text before this call.
    return *out ? S_OK : E_OUTOFMEMORY;
}

// Builds a collection with the texts in the order of the vector. The output is null until the last
// step, so a failure at any point leaves no half-filled list with the caller. An empty vector
// gives an empty collection, not null.
HRESULT CQuillonPro::NewPageList(const std::vector<std::string>& texts, IDispatch** list)
{
    *list = nullptr;
    // The smart pointer owns the collection while it is filled and releases it on an early return.
    // Only detach, at the end, passes that reference to the caller.
    ComPtr<CQuillonPageListCollection> made = makeObject<CQuillonPageListCollection>();
    if (!made)
        return E_OUTOFMEMORY;
    for (const std::string& text : texts) {
        BSTR item = bstrFromCp1252(text);
        if (!item)
            return E_OUTOFMEMORY;
        // Add needs somewhere to write its count; the value is not used here.
        LONG count = 0;
        const HRESULT hr = made->Add(item, &count);
        // Freed before the result is tested, so neither the error return nor the next turn of the
        // loop leaks the string.
        SysFreeString(item);
        if (FAILED(hr))
            return hr;
    }
    *list = static_cast<IStringCollectQuillonPro3*>(made.detach());
    return S_OK;
}

// The counterpart of NewPageList for handles, with the same ownership and the same null output on
// failure. Handles need no conversion, so there is nothing to free in each turn.
HRESULT CQuillonPro::NewHandleList(const std::vector<ObjectHandle>& handles, IDispatch** list)
{
    *list = nullptr;
    ComPtr<CQuillonHandleCollection> made = makeObject<CQuillonHandleCollection>();
    if (!made)
        return E_OUTOFMEMORY;
    for (const ObjectHandle handle : handles) {
        LONG count = 0;
        if (const HRESULT hr = made->Add(handle, &count); FAILED(hr))
            return hr;
    }
    *list = static_cast<IDWordCollectQuillonPro3*>(made.detach());
    return S_OK;
}

// Reports the length held in the response head, which can differ from the bytes that have arrived;
// GetContentSizeRead gives those. An unknown URL is not an error: it gives 0 and S_OK.
HRESULT CQuillonPro::GetContentSize(BSTR URL, LONG* pSize) noexcept
{
    if (!pSize)
        return E_POINTER;
    const CLoadable* item = FindPageOrObject(URL);
    *pSize = item ? static_cast<LONG>(item->GetResponseHead().contentLength) : 0;
    return S_OK;
}

// The 64-bit count is capped to fit the signed result: 3,000,000,000 loaded bytes are reported as
// 2,147,483,647, where a plain cast would turn negative.
HRESULT CQuillonPro::GetContentSizeRead(BSTR URL, LONG* pSize) noexcept
{
    if (!pSize)
        return E_POINTER;
    const CLoadable* item = FindPageOrObject(URL);
    const std::uint64_t bytes = item ? item->GetBytesLoaded() : 0;
    *pSize = static_cast<LONG>(
        std::min<std::uint64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
    return S_OK;
}

// An unknown URL gives an empty text with S_OK, so the result code alone does not tell whether the
// item was found.
HRESULT CQuillonPro::GetContentType(BSTR URL, BSTR* pContentType) noexcept
{
    if (!pContentType)
        return E_POINTER;
    const CLoadable* item = FindPageOrObject(URL);
    return TextResult(item ? item->GetResponseHead().contentType : std::string(), pContentType);
}

// The item is found under the URL the caller knows, but the answer is built from the item's own
// request URL, which is how the two can differ.
HRESULT CQuillonPro::GetRedirectedURL(BSTR URL, BSTR* pRedirectedURL) noexcept
{
    if (!pRedirectedURL)
        return E_POINTER;
    const CLoadable* item = FindPageOrObject(URL);
    return TextResult(item ? item->GetRequestUrl().GetUrlString(false, true, true) : std::string(),
        pRedirectedURL);
}

// Returns the header text as the response head stores it, with no parsing or trimming here.
HRESULT CQuillonPro::GetHTTPHeader(BSTR URL, BSTR* pHeader) noexcept
{
    if (!pHeader)
        return E_POINTER;
    const CLoadable* item = FindPageOrObject(URL);
    return TextResult(item ? item->GetResponseHead().rawHeader : std::string(), pHeader);
}

// Reads only inside the content: a start before it or past its end gives "", whatever the length
// (a seek there would leave the read wherever the content stood).
HRESULT CQuillonPro::GetContent(BSTR URL, LONG StartOffset, LONG Length, BSTR* pContent) noexcept
{
    if (!pContent)
        return E_POINTER;
    // Stays empty on each path that reads nothing, so an unknown URL, missing content and a range
    // outside it share one answer.
    std::string bytes;
    if (CLoadable* item = FindPageOrObject(URL)) {
        // The lock lives to the end of this block and so covers the seek, the reads and the seek
        // back. Releasing it earlier would let others see the moved position.
        CLoadable::ContentLock content = item->LockContent();
        const std::int64_t length = content ? static_cast<std::int64_t>(content->GetLength()) : 0;
        // Widened to 64 bits so that the comparison and the subtraction with the content length
        // are done in one signed type.
        const std::int64_t start = StartOffset;
        if (content && start >= 0 && start <= length) {
            // Cuts the request to what is left. With 100 bytes, a start of 90 and a Length of 50
            // the result is min(50, 10) = 10. A start of 100 leaves 0, and a negative Length stays
            // negative; both skip the read.
            const std::int64_t wanted = std::min<std::int64_t>(Length, length - start);
            if (wanted > 0) {
                // What has arrived is read without moving the position the loader reads from.
                const std::uint64_t position = content->GetPosition();
                content->Seek(static_cast<std::uint64_t>(start));
                // The buffer gets its full size first because Read writes straight into it.
                bytes.resize(static_cast<std::size_t>(wanted));
                std::size_t got = 0;
                // One Read may deliver less than asked, so the loop goes on behind the bytes
                // already there until the buffer is full or Read returns 0.
                for (std::size_t n; got < bytes.size()
                     && (n = content->Read(bytes.data() + got, bytes.size() - got)) != 0;)
                    got += n;
                // Drops the zero bytes left at the tail when reading stopped early.
                bytes.resize(got);
                // Puts the position back while the lock is still held.
                content->Seek(position);
            }
        }
    }
    return TextResult(bytes, pContent);
}

// A missing page and a page without links both give 0 with S_OK.
HRESULT CQuillonPro::GetLinkCount(BSTR URL, LONG* pCount) noexcept
{
    if (!pCount)
        return E_POINTER;
    const CHtmlPage* page = FindPageByUrl(URL);
    *pCount = page ? page->GetLinkCount() : 0;
    return S_OK;
}

// The result of GetLinkUrl is not looked at: the answer is whatever stands in the text afterwards,
// and without a page that is the empty text.
HRESULT CQuillonPro::GetLinkURL(BSTR URL, LONG Index, BSTR* pLinkURL) noexcept
{
    if (!pLinkURL)
        return E_POINTER;
    const CHtmlPage* page = FindPageByUrl(URL);
    std::string link;
    if (page)
        page->GetLinkUrl(Index, link);
    return TextResult(link, pLinkURL);
}

// A result of -1 means no such link, which keeps it apart from a link that starts at offset 0.
HRESULT CQuillonPro::GetLinkTextStart(BSTR URL, LONG Index, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = LinkTextRange(FindPageByUrl(URL), Index).first;
    return S_OK;
}

// Takes the other half of the same pair, so a missing link has length 0 here and start -1 in
// GetLinkTextStart.
HRESULT CQuillonPro::GetLinkTextLength(BSTR URL, LONG Index, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = LinkTextRange(FindPageByUrl(URL), Index).second;
    return S_OK;
}

// A missing page gives an empty collection, so a caller that gets S_OK can go through the list
// without a null test.
HRESULT CQuillonPro::GetEmbeddedObjectURLs(BSTR URL, IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    const CHtmlPage* page = FindPageByUrl(URL);
    return NewPageList(page ? page->GetObjectUrls() : std::vector<std::string>(), ppCollection);
}

// Same contract as GetEmbeddedObjectURLs, filled from the page's frame URLs.
HRESULT CQuillonPro::GetFrameURLs(BSTR URL, IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    const CHtmlPage* page = FindPageByUrl(URL);
    return NewPageList(page ? page->GetFrameUrls() : std::vector<std::string>(), ppCollection);
}

} // namespace marvik
