/*
 * Resolves names to ids and turns a late-bound call into a typed call on an object. invoke picks
 * one member by id and call kind and checks the named arguments; call then converts the caller's
 * arguments into slots of its own, runs the thunk on them and copies results back only if it
 * succeeded. Member lookups scan in table order, so the first match wins, and nothing here changes
 * the table once it is built.
 */
#include "platform/com/DispatchTable.h"

#include <new>
#include <stdexcept>

namespace platform::com {
namespace {

char16_t lowerAscii(char16_t c)
{
    // Folds A to Z alone, so an accented letter matches only itself.
    return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
}

bool sameName(std::u16string_view a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast keeps a byte such as 0xE9 at 0x00E9; where char is signed it would otherwise
        // widen to 0xFFE9.
        if (lowerAscii(a[i]) != lowerAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::u16string_view nameOf(const OLECHAR* name)
{
    // A view may not be built from a null pointer, so a null name becomes an empty one.
    return name ? std::u16string_view(name) : std::u16string_view();
}

// What an empty slot of that declared type holds: the type with a zero value.
void startEmpty(Variant& slot, VARTYPE type)
{
    VariantClear(&slot);
    slot.vt = type == VT_VARIANT ? VARTYPE(VT_EMPTY) : type;
}

} // namespace

std::vector<DispatchParam> detail::declaredParams(
    const VARTYPE* types, const bool* out, const ParamName* names, std::size_t count)
{
    std::vector<DispatchParam> params;
    params.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!out[i]) {
            if (names[i].inOut)
                throw std::invalid_argument("in-out parameter taken by value: " + names[i].name);
            params.push_back({ names[i].name, types[i], PARAMFLAG_FIN });
            continue;
        }
        // For (LONG, LONG*, BSTR*) the loop yields an input, an out-only argument and a retval. A
        // last pointer marked inOut() stays an ordinary argument, which the caller must pass.
        std::uint8_t flags = PARAMFLAG_FOUT;
        if (names[i].inOut)
            flags |= PARAMFLAG_FIN;
        else if (i + 1 == count)
            flags |= PARAMFLAG_FRETVAL;
        params.push_back({ names[i].name, static_cast<VARTYPE>(types[i] | VT_BYREF), flags });
    }
    return params;
}

DispatchTable::DispatchTable(
    std::string name, IID iid, std::vector<DispatchMember> members, std::string help)
    : name_(std::move(name))
    , iid_(iid)
    , members_(std::move(members))
    , help_(std::move(help))
{
}

const DispatchMember* DispatchTable::find(DISPID id, WORD kind) const
{
    for (const DispatchMember& m : members_) {
        // A property's get and put can share one id, so the kind is part of the key.
        if (m.dispid == id && m.kind == kind)
            return &m;
    }
    return nullptr;
}

const DispatchMember* DispatchTable::findByName(std::u16string_view name) const
{
    for (const DispatchMember& m : members_) {
        if (sameName(name, m.name))
            return &m;
    }
    return nullptr;
}

HRESULT DispatchTable::getIDsOfNames(OLECHAR** names, UINT count, DISPID* ids) const noexcept
{
    if (!names || !ids)
        return E_POINTER;
    if (count == 0)
        return E_INVALIDARG;
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    const DispatchMember* member = findByName(nameOf(names[0]));
    if (!member)
        return DISP_E_UNKNOWNNAME;
    ids[0] = member->dispid;
    HRESULT hr = S_OK;
    for (UINT i = 1; i < count; ++i) {
        const std::u16string_view wanted = nameOf(names[i]);
        // A parameter's id is its zero-based position: the third one gets 2. An unknown name fails
        // the call, but the remaining names are still looked up.
        for (std::size_t p = 0; p < member->params.size(); ++p) {
            if (sameName(wanted, member->params[p].name))
                ids[i] = static_cast<DISPID>(p);
        }
        if (ids[i] == DISPID_UNKNOWN)
            hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT DispatchTable::invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params,
    VARIANT* result, UINT* argError) const noexcept
{
    DISPPARAMS none;
    DISPPARAMS& p = params ? *params : none;
    if (p.cArgs && !p.rgvarg)
        return E_INVALIDARG;
    const DispatchMember* member = nullptr;
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (flags & DISPATCH_PROPERTYPUT)
            member = find(id, DISPATCH_PROPERTYPUT);
        if (!member && (flags & DISPATCH_PROPERTYPUTREF))
            member = find(id, DISPATCH_PROPERTYPUTREF);
        // Checked only once a member is found, so an unknown id answers DISP_E_MEMBERNOTFOUND
        // instead.
        if (member
            && (p.cNamedArgs != 1 || !p.rgdispidNamedArgs
                || p.rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
            return DISP_E_PARAMNOTOPTIONAL;
    } else {
        // With both flags set, a method takes precedence over a property get of the same id.
        if (flags & DISPATCH_METHOD)
            member = find(id, DISPATCH_METHOD);
        if (!member && (flags & DISPATCH_PROPERTYGET))
            member = find(id, DISPATCH_PROPERTYGET);
        if (member && p.cNamedArgs != 0)
            return DISP_E_NONAMEDARGS;
    }
    if (!member || !member->thunk)
        return DISP_E_MEMBERNOTFOUND;
    // An exception leaving this noexcept function would end the process, so it becomes an HRESULT
    // here.
    try {
        return call(*member, object, p, result, argError);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

HRESULT DispatchTable::call(const DispatchMember& member, void* object, DISPPARAMS& p,
    VARIANT* result, UINT* argError) const
{
    const std::size_t count = member.argumentCount();
    // The count must match exactly, the retval excluded: two parameters of which the last is a
    // retval take one argument.
    if (p.cArgs != count)
        return DISP_E_BADPARAMCOUNT;
    // Arguments arrive last first; for a put the value is the named argument in rgvarg[0], which
    // is also where the last declared parameter lands.
    auto given = [&](std::size_t i) -> VARIANT& { return p.rgvarg[count - 1 - i]; };
    DispatchArgs args(count);
    for (std::size_t i = 0; i < count; ++i) {
        const VARTYPE type = member.params[i].baseType();
        if (member.params[i].isOutOnly()) {
            startEmpty(args[i], type);
            continue;
        }
        // A VARIANT parameter keeps the type the caller sent, with a reference resolved to its
        // value; others must convert to the declared type.
        const HRESULT hr = type == VT_VARIANT ? VariantCopyInd(&args[i], &given(i))
                                              : VariantChangeType(&args[i], &given(i), 0, type);
        if (FAILED(hr)) {
            // Of three arguments, a bad first one is reported as 2.
            if (argError)
                *argError = static_cast<UINT>(count - 1 - i);
            return hr;
        }
    }
    if (const DispatchParam* retval = member.retval())
        startEmpty(args.result(), retval->baseType());

    // On failure the caller's references and result stay untouched, as the member's writes went to
    // args.
    const HRESULT hr = member.thunk(object, args);
    if (FAILED(hr))
        return hr;
    // A hand-written thunk that stored a C++ BOOL (1) where a VARIANT_BOOL (-1) belongs still
    // answers True.
    auto normaliseBoolean = [](VARIANT& v) {
        if (v.vt == VT_BOOL)
            v.boolVal = v.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
    };
    normaliseBoolean(args.result());

    for (std::size_t i = 0; i < count; ++i) {
        // A plain value passed for a by-reference parameter is accepted, but what the member
        // writes there is dropped.
        if ((member.params[i].type & VT_BYREF) && (given(i).vt & VT_BYREF)) {
            normaliseBoolean(args[i]);
            VariantStoreByRef(&given(i), &args[i]);
        }
    }
    if (result && member.retval()) {
        VariantClear(result);
        args.result().detach(result);
    }
    return hr;
}

} // namespace platform::com
