#include "control/shell/CQuillonPro.h"

#include "control/shell/QuillonPropertyTable.h"

#include <utility>

namespace marvik {

using namespace platform::com;

namespace {

// The thunks of the property at row R, called on the control (its dispatch target).
template <std::size_t R> HRESULT getThunk(void* object, DispatchArgs& args)
{
    return static_cast<CQuillonPro*>(object)->GetProperty(PropertyRows()[R], args.result());
}

template <std::size_t R> HRESULT putThunk(void* object, DispatchArgs& args)
{
    return static_cast<CQuillonPro*>(object)->PutProperty(PropertyRows()[R], args[0]);
}

template <std::size_t R> HRESULT putRefThunk(void* object, DispatchArgs& args)
{
    return static_cast<CQuillonPro*>(object)->PutFontProperty(PropertyRows()[R], args[0], true);
}

// A get and, unless the property is read-only, a put per row; a font also takes putref.
template <std::size_t R> void addMembers(std::vector<DispatchMember>& members)
{
    const PropertyRow& row = PropertyRows()[R];
    const std::uint8_t retval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
    members.emplace_back(row.name, row.dispid, DISPATCH_PROPERTYGET,
        std::vector<DispatchParam> {
            { "value", static_cast<VARTYPE>(row.getType | VT_BYREF), retval } },
        &getThunk<R>);
    if (row.putType == VT_EMPTY)
        return;
    const std::vector<DispatchParam> put { { "value", row.putType, PARAMFLAG_FIN } };
    members.emplace_back(row.name, row.dispid, DISPATCH_PROPERTYPUT, put, &putThunk<R>);
    if (row.isFont())
        members.emplace_back(row.name, row.dispid, DISPATCH_PROPERTYPUTREF, put, &putRefThunk<R>);
}

template <std::size_t... R> std::vector<DispatchMember> propertyMembers(std::index_sequence<R...>)
{
    std::vector<DispatchMember> members;
    (addMembers<R>(members), ...);
    return members;
}

} // namespace

HRESULT CQuillonPro::Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
    VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept
{
    const ComPtr<IUnknown> hold(identity());
    return DispatchObject::Invoke(id, riid, lcid, flags, params, result, exception, argError);
}

const DispatchTable& CQuillonPro::dispatchTable() const noexcept
{
    static const DispatchTable table("IQuillonPro", IDispatch::iid,
        propertyMembers(std::make_index_sequence<PropertyRowCount> {}),
        "Quillon Pro 3.1 Interface (Norvan)");
    return table;
}

} // namespace marvik
