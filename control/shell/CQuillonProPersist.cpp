/*
 * Saves and restores the control's state through a stream or a storage, and lists its property
 * pages. The property table drives both: it decides which values are stored, in which order and
 * with which type. Saving gathers everything into a PersistedProperties record through the
 * control's own property gets and then writes it; loading reads such a record and applies it
 * through the puts. The storage variants only open the contents stream and pass it to the stream
 * variants.
 */
#include "control/shell/CQuillonPro.h"

#include "control/shell/PersistedStream.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "platform/com/IStorage.h"
#include "platform/com/LateBound.h"
#include "platform/com/StockPropertyPages.h"
#include "platform/com/TaskMemory.h"

#include <algorithm>
#include <new>
#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// The name of the stream inside a storage.
constexpr OLECHAR ContentsStream[] = u"Contents";

// The rows the stream holds one record each for, in their order.
const std::vector<const PropertyRow*>& StreamRows()
{
    // Built once, on first use, with pointers into the table. The order of these rows is the order
    // of the stream's records, so moving a row or changing its persisted mark changes the format.
    static const std::vector<const PropertyRow*> rows = [] {
        std::vector<const PropertyRow*> list;
        for (const PropertyRow& row : PropertyRows()) {
            if (row.persisted == Persisted::InTable)
                list.push_back(&row);
        }
        return list;
    }();
    return rows;
}

// Each record's value type: the type the row's get returns, which its put takes back.
const std::vector<VARTYPE>& StreamTypes()
{
    static const std::vector<VARTYPE> types = [] {
        std::vector<VARTYPE> list;
        // Entry i belongs to row i of StreamRows; the reader relies on both lists having the same
        // length and order.
        for (const PropertyRow* row : StreamRows())
            list.push_back(row->getType);
        return list;
    }();
    return types;
}

const PropertyRow& TrailingRow()
{
    // The result of the search is used without a test, so the table must keep a row marked
    // TrailingDword.
    static const PropertyRow& row = *std::find_if(PropertyRows().begin(), PropertyRows().end(),
        [](const PropertyRow& r) { return r.persisted == Persisted::TrailingDword; });
    return row;
}

CLSID PageClass(PropertyPage page)
{
    switch (page) {
    case PropertyPage::General:
        return CLSID_CQuillonGeneralPropPage;
    case PropertyPage::Dir:
        return CLSID_CQuillonDirPropPage;
    case PropertyPage::Bevel:
        return CLSID_CQuillonBevelPropPage;
    case PropertyPage::Pages:
        return CLSID_CQuillonPagesPropPage;
    case PropertyPage::Misc:
        return CLSID_CQuillonMiscPropPage;
    case PropertyPage::Proxy:
        return CLSID_CQuillonProxyPropPage;
    case PropertyPage::Print:
        return CLSID_CQuillonPrintPropPage;
    case PropertyPage::Events:
        return CLSID_CQuillonEventsPropPage;
    case PropertyPage::StockColor:
        return CLSID_StockColorPage;
    case PropertyPage::StockFont:
        return CLSID_StockFontPage;
    case PropertyPage::None:
        break;
    }
    return GUID_NULL;
}

// The table's pages: the own pages lead it in their fixed order, then each page of a property row
// the first time it appears.
std::vector<CLSID> PageList()
{
    std::vector<PropertyPage> pages { PropertyPage::General, PropertyPage::Dir, PropertyPage::Bevel,
        PropertyPage::Pages, PropertyPage::Misc, PropertyPage::Proxy, PropertyPage::Print,
        PropertyPage::Events };
    for (const PropertyRow& row : PropertyRows()) {
        // The search skips pages already listed: a row on the Bevel page adds nothing, while the
        // first row on StockFont appends that page and later ones don't.
        if (row.page != PropertyPage::None
            && std::find(pages.begin(), pages.end(), row.page) == pages.end())
            pages.push_back(row.page);
    }
    std::vector<CLSID> classes;
    for (PropertyPage page : pages)
        classes.push_back(PageClass(page));
    return classes;
}

} // namespace

HRESULT CQuillonPro::GatherPersisted(PersistedProperties& properties)
{
    IDispatch* self = static_cast<IQuillonPro*>(this);
    properties.version = PersistedStream::OwnVersion;
    for (const std::string& item : m_exclusions->Items()) {
        // Exclusions are kept as code page 1252 bytes and stored as UTF-16.
        const Bstr text = Bstr::fromCp1252(item);
        properties.exclusions.emplace_back(text.view());
    }
    properties.extentX = m_extentX;
    properties.extentY = m_extentY;
    for (const PropertyRow* row : StreamRows()) {
        Variant value;
        // Values are read through the dispatch interface, as a client would read them, so each has
        // the type that StreamTypes lists. The first failure ends the gathering.
        if (HRESULT hr = getProperty(self, row->dispid, value); FAILED(hr))
            return hr;
        properties.values.push_back(std::move(value));
    }
    Variant trailing;
    if (HRESULT hr = getProperty(self, TrailingRow().dispid, trailing); FAILED(hr))
        return hr;
    // The trailing value is stored as a 32-bit integer, whatever type the property's get returns.
    if (HRESULT hr = trailing.changeType(VT_I4); FAILED(hr))
        return hr;
    properties.hyperlinkOnMouseDown = trailing.lVal;
    return S_OK;
}

