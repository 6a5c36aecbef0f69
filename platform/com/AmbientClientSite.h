#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IDispatch.h"
#include "platform/com/IOleClientSite.h"

namespace platform::com {

// A container's client site for one control: offers the ambient properties a control asks for
// through IDispatch (font, user mode, back and fore colour); one not set is DISP_E_MEMBERNOTFOUND,
// which tells the control to use its own default. Save and show requests are counted.
class AmbientClientSite : public ComObject<IOleClientSite, IDispatch> {
public:
    // Null clears the ambient font.
    void setFont(IDispatch* font) { font_.reset(font); }
    void setUserMode(bool userMode) { userMode_ = userMode; }
    void setBackColor(OLE_COLOR color) { backColor_ = color, hasBackColor_ = true; }
    void setForeColor(OLE_COLOR color) { foreColor_ = color, hasForeColor_ = true; }
    int saveRequests() const { return saveRequests_; }
    int showRequests() const { return showRequests_; }

    HRESULT SaveObject() noexcept override;
    HRESULT ShowObject() noexcept override;

    HRESULT GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept override;
    HRESULT GetIDsOfNames(
        REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) noexcept override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
        VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept override;

private:
    ComPtr<IDispatch> font_;
    bool userMode_ = true;
    OLE_COLOR backColor_ = 0;
    OLE_COLOR foreColor_ = 0;
    bool hasBackColor_ = false;
    bool hasForeColor_ = false;
    int saveRequests_ = 0;
    int showRequests_ = 0;
};

} // namespace platform::com
