#pragma once

#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <cstddef>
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
// A retval parameter comes last and is what Invoke hands back as the result. An out-only
// parameter (FOUT without FIN) is only written: what the caller passed in is never read.
struct DispatchParam {
    std::string name;
    VARTYPE type = VT_I4;
    std::uint8_t flags = PARAMFLAG_FIN;

    bool isRetval() const { return flags & PARAMFLAG_FRETVAL; }
    bool isOutOnly() const { return (flags & PARAMFLAG_FOUT) && !(flags & PARAMFLAG_FIN); }
    VARTYPE baseType() const { return type & ~VT_BYREF; }
};

// The arguments a member's thunk receives: already coerced to the declared types, in declaration
// order. A by-reference parameter holds the value to read and to change; Invoke writes it back to
// the caller afterwards. An out-only slot and slot(count()), the retval, start empty: their
// declared type with a zero value (a null string, no object), or VT_EMPTY for a VARIANT. A member
// may so write a new string or object into them without freeing anything.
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
    // DISPID_PROPERTYPUT), checks the argument count, coerces every argument that the member
    // reads (out-only ones start empty instead), calls the thunk,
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

// The variant type that a C++ parameter type stands for, and the field of an argument slot that
// holds it. Objects cross as IDispatch* or IUnknown*; a member queries for what it needs.
template <class T> struct VariantField {
    static_assert(sizeof(T) == 0,
        "no variant type for this parameter type (objects: take IDispatch* or IUnknown*)");
};
template <class T, VARTYPE Type, T VARIANT::*Field> struct FieldOf {
    static constexpr VARTYPE type = Type;
    static T& of(VARIANT& v) { return v.*Field; }
};
// LONG is also INT and BOOL; ULONG is also UINT and OLE_COLOR.
template <> struct VariantField<LONG> : FieldOf<LONG, VT_I4, &VARIANT::lVal> {
};
template <> struct VariantField<ULONG> : FieldOf<ULONG, VT_UI4, &VARIANT::ulVal> {
};
template <> struct VariantField<SHORT> : FieldOf<SHORT, VT_I2, &VARIANT::iVal> {
};
template <> struct VariantField<USHORT> : FieldOf<USHORT, VT_UI2, &VARIANT::uiVal> {
};
template <> struct VariantField<BYTE> : FieldOf<BYTE, VT_UI1, &VARIANT::bVal> {
};
template <> struct VariantField<VARIANT_BOOL> : FieldOf<VARIANT_BOOL, VT_BOOL, &VARIANT::boolVal> {
};
template <> struct VariantField<float> : FieldOf<float, VT_R4, &VARIANT::fltVal> {
};
template <> struct VariantField<double> : FieldOf<double, VT_R8, &VARIANT::dblVal> {
};
template <> struct VariantField<CY> : FieldOf<CY, VT_CY, &VARIANT::cyVal> {
};
template <> struct VariantField<BSTR> : FieldOf<BSTR, VT_BSTR, &VARIANT::bstrVal> {
};
template <> struct VariantField<IDispatch*> : FieldOf<IDispatch*, VT_DISPATCH, &VARIANT::pdispVal> {
};
template <> struct VariantField<IUnknown*> : FieldOf<IUnknown*, VT_UNKNOWN, &VARIANT::punkVal> {
};
template <> struct VariantField<VARIANT> {
    static constexpr VARTYPE type = VT_VARIANT;
    static VARIANT& of(VARIANT& v) { return v; }
};

// A pointer parameter is written by the member, except the pointers that are values themselves.
template <class T>
constexpr bool isValuePointer
    = std::is_same_v<T, BSTR> || std::is_same_v<T, IDispatch*> || std::is_same_v<T, IUnknown*>;
template <class T> constexpr bool isOutPointer = std::is_pointer_v<T> && !isValuePointer<T>;

template <class T>
using ValueType = std::conditional_t<isOutPointer<T>, std::remove_pointer_t<T>, T>;

// The slot's field itself for a value, its address for an out pointer.
template <class T> T argumentFrom(Variant& v)
{
    if constexpr (isOutPointer<T>)
        return &VariantField<ValueType<T>>::of(v);
    else
        return VariantField<T>::of(v);
}

template <class M> struct MemberClass;
template <class C, class... A> struct MemberClass<HRESULT (C::*)(A...) noexcept> {
    using type = C;
    static constexpr std::size_t arity = sizeof...(A);
    static constexpr VARTYPE types[] = { VariantField<ValueType<A>>::type..., VT_EMPTY };
    static constexpr bool out[] = { isOutPointer<A>..., false };
};

template <auto Method> constexpr std::size_t arityOf = MemberClass<decltype(Method)>::arity;

template <class C, class... A, std::size_t... I>
HRESULT callWith(
    HRESULT (C::*method)(A...) noexcept, C* object, DispatchArgs& args, std::index_sequence<I...>)
{
    return (object->*method)(argumentFrom<A>(args.slot(I))...);
}

// Calls the member on `object` (a pointer to its interface), each C++ parameter read from its slot.
template <auto Method> DispatchThunk memberThunk()
{
    using Traits = MemberClass<decltype(Method)>;
    using C = typename Traits::type;
    return [](void* object, DispatchArgs& args) -> HRESULT {
        return callWith(
            Method, static_cast<C*>(object), args, std::make_index_sequence<Traits::arity> {});
    };
}

} // namespace detail

// A parameter's name for memberEntry. inOut() marks a pointer parameter that the member also
// reads: its slot then starts with the caller's value, where an out-only slot starts empty.
struct ParamName {
    ParamName(const char* name)
        : name(name)
    {
    }
    std::string name;
    bool inOut = false;
};

inline ParamName inOut(const char* name)
{
    ParamName p(name);
    p.inOut = true;
    return p;
}

namespace detail {

// Declared parameters from C++ parameter types: values are inputs of their variant type; a
// trailing out pointer is the retval, earlier ones are out-only unless named inOut(). Throws
// std::invalid_argument for inOut() on a value parameter.
std::vector<DispatchParam> declaredParams(
    const VARTYPE* types, const bool* out, const ParamName* names, std::size_t count);

} // namespace detail

// A table entry bound directly to an interface member, its declared types taken from the member's
// signature, so that a table cannot declare one type and bind another. One name per C++
// parameter, the retval's included. Values are inputs of their variant type (LONG, ULONG, SHORT,
// USHORT, BYTE, VARIANT_BOOL, float, double, CY, BSTR, IDispatch*, IUnknown*, VARIANT); a trailing
// out pointer is the retval, earlier ones are out-only unless named inOut(); inOut() on a value
// throws std::invalid_argument.
template <auto Method, std::size_t N>
requires(detail::arityOf<Method> == N) DispatchMember memberEntry(
    std::string name, DISPID dispid, WORD kind, const ParamName (&params)[N], std::string help = {})
{
    using Traits = detail::MemberClass<decltype(Method)>;
    return { std::move(name), dispid, kind,
        detail::declaredParams(Traits::types, Traits::out, params, N),
        detail::memberThunk<Method>(), std::move(help) };
}

// The same for a member without parameters.
template <auto Method>
requires(detail::arityOf<Method> == 0) DispatchMember
    memberEntry(std::string name, DISPID dispid, WORD kind, std::string help = {})
{
    return { std::move(name), dispid, kind, {}, detail::memberThunk<Method>(), std::move(help) };
}

} // namespace platform::com
