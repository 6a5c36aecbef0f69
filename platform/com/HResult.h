/*
 * Defines result codes as signed 32-bit numbers whose sign carries the outcome: failures have the
 * top bit set and so are negative. The error constants are built from their hexadecimal form at
 * compile time, and SUCCEEDED and FAILED look at nothing but the sign. The upper half of a code
 * groups it, such as 0x8002 for dispatch and 0x8003 for storage.
 */
#pragma once

#include <cstdint>

// Result codes of every interface member, with their standard numbers: callers (and persisted data)
// compare them by value.
namespace platform::com {

using HRESULT = std::int32_t;

// Zero and positive codes both pass, so S_FALSE counts as success; a caller that must tell it from
// S_OK has to compare the value.
constexpr bool SUCCEEDED(HRESULT hr)
{
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr)
{
    return hr < 0;
}

// The cast keeps the 32 bits and changes only how they are read: 0x80004005 is 2147500037 as an
// unsigned number and becomes -2147467259, which FAILED recognises.
constexpr HRESULT hresultFromCode(std::uint32_t code)
{
    return static_cast<HRESULT>(code);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = hresultFromCode(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hresultFromCode(0x80004002);
inline constexpr HRESULT E_POINTER = hresultFromCode(0x80004003);
inline constexpr HRESULT E_ABORT = hresultFromCode(0x80004004);
inline constexpr HRESULT E_FAIL = hresultFromCode(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hresultFromCode(0x8000FFFF);
// This code and the next two have 0x8007 in the upper half, the range for wrapped Win32 errors:
// the low half of E_INVALIDARG, 0x57, is error 87.
inline constexpr HRESULT E_ACCESSDENIED = hresultFromCode(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = hresultFromCode(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hresultFromCode(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresultFromCode(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresultFromCode(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = hresultFromCode(0x80040150);
inline constexpr HRESULT REGDB_E_WRITEREGDB = hresultFromCode(0x80040151);
inline constexpr HRESULT REGDB_E_KEYMISSING = hresultFromCode(0x80040152);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hresultFromCode(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = hresultFromCode(0x800401F3);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hresultFromCode(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = hresultFromCode(0x800401F9);

// The self-registration and connection codes share the interface range, so two pairs have one
// number each, as on the original platform.
inline constexpr HRESULT SELFREG_E_TYPELIB = hresultFromCode(0x80040200);
// Equal to CONNECT_E_ADVISELIMIT, so only the call that returned the value tells which is meant,
// and one switch cannot have a case for both.
inline constexpr HRESULT SELFREG_E_CLASS = hresultFromCode(0x80040201);
inline constexpr HRESULT CONNECT_E_NOCONNECTION = hresultFromCode(0x80040200);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = hresultFromCode(0x80040201);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = hresultFromCode(0x80040202);

inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresultFromCode(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresultFromCode(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hresultFromCode(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hresultFromCode(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hresultFromCode(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hresultFromCode(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = hresultFromCode(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = hresultFromCode(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hresultFromCode(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = hresultFromCode(0x8002000B);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hresultFromCode(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresultFromCode(0x8002000F);

// A storage code and its general namesake are different values: STG_E_ACCESSDENIED is 0x80030005
// but E_ACCESSDENIED is 0x80070005, so a test for one misses the other.
inline constexpr HRESULT STG_E_INVALIDFUNCTION = hresultFromCode(0x80030001);
inline constexpr HRESULT STG_E_FILENOTFOUND = hresultFromCode(0x80030002);
inline constexpr HRESULT STG_E_ACCESSDENIED = hresultFromCode(0x80030005);
inline constexpr HRESULT STG_E_INVALIDPOINTER = hresultFromCode(0x80030009);
inline constexpr HRESULT STG_E_WRITEFAULT = hresultFromCode(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = hresultFromCode(0x8003001E);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = hresultFromCode(0x80030050);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = hresultFromCode(0x80030057);
inline constexpr HRESULT STG_E_MEDIUMFULL = hresultFromCode(0x80030070);

} // namespace platform::com
