#pragma once

#include "platform/com/IDispatch.h"

// The fixed identifiers of the control's interfaces and their members: the same values in the
// interfaces, the member tables and the type library.
namespace marvik {

using platform::com::CLSID;
using platform::com::DISPID;
using platform::com::GUID;
using platform::com::IID;

// The type library (QuillonProLib), named by the control's class key and registered with it.
inline constexpr GUID LIBID_QuillonProLib { 0x289EA27D, 0x9F03, 0x45ED,
    { 0xA0, 0xF9, 0xCA, 0x8F, 0xD3, 0xD5, 0xE7, 0x01 } };

// The control's class (coclass QuillonPro).
inline constexpr CLSID CLSID_QuillonPro { 0xBEF2E9FF, 0x11FD, 0x4E63,
    { 0xBE, 0x64, 0x31, 0x9B, 0x70, 0xD2, 0xB6, 0x25 } };

// The eight property pages' classes.
inline constexpr CLSID CLSID_CQuillonGeneralPropPage { 0x012DE4A4, 0x0721, 0x4081,
    { 0x90, 0xB5, 0x7D, 0x9E, 0x96, 0x20, 0x62, 0x2C } };
inline constexpr CLSID CLSID_CQuillonDirPropPage { 0xACDC31A5, 0xF809, 0x434B,
    { 0x85, 0xA6, 0x18, 0xBC, 0xB4, 0x0A, 0xB1, 0x7B } };
inline constexpr CLSID CLSID_CQuillonBevelPropPage { 0x480FC395, 0xF3B2, 0x459F,
    { 0xAC, 0xF9, 0xB7, 0xF9, 0x1C, 0x52, 0xB7, 0xA1 } };
inline constexpr CLSID CLSID_CQuillonPagesPropPage { 0x48A148E0, 0x7774, 0x4D74,
    { 0x85, 0x8F, 0x7F, 0xA5, 0xB3, 0x44, 0x43, 0xC5 } };
inline constexpr CLSID CLSID_CQuillonMiscPropPage { 0x077FBF4C, 0x7228, 0x40AA,
    { 0x8E, 0xD9, 0x0B, 0x0F, 0xB0, 0xC1, 0x16, 0xB9 } };
inline constexpr CLSID CLSID_CQuillonProxyPropPage { 0x58BEBCFF, 0x2F03, 0x4E53,
    { 0x87, 0x71, 0xB8, 0xCF, 0x5F, 0x0C, 0xD7, 0x68 } };
inline constexpr CLSID CLSID_CQuillonPrintPropPage { 0x956E0408, 0xA9CC, 0x46F9,
    { 0x88, 0xDB, 0xA8, 0xBB, 0x39, 0x78, 0x1B, 0x3C } };
inline constexpr CLSID CLSID_CQuillonEventsPropPage { 0xA92A933E, 0x2ED9, 0x485E,
    { 0xB8, 0x51, 0xD6, 0x4D, 0x56, 0xEE, 0x56, 0xA7 } };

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
