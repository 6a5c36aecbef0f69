#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IOleClientSite.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/IProvideClassInfo2.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/server/ModuleLock.h"
#include "testsupport/fakecontrol/FakeControlWindow.h"
#include "testsupport/fakecontrol/IFakeControlScript.h"
#include "testsupport/fakecontrol/IFakeHtmlControl.h"

#include <QPointer>

#include <map>
#include <string>
#include <vector>

namespace testsupport::fake {

// The fake of the HTML control: the members the program calls, the properties its forms save, the
// six events it handles, a window, and the embedding a container goes through. Every call is
// recorded in order; pages are only names (the current page and the pages shown so far), and what
// the control would read from a page comes from the test's script.
class FakeHtmlControl
    : public DispatchObject<IFakeHtmlControl, IFakeControlScript, IOleObject, IPersistStreamInit,
          IProvideClassInfo2, IConnectionPointContainer, IQtInPlaceObject> {
public:
    FakeHtmlControl();
    ~FakeHtmlControl() override;

    static const DispatchTable& table();
    // Records the names, then looks them up in the member table.
    HRESULT GetIDsOfNames(
        REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) noexcept override;
    // The stored properties, for the member table's generic thunks.
    HRESULT readStored(DISPID id, VARIANT& value);
    HRESULT writeStored(DISPID id, const VARIANT& value);

    // IFakeHtmlControl
    HRESULT Navigate(BSTR url, LONG navFlags, LONG handle, BSTR targetName, BSTR textToPost,
        BSTR extraHeaders, LONG* result) noexcept override;
    HRESULT get_LoadStatus(LONG* status) noexcept override;
    HRESULT SetHiddenFlag(BSTR url, LONG hiddenFlag) noexcept override;
    HRESULT GetTextSize(BSTR url, LONG* size) noexcept override;
    HRESULT GetText(BSTR url, LONG startOffset, LONG length, BSTR* text) noexcept override;
    HRESULT GetFormString(
        LONG handle, LONG formIndex, BSTR submitName, BSTR* text) noexcept override;
    HRESULT get_CachedPages(IDispatch** pages) noexcept override;
    HRESULT DismissPage(BSTR url, LONG* result) noexcept override;
    HRESULT DoPrint(
        LONG showPrinterDialog, LONG fromPage, LONG toPage, LONG* pages) noexcept override;

    // IFakeControlScript
    HRESULT TakeLog(BSTR* lines) noexcept override;
    HRESULT TakeNameLookups(BSTR* names) noexcept override;
    HRESULT ScriptLoadStatus(BSTR values) noexcept override;
    HRESULT ScriptPageText(BSTR text) noexcept override;
    HRESULT ScriptFormString(BSTR text) noexcept override;
    HRESULT ScriptCachedPages(BSTR urls) noexcept override;
    HRESULT ScriptDoPrint(LONG pages, HRESULT result) noexcept override;
    HRESULT FireBeforeNavigate(BSTR url, LONG flags, VARIANT_BOOL* cancel) noexcept override;
    HRESULT FireKeyDown(SHORT keyCode, SHORT shift, SHORT* keyCodeAfter) noexcept override;
    HRESULT FireHyperlinkTransition(BSTR url, VARIANT_BOOL isOverLink) noexcept override;
    HRESULT FireMouse(DISPID event, SHORT button, SHORT shift, LONG x, LONG y) noexcept override;
    HRESULT FireObjectStatusChange(BSTR url, SHORT status) noexcept override;

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) noexcept override;
    HRESULT GetClientSite(IOleClientSite** site) noexcept override;
    HRESULT Close(DWORD saveOption) noexcept override;
    HRESULT SetExtent(DWORD aspect, SIZEL* size) noexcept override;
    HRESULT GetExtent(DWORD aspect, SIZEL* size) noexcept override;
    HRESULT GetMiscStatus(DWORD aspect, DWORD* status) noexcept override;

    // IPersistStreamInit
    HRESULT GetClassID(CLSID* clsid) noexcept override;
    HRESULT IsDirty() noexcept override;
    HRESULT Load(IStream* stream) noexcept override;
    HRESULT Save(IStream* stream, BOOL clearDirty) noexcept override;
    HRESULT GetSizeMax(ULONGLONG* size) noexcept override;
    HRESULT InitNew() noexcept override;

    // IProvideClassInfo2
    HRESULT GetClassInfo(ITypeInfo** info) noexcept override;
    HRESULT GetGUID(DWORD kind, GUID* guid) noexcept override;

    // IConnectionPointContainer
    HRESULT EnumConnectionPoints(IUnknown** enumerator) noexcept override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept override;

    // IQtInPlaceObject
    HRESULT CreateInPlaceWindow(
        QWidget* parent, const platform::base::Rect& rect) noexcept override;
    HRESULT MoveInPlaceWindow(const platform::base::Rect& rect) noexcept override;
    HRESULT DestroyInPlaceWindow() noexcept override;
    HRESULT GetInPlaceWidget(QWidget** widget) noexcept override;
    HRESULT GetWindowHandle(OLE_HANDLE* handle) noexcept override;

protected:
    const DispatchTable& dispatchTable() const noexcept override { return table(); }

private:
    void record(const std::string& line) { log_.push_back(line); }
    std::u16string storedText(DISPID id) const;
    // The page a URL argument names (empty: the current page); empty when there is none.
    std::u16string pageOf(BSTR url) const;
    void showPage(const std::u16string& url, const std::u16string& text);
    // Fires an event when its bit of EventEnableMask is set.
    void fire(DISPID id, LONG enableBit, std::span<const VARIANT> arguments);
    // BeforeNavigate with the texts by reference; true when a handler cancelled.
    bool beforeNavigate(std::u16string& url, LONG flags, LONG handle, std::u16string& target,
        std::u16string& content, std::u16string& headers);

    ModuleLock moduleLock_;
    std::vector<std::string> log_;
    std::vector<std::string> nameLookups_;
    ComPtr<ConnectionPoint> events_;
    ComPtr<IOleClientSite> site_;
    QPointer<FakeControlWindow> window_;
    SIZEL extent_ { 5080, 5080 };
    std::map<DISPID, Variant> stored_;
    std::u16string currentPage_;
    std::vector<std::u16string> pagesShown_;

    std::vector<LONG> loadStatusScript_;
    std::size_t loadStatusReads_ = 0;
    std::u16string pageText_;
    std::u16string formString_;
    std::vector<std::u16string> cachedPages_;
    bool printScripted_ = false;
    LONG printPages_ = 0;
    HRESULT printResult_ = S_OK;
};

} // namespace testsupport::fake