// The read stream put back: the exclusions replaced, the extent, then every value through the
// property's put, so that each put's rule applies.
HRESULT CQuillonPro::ApplyPersisted(const PersistedProperties& properties)
{
    IDispatch* self = static_cast<IQuillonPro*>(this);
    // All strings are allocated before the old list is emptied, so running out of memory here
    // leaves the present exclusions intact.
    std::vector<Bstr> exclusions;
    for (const std::u16string& text : properties.exclusions)
        exclusions.emplace_back(text);
    m_exclusions->RemoveAll();
    for (const Bstr& text : exclusions) {
        LONG count = 0;
        if (HRESULT hr = m_exclusions->Add(text.get(), &count); FAILED(hr))
            return hr;
    }
    m_extentX = properties.extentX;
    m_extentY = properties.extentY;
    const std::vector<const PropertyRow*>& rows = StreamRows();
    // The shorter list sets the end: with ten rows and eight values read, the last two properties
    // keep what they have. A failed put stops the loop, and the values put before it stay.
    for (std::size_t i = 0; i < rows.size() && i < properties.values.size(); ++i) {
        if (FAILED(putProperty(self, rows[i]->dispid, properties.values[i])))
            return E_FAIL;
    }
    // The trailing value is optional; a stream without it leaves the property unchanged.
    if (properties.hyperlinkOnMouseDown
        && FAILED(
            putProperty(self, TrailingRow().dispid, Variant::i4(*properties.hyperlinkOnMouseDown))))
        return E_FAIL;
    return S_OK;
}

HRESULT CQuillonPro::Load(IStream* stream) noexcept
{
    if (!stream)
        return E_POINTER;
    // The puts run control code that may reach the host, so the control holds itself until the
    // load is over.
    const ComPtr<IUnknown> hold(identity());
    // An exception that left this noexcept method would end the process, so lack of memory becomes
    // an HRESULT.
    try {
        PersistedProperties properties;
        if (HRESULT hr = PersistedStream::Read(stream, StreamTypes(), properties); FAILED(hr))
            return hr;
        if (HRESULT hr = ApplyPersisted(properties); FAILED(hr))
            return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Cleared only after the puts, since a put may mark the control as changed.
    m_dirty = false;
    return S_OK;
}

HRESULT CQuillonPro::Save(IStream* stream, BOOL clearDirty) noexcept
{
    if (!stream)
        return E_POINTER;
    const ComPtr<IUnknown> hold(identity());
    try {
        PersistedProperties properties;
        // Everything is gathered before the first byte is written, so a failing property get
        // leaves the stream untouched.
        if (HRESULT hr = GatherPersisted(properties); FAILED(hr))
            return hr;
        if (HRESULT hr = PersistedStream::Write(stream, properties); FAILED(hr))
            return hr;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // A caller that only wants a copy passes FALSE, and the control still counts as changed.
    if (clearDirty)
        m_dirty = false;
    return S_OK;
}

HRESULT CQuillonPro::GetSizeMax(ULONGLONG* size) noexcept
{
    if (!size)
        return E_POINTER;
    *size = 0;
    const ComPtr<IUnknown> hold(identity());
    try {
        PersistedProperties properties;
        // The size depends on the current values and exclusions, so it takes the same gathering as
        // a save.
        if (HRESULT hr = GatherPersisted(properties); FAILED(hr))
            return hr;
        return PersistedStream::SizeMax(properties, *size);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CQuillonPro::InitNew(IStorage*) noexcept
{
    return InitNew();
}

HRESULT CQuillonPro::Load(IStorage* storage) noexcept
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    if (HRESULT hr = storage->OpenStream(
            ContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.put());
        FAILED(hr))
        return hr;
    return Load(stream.get());
}

HRESULT CQuillonPro::Save(IStorage* storage, BOOL sameAsLoad) noexcept
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    // STGM_CREATE replaces a contents stream left by an earlier save, so no old bytes remain
    // behind the new ones.
    if (HRESULT hr = storage->CreateStream(ContentsStream,
            STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, stream.put());
        FAILED(hr))
        return hr;
    // The dirty flag is cleared only when this is the storage the control was loaded from; saving
    // a copy elsewhere leaves it set.
    return Save(stream.get(), sameAsLoad);
}

HRESULT CQuillonPro::SaveCompleted(IStorage*) noexcept
{
    return S_OK;
}

HRESULT CQuillonPro::HandsOffStorage() noexcept
{
    return S_OK;
}

HRESULT CQuillonPro::GetPages(CAUUID* pages) noexcept
{
    if (!pages)
        return E_POINTER;
    // Emptied first, so the caller finds no stale count or pointer if an allocation fails.
    pages->cElems = 0;
    pages->pElems = nullptr;
    std::vector<CLSID> classes;
    try {
        classes = PageList();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // The caller frees the array with CoTaskMemFree, so it must come from the COM allocator. A
    // GUID takes 16 bytes, so the eight leading pages alone need 128.
    auto* block = static_cast<GUID*>(CoTaskMemAlloc(classes.size() * sizeof(GUID)));
    if (!block)
        return E_OUTOFMEMORY;
    std::copy(classes.begin(), classes.end(), block);
    pages->cElems = static_cast<ULONG>(classes.size());
    pages->pElems = block;
    return S_OK;
}

} // namespace marvik
