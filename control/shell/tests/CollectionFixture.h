#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/IEnumVARIANT.h"

#include <string>
#include <string_view>

namespace marvik::testing {

// The four collection classes: the two editable ones and their read-only variants.
enum class Kind { Strings, Longwords, PageList, Handles };

// Whether a kind holds strings (else longwords).
bool holdsStrings(Kind kind);

// A collection's enumerator, asked for late bound as a host's For Each loop does.
platform::com::ComPtr<platform::com::IEnumVARIANT> enumeratorOf(
    platform::com::IDispatch* collection);

// A new collection of `kind` filled by direct calls, as the control fills one, with the items of
// `items` ("a|b|c"; longwords in decimal; "" for none). Its IDispatch.
platform::com::ComPtr<platform::com::IDispatch> makeCollection(Kind kind, std::string_view items);

// One value as the tables write it: a string in single quotes, a number in decimal, "object", or ""
// for nothing.
std::string render(const platform::com::VARIANT& value);

// An item as itemsOf writes it: the text of a string, a longword in decimal.
std::string itemText(const platform::com::VARIANT& item);

// The items of a collection read back late bound (Count, then each Item), as "a|b|c".
std::string itemsOf(platform::com::IDispatch* collection);

} // namespace marvik::testing
