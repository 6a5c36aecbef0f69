#pragma once

#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::com {

enum : std::uint8_t {
    PARAMFLAG_FIN = 0x1,
    PARAMFLAG_FOUT = 0x2,
    PARAMFLAG_FRETVAL = 0x8,
};

// One parameter of a member: its type (with VT_BYREF when the member writes it back) and flags.
// A retval parameter comes last and is what Invoke hands back as the result.
struct DispatchParam {
    std::string name;
    VARTYPE type = VT_I4;
    std::uint8_t flags = PARAMFLAG_FIN;

    bool isRetval() const { return flags & PARAMFLAG_FRETVAL; }
    VARTYPE baseType() const { return type & ~VT_BYREF; }
};

// The arguments a member's thunk receives: already coerced to the declared types, in declaration
// order. A by-reference parameter holds the value to read and to change; Invoke writes it back to
// the caller afterwards. slot(count()) is the retval, preset to its declared type and zero.
class DispatchArgs {
public:
    explicit DispatchArgs(std::size_t count)
        : args_(count)
    {
    }

    std::size_t count() const { return args_.size(); }
    Variant& operator[](std::size_t i) { return args_[i]; }
    Variant& result() { return result_; }
    Variant& slot(std::size_t i) { return i < args_.size() ? args_[i] : result_; }

private:
    std::vector<Variant> args_;
    Variant result_;
};

// Calls the member on `object`, the interface pointer the table was built for.
using DispatchThunk = HRESULT (*)(void* object, DispatchArgs& args);

struct DispatchMember {
    DispatchMember(std::string name, DISPID dispid, WORD kind, std::vector<DispatchParam> params,
        DispatchThunk thunk, std::string help = {})
        : name(std::move(name))
        , dispid(dispid)
        , kind(kind)
        , params(std::move(params))
        , thunk(thunk)
        , help(std::move(help))
    {
    }

    std::string name;
    DISPID dispid = 0;
    WORD kind = DISPATCH_METHOD; // exactly one of the DISPATCH_ flags
    std::vector<DispatchParam> params;
    DispatchThunk thunk = nullptr;
    std::string help;

    const DispatchParam* retval() const
    {
        return !params.empty() && params.back().isRetval() ? &params.back() : nullptr;
    }
    std::size_t argumentCount() const { return params.size() - (retval() ? 1 : 0); }
};

// The member table behind an IDispatch: the names, ids, kinds and parameter types of an interface.
// It drives GetIDsOfNames and Invoke, and serves as the interface's type information.
class DispatchTable {
public:
    DispatchTable(
        std::string name, IID iid, std::vector<DispatchMember> members, std::string help = {});

    const std::string& name() const { return name_; }
    const IID& iid() const { return iid_; }
    const std::string& help() const { return help_; }
    const std::vector<DispatchMember>& members() const { return members_; }
    const DispatchMember* find(DISPID id, WORD kind) const;
    // The first member of that name, compared without regard to case.
    const DispatchMember* findByName(std::u16string_view name) const;

    // names[0] is a member name (any case), further names its parameters.
    HRESULT getIDsOfNames(OLECHAR** names, UINT count, DISPID* ids) const noexcept;
    // Finds the member (METHOD and PROPERTYGET may come together; puts need the named argument
    // DISPID_PROPERTYPUT), checks the argument count, coerces every argument, calls the thunk,
    // writes by-reference arguments back and hands over the retval. The member's own HRESULT is
    // returned unchanged; `argError` names the argument (as an index into rgvarg) that failed.
    HRESULT invoke(void* object, DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result,
        UINT* argError) const noexcept;

private:
    HRESULT call(const DispatchMember& member, void* object, DISPPARAMS& params, VARIANT* result,
        UINT* argError) const;

    std::string name_;
    IID iid_;
    std::vector<DispatchMember> members_;
    std::string help_;
};

namespace detail {

template <class T> T argumentFrom(Variant& v)
{
    if constexpr (std::is_same_v<T, VARIANT*>)
        return &v;
    else if constexpr (std::is_same_v<T, VARIANT>)
        return v;
    else if constexpr (std::is_same_v<T, BSTR>)
        return v.bstrVal;
    else if constexpr (std::is_same_v<T, IDispatch*>)
        return v.pdispVal;
    else if constexpr (std::is_same_v<T, IUnknown*>)
        return v.punkVal;
    else if constexpr (std::is_pointer_v<
                           T> && std::is_base_of_v<IUnknown, std::remove_pointer_t<T>>)
        static_assert(sizeof(T) == 0, "take IDispatch* or IUnknown* and query for the interface");
    else if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(&v.llVal); // out storage: every union member starts there
    else if constexpr (std::is_same_v<T, LONG> || std::is_same_v<T, INT>)
        return v.lVal;
    else if constexpr (std::is_same_v<T, ULONG> || std::is_same_v<T, UINT>)
        return v.ulVal;
    else if constexpr (std::is_same_v<T, SHORT>) // VARIANT_BOOL too: same storage
        return v.iVal;
    else if constexpr (std::is_same_v<T, USHORT>)
        return v.uiVal;
    else if constexpr (std::is_same_v<T, BYTE>)
        return v.bVal;
    else if constexpr (std::is_same_v<T, double>)
        return v.dblVal;
    else if constexpr (std::is_same_v<T, float>)
        return v.fltVal;
    else if constexpr (std::is_same_v<T, CY>)
        return v.cyVal;
    else
        static_assert(sizeof(T) == 0, "no argument conversion for this parameter type");
}

template <class C, class... A, std::size_t... I>
HRESULT callWith(
    HRESULT (C::*method)(A...) noexcept, C* object, DispatchArgs& args, std::index_sequence<I...>)
{
    return (object->*method)(argumentFrom<A>(args.slot(I))...);
}

template <class M> struct MemberClass;
template <class C, class... A> struct MemberClass<HRESULT (C::*)(A...) noexcept> {
    using type = C;
    static constexpr std::size_t arity = sizeof...(A);
};

} // namespace detail

// A thunk that calls an interface member function directly, reading each C++ parameter from its
// argument slot: values by type, pointers as out or retval storage (the table's declared types must
// match the signature). The object handed to invoke() must be a pointer to that interface.
template <auto Method> DispatchThunk memberThunk()
{
    using Traits = detail::MemberClass<decltype(Method)>;
    using C = typename Traits::type;
    return [](void* object, DispatchArgs& args) -> HRESULT {
        return detail::callWith(
            Method, static_cast<C*>(object), args, std::make_index_sequence<Traits::arity> {});
    };
}

} // namespace platform::com
