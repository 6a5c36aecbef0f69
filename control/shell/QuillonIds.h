#pragma once

#include "platform/com/IDispatch.h"

// The fixed identifiers of the control's interfaces and their members: the same values in the
// interfaces, the member tables and the type library.
namespace marvik {

using platform::com::CLSID;
using platform::com::DISPID;
using platform::com::IID;

// The control's class (coclass QuillonPro).
inline constexpr CLSID CLSID_QuillonPro { 0xBEF2E9FF, 0x11FD, 0x4E63,
    { 0xBE, 0x64, 0x31, 0x9B, 0x70, 0xD2, 0xB6, 0x25 } };

// The event dispinterface (_IQuillonProEvents), the control's default source.
inline constexpr IID IID_IQuillonProEvents { 0xD35B7BDC, 0x6D47, 0x47F6,
    { 0xAE, 0x78, 0x90, 0xCA, 0xFF, 0xE9, 0xB7, 0x45 } };

// The string collection's dispinterface.
inline constexpr IID IID_IStringCollectQuillonPro3 { 0xF69C0261, 0x9CD8, 0x45F3,
    { 0x93, 0xE7, 0xBA, 0x0D, 0xA5, 0x85, 0xD4, 0xB8 } };
// The longword collection's dispinterface.
inline constexpr IID IID_IDWordCollectQuillonPro3 { 0x260E7B90, 0xE057, 0x4F0C,
    { 0x8B, 0x4F, 0xA5, 0x7F, 0x1C, 0x93, 0x43, 0xF0 } };

// Members of both collection dispinterfaces.
inline constexpr DISPID DISPID_COLLECTION_COUNT = 1;
inline constexpr DISPID DISPID_COLLECTION_ADD = 2;
inline constexpr DISPID DISPID_COLLECTION_FIND = 3;
inline constexpr DISPID DISPID_COLLECTION_REMOVE = 4;
inline constexpr DISPID DISPID_COLLECTION_REMOVEALL = 5;
inline constexpr DISPID DISPID_COLLECTION_ITEM = 6;
inline constexpr DISPID DISPID_COLLECTION_NEWENUM = platform::com::DISPID_NEWENUM;

} // namespace marvik
