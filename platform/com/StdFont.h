#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IFont.h"
#include "platform/com/IFontDisp.h"
#include "platform/com/IPersistStream.h"

#include <string>

namespace platform::com {

inline constexpr CLSID CLSID_StdFont { 0x0BE35203, 0x8F91, 0x11CE,
    { 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B } };

inline constexpr SHORT FW_NORMAL = 400;
inline constexpr SHORT FW_BOLD = 700;
inline constexpr SHORT DEFAULT_CHARSET = 1;

// What a new font object starts with. Size in points.
struct FONTDESC {
    std::u16string name;
    CY size {};
    SHORT weight = FW_NORMAL;
    SHORT charset = DEFAULT_CHARSET;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

// A new font object, answering `riid` (IFont, IFontDisp, IPersistStream, ...). E_INVALIDARG for a
// name or size out of range.
HRESULT OleCreateFontIndirect(const FONTDESC& desc, REFIID riid, void** object) noexcept;

// The stock font object: properties through IFont and IFontDisp, a property-notify connection point
// told of every change (by the property's dispid), and persistence in a small bounded format:
// "FONT", version 1, name length (at most 255 characters) and UTF-16LE name, size, weight, charset,
// style bits. Bold means a weight of 600 or more; setting it gives 700 or 400. Sizes run from 0 to
// 16384 points: larger ones would overflow the pixel heights and zoom arithmetic of the callers.
class StdFont : public DispatchObject<IFontDisp, IFont, IPersistStream, IConnectionPointContainer> {
public:
    static constexpr std::size_t kMaxNameLength = 255;
    static constexpr std::int64_t kMaxSize = 16384 * 10000LL; // points, as currency

    explicit StdFont(const FONTDESC& desc);
    ~StdFont() override;

    static const DispatchTable& table();
    FONTDESC description() const { return desc_; }

    HRESULT get_Name(BSTR* name) noexcept override;
    HRESULT put_Name(BSTR name) noexcept override;
    HRESULT get_Size(CY* size) noexcept override;
    HRESULT put_Size(CY size) noexcept override;
    HRESULT get_Bold(BOOL* bold) noexcept override;
    HRESULT put_Bold(BOOL bold) noexcept override;
    HRESULT get_Italic(BOOL* italic) noexcept override;
    HRESULT put_Italic(BOOL italic) noexcept override;
    HRESULT get_Underline(BOOL* underline) noexcept override;
    HRESULT put_Underline(BOOL underline) noexcept override;
    HRESULT get_Strikethrough(BOOL* strikethrough) noexcept override;
    HRESULT put_Strikethrough(BOOL strikethrough) noexcept override;
    HRESULT get_Weight(SHORT* weight) noexcept override;
    HRESULT put_Weight(SHORT weight) noexcept override;
    HRESULT get_Charset(SHORT* charset) noexcept override;
    HRESULT put_Charset(SHORT charset) noexcept override;
    HRESULT Clone(IFont** font) noexcept override;
    HRESULT IsEqual(IFont* other) noexcept override;

    HRESULT GetClassID(CLSID* clsid) noexcept override;
    HRESULT IsDirty() noexcept override;
    HRESULT Load(IStream* stream) noexcept override;
    HRESULT Save(IStream* stream, BOOL clearDirty) noexcept override;
    HRESULT GetSizeMax(ULONGLONG* size) noexcept override;

    HRESULT EnumConnectionPoints(IUnknown** enumerator) noexcept override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept override;

protected:
    const DispatchTable& dispatchTable() const noexcept override { return table(); }
    void* dispatchTarget() noexcept override { return static_cast<IFont*>(this); }

private:
    template <class T> HRESULT change(T& field, T value, DISPID id) noexcept;
    void notify(DISPID id) noexcept;

    FONTDESC desc_;
    bool dirty_ = false;
    ComPtr<ConnectionPoint> notifyPoint_;
};

} // namespace platform::com
