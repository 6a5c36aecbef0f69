/*
 * Copies, clears and converts variants, including those that refer to a value held elsewhere. A
 * conversion first follows references to get a borrowed by-value variant, then reduces it to a
 * Value of a few kinds, from which one function per target family produces the result. Objects
 * bypass Value and go through QueryInterface. Results are built apart and replace the destination
 * only after success, so a failed call leaves the destination as it was and source and destination
 * may be the same variant. Strings and object pointers are the only contents that carry ownership.
 */
#include "platform/com/Variant.h"

#include "platform/com/IDispatch.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace platform::com {
namespace {

// True when a bitwise copy is enough. A by-reference variant only borrows its target, whatever the
// type; by value, strings and the two object types need a duplicate or a reference.
bool ownsNothing(VARTYPE vt)
{
    return (vt & VT_BYREF) || (vt != VT_BSTR && vt != VT_DISPATCH && vt != VT_UNKNOWN);
}

bool knownType(VARTYPE vt)
{
    switch (vt & VT_TYPEMASK) {
    case VT_EMPTY:
    case VT_NULL:
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_I1:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
        // Modifier bits other than VT_BYREF make the type unknown, since no function here handles
        // them.
        return (vt & ~(VT_TYPEMASK | VT_BYREF)) == 0;
    default:
        return false;
    }
}

// The value behind a by-reference variant, as a by-value variant that shares (does not own) it.
HRESULT dereference(const VARIANT& src, VARIANT& out)
{
    if (!(src.vt & VT_BYREF)) {
        // A bitwise copy: a string or object pointer in out still belongs to src, so out must not
        // be cleared.
        out = src;
        return S_OK;
    }
    if (!src.byref)
        return E_INVALIDARG;
    const VARTYPE base = src.vt & ~VT_BYREF;
    // A reference to a variant may lead to one that is itself by reference, so it is followed
    // until a plain value is reached.
    if (base == VT_VARIANT)
        return dereference(*src.pvarVal, out);
    out = VARIANT();
    out.vt = base;
    switch (base) {
    case VT_I1:
        out.cVal = *src.pcVal;
        break;
    case VT_UI1:
        out.bVal = *src.pbVal;
        break;
    case VT_I2:
        out.iVal = *src.piVal;
        break;
    case VT_UI2:
        out.uiVal = *src.puiVal;
        break;
    case VT_BOOL:
        out.boolVal = *src.pboolVal;
        break;
    case VT_I4:
        out.lVal = *src.plVal;
        break;
    case VT_UI4:
        out.ulVal = *src.pulVal;
        break;
    case VT_INT:
        out.intVal = *src.pintVal;
        break;
    case VT_UINT:
        out.uintVal = *src.puintVal;
        break;
    case VT_ERROR:
        out.scode = *src.pscode;
        break;
    case VT_R4:
        out.fltVal = *src.pfltVal;
        break;
    case VT_R8:
        out.dblVal = *src.pdblVal;
        break;
    case VT_DATE:
        out.date = *src.pdate;
        break;
    case VT_CY:
        out.cyVal = *src.pcyVal;
        break;
    case VT_BSTR:
        // Only the pointer is taken; VariantCopy has to duplicate it before anyone may own it.
        out.bstrVal = *src.pbstrVal;
        break;
    case VT_DISPATCH:
        out.pdispVal = *src.ppdispVal;
        break;
    case VT_UNKNOWN:
        out.punkVal = *src.ppunkVal;
        break;
    default:
        // Reached for VT_EMPTY and VT_NULL with VT_BYREF, which knownType lets through although
        // there is nothing to point at.
        return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

// ---- The value in the middle of a conversion ----

struct Value {
    // The kind selects the field that counts: i for Integer and Currency, d for Real, text for
    // Text. The flags do not change the number; they let toText choose the right spelling.
    enum Kind { Empty, Integer, Real, Currency, Text } kind = Empty;
    bool isBool = false;
    bool isDate = false;
    bool isSingle = false;
    std::int64_t i = 0; // Integer; Currency scaled by 10000
    double d = 0;
    // A view into the source's string, valid only as long as that variant keeps it.
    std::u16string_view text;
};

// Reduces a by-value variant to its kind. Null, error and object variants have no such reading and
// give a type mismatch; VariantChangeType sorts them out beforehand.
HRESULT valueOf(const VARIANT& v, Value& out)
{
    switch (v.vt) {
    case VT_EMPTY:
        out.kind = Value::Empty;
        return S_OK;
    case VT_I1:
        out.kind = Value::Integer;
        // Plain char may be unsigned on some platforms; the cast makes 0xFF read as -1 everywhere.
        out.i = static_cast<signed char>(v.cVal);
        return S_OK;
    case VT_UI1:
        out.kind = Value::Integer;
        out.i = v.bVal;
        return S_OK;
    case VT_I2:
        out.kind = Value::Integer;
        out.i = v.iVal;
        return S_OK;
    case VT_UI2:
        out.kind = Value::Integer;
        out.i = v.uiVal;
        return S_OK;
    case VT_I4:
        out.kind = Value::Integer;
        out.i = v.lVal;
        return S_OK;
    case VT_UI4:
        out.kind = Value::Integer;
        out.i = v.ulVal;
        return S_OK;
    case VT_INT:
        out.kind = Value::Integer;
        out.i = v.intVal;
        return S_OK;
    case VT_UINT:
        out.kind = Value::Integer;
        out.i = v.uintVal;
        return S_OK;
    case VT_BOOL:
        out.kind = Value::Integer;
        out.isBool = true;
        // Any nonzero value counts as true and becomes -1, so a true variant converts to the
        // integer -1, and to the text "-1" unless VARIANT_ALPHABOOL is given.
        out.i = v.boolVal ? -1 : 0;
        return S_OK;
    case VT_R4:
        out.kind = Value::Real;
        out.isSingle = true;
        out.d = v.fltVal;
        return S_OK;
    case VT_R8:
        out.kind = Value::Real;
        out.d = v.dblVal;
        return S_OK;
    case VT_DATE:
        out.kind = Value::Real;
        out.isDate = true;
        out.d = v.date;
        return S_OK;
    case VT_CY:
        out.kind = Value::Currency;
        // Already scaled by 10000: 1.5 arrives as 15000.
        out.i = v.cyVal.int64;
        return S_OK;
    case VT_BSTR:
        out.kind = Value::Text;
        out.text = bstrView(v.bstrVal);
        return S_OK;
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

// Prepares text for the parsers: blanks and tabs are trimmed at both ends, and a character outside
// ASCII becomes 0x7F. No parser accepts that byte, so such text is refused instead of being read
// without the character.
std::string asciiOf(std::u16string_view text)
{
    std::string s;
    for (char16_t c : text)
        s.push_back(c < 0x80 ? static_cast<char>(c) : '\x7F');
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    std::size_t start = 0;
    while (start < s.size() && (s[start] == ' ' || s[start] == '\t'))
        ++start;
    return s.substr(start);
}

// Only a is folded to lower case, so b must be given in lower case.
bool equalsIgnoringCase(const std::string& a, const char* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    }
    // Both must end together, otherwise "tru" would match "true".
    return i == a.size() && !b[i];
}

// A number in C notation; exact integers stay integers.
HRESULT parseNumber(std::u16string_view text, Value& out)
{
    std::string s = asciiOf(text);
    // std::from_chars takes a minus sign but no plus sign.
    if (!s.empty() && s[0] == '+')
        s.erase(0, 1);
    if (s.empty())
        return DISP_E_TYPEMISMATCH;
    const char* end = s.data() + s.size();
    std::int64_t i = 0;
    auto [ip, iec] = std::from_chars(s.data(), end, i);
    // Counts as an integer only if the whole text was used. "12.5" stops at the point, and
    // 9223372036854775808 is out of range; both go on to be read as a double.
    if (iec == std::errc() && ip == end) {
        out.kind = Value::Integer;
        out.i = i;
        return S_OK;
    }
    double d = 0;
    auto [dp, dec] = std::from_chars(s.data(), end, d);
    // Tested before the range, so "1e999x" is a type mismatch while "1e999" is an overflow.
    if (dp != end)
        return DISP_E_TYPEMISMATCH;
    if (dec == std::errc::result_out_of_range)
        return DISP_E_OVERFLOW;
    if (dec != std::errc())
        return DISP_E_TYPEMISMATCH;
    out.kind = Value::Real;
    out.d = d;
    return S_OK;
}

// Currency text read exactly: digits, at most four decimals kept (the fifth rounds half to even).
HRESULT parseCurrency(std::u16string_view text, std::int64_t& out)
{
    const std::string s = asciiOf(text);
    std::size_t p = 0;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+'))
        negative = s[p++] == '-';
    __int128 whole = 0;
    int digits = 0;
    for (; p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])); ++p, ++digits) {
        whole = whole * 10 + (s[p] - '0');
        // The limit lies far above what currency can hold, yet low enough that a long run of
        // digits cannot overflow the 128-bit arithmetic, here or in the scaling below.
        if (whole > (__int128(1) << 70))
            return DISP_E_OVERFLOW;
    }
    std::string fraction;
    if (p < s.size() && s[p] == '.') {
        for (++p; p < s.size() && std::isdigit(static_cast<unsigned char>(s[p])); ++p)
            fraction.push_back(s[p]);
    }
    // Digits are needed on at least one side of the point: ".5" and "5." pass, "." does not.
    if (p != s.size() || (digits == 0 && fraction.empty()))
        return DISP_E_TYPEMISMATCH;
    // Padding to four places makes ".5" count as 5000 and gives stoi four digits to read. For
    // "1.23455" the first four are 2345, scaled is 12345 and rest is "5"; exactly half and odd, so
    // it rounds to 12346. "1.23465" stays at 12346, which is even.
    fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
    __int128 scaled = whole * 10000 + std::stoi(fraction.substr(0, 4));
    const std::string rest = fraction.substr(4);
    // Half to even, as every other rounding here.
    const bool aboveHalf = !rest.empty()
        && (rest[0] > '5'
            || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos));
    const bool exactlyHalf = !rest.empty() && rest[0] == '5' && !aboveHalf;
    if (aboveHalf || (exactlyHalf && scaled % 2 == 1))
        ++scaled;
    // The sign comes last, so the rounding above works on a magnitude and treats both signs alike.
    if (negative)
        scaled = -scaled;
    // Checked with the sign in place, because the negative range reaches one unit further than the
    // positive one.
    if (scaled > std::numeric_limits<std::int64_t>::max()
        || scaled < std::numeric_limits<std::int64_t>::min())
        return DISP_E_OVERFLOW;
    out = static_cast<std::int64_t>(scaled);
    return S_OK;
}

// ---- Dates: days since 1899-12-30 ----

constexpr std::int64_t kDaysFrom1970To1899 = -25569;

// Day number of a Gregorian date, with 1970-01-01 as 0. Years are counted from March, which puts
// the leap day at the end, and grouped into eras of 400 years, or 146097 days. For 1970-01-01 the
// shifted year is 1969: era 4, year 369 of the era, day 306 of the year. That makes 584388 +
// 135080 - 719468 = 0.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Division truncates toward zero; the offset makes it round down for negative years, so yoe
    // stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months run from March as 0 to February as 11. The -3 wraps in unsigned arithmetic and still
    // comes out right.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same March-based years and 400-year eras.
void civilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that a division by 365 gives the year within the
    // era.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so the calendar year is one higher.
    y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Widens byte by byte, which is correct for ASCII only; the callers pass text made of digits,
// signs, letters and punctuation.
std::u16string widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

HRESULT formatDate(double value, std::u16string& out)
{
    // Day 2958465 is 9999-12-31. NaN and infinity are refused too, as the integer conversions
    // below cannot take them.
    if (!std::isfinite(value) || std::fabs(value) > 2958465.0)
        return DISP_E_OVERFLOW;
    // The whole part is the day and the size of the fraction is the time of day, also before the
    // epoch: -1.25 is day -1 at 06:00, that is 1899-12-29 06:00:00.
    double whole = std::trunc(value);
    std::int64_t seconds = std::llround(std::fabs(value - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        whole += value < 0 ? -1 : 1;
    }
    std::int64_t y;
    unsigned m, d;
    civilFromDays(static_cast<std::int64_t>(whole) + kDaysFrom1970To1899, y, m, d);
    char text[40];
    // Midnight prints the date alone: 2.0 gives "1900-01-01" and 2.5 gives "1900-01-01 12:00:00".
    if (seconds == 0)
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    else
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld",
            static_cast<long long>(y), m, d, static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    out = widen(text);
    return S_OK;
}

HRESULT parseDate(std::u16string_view text, double& out)
{
    const std::string s = asciiOf(text);
    // used receives the count of characters consumed through %n; comparing it with the length
    // rejects trailing text, which sscanf alone would ignore.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0, used = 0;
    const bool withTime
        = std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &se, &used) == 6
        && static_cast<std::size_t>(used) == s.size();
    if (!withTime) {
        // The first scan may have filled some time fields before it failed, as with "2024-05-06
        // 7", so they are reset.
        h = mi = se = 0;
        used = 0;
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3
            || static_cast<std::size_t>(used) != s.size())
            return DISP_E_TYPEMISMATCH;
    }
    // February is allowed 29 days here; the round trip below settles whether the year has them.
    constexpr int kDaysIn[] = { 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // Years below 100 are refused, so "24-05-06" is not taken for a year of this or any century.
    if (y < 100 || mo < 1 || mo > 12 || d < 1 || d > kDaysIn[mo - 1] || h > 23 || mi > 59
        || se > 59)
        return DISP_E_TYPEMISMATCH;
    const std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    std::int64_t y2;
    unsigned m2, d2;
    // Converting back exposes a day that does not exist: 2023-02-29 becomes 1 March, and 1 differs
    // from 29.
    civilFromDays(days, y2, m2, d2);
    if (static_cast<int>(d2) != d) // 29 February of a common year
        return DISP_E_TYPEMISMATCH;
    const double whole = static_cast<double>(days - kDaysFrom1970To1899);
    const double fraction = (h * 3600 + mi * 60 + se) / 86400.0;
    // Before the epoch the time is subtracted, matching formatDate: 1899-12-29 06:00:00 gives
    // -1.25.
    out = whole < 0 ? whole - fraction : whole + fraction;
    return S_OK;
}

// ---- Conversions by target ----

HRESULT toInteger(const Value& v, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    switch (v.kind) {
    case Value::Empty:
        out = 0;
        break;
    case Value::Integer:
        out = v.i;
        break;
    case Value::Currency: {
        // Rounds half to even from quotient and remainder, which carry the sign of v.i. 25000
        // (2.5) has the even quotient 2 and stays there; 35000 goes to 4 and -35000 to -4.
        std::int64_t q = v.i / 10000;
        const std::int64_t r = v.i % 10000;
        if (r > 5000 || (r == 5000 && q % 2 != 0))
            ++q;
        else if (r < -5000 || (r == -5000 && q % 2 != 0))
            --q;
        out = q;
        break;
    }
    case Value::Real: {
        if (!std::isfinite(v.d))
            return DISP_E_OVERFLOW;
        // Follows the current rounding mode, by default half to even, so 2.5 gives 2 as it does
        // for currency.
        const double r = std::nearbyint(v.d);
        // The range has to be tested while still a double, because converting a value that does
        // not fit is undefined. The callers' bounds have at most 32 bits and are exact as doubles.
        if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
            return DISP_E_OVERFLOW;
        out = static_cast<std::int64_t>(r);
        return S_OK;
    }
    case Value::Text: {
        Value parsed;
        if (HRESULT hr = parseNumber(v.text, parsed); FAILED(hr))
            return hr;
        // Recurses once at most, as parseNumber yields only Integer or Real. "1e3" is accepted and
        // gives 1000.
        return toInteger(parsed, lo, hi, out);
    }
    }
    return out < lo || out > hi ? DISP_E_OVERFLOW : S_OK;
}

HRESULT toReal(const Value& v, bool asDate, double& out)
{
    switch (v.kind) {
    case Value::Empty:
        out = 0;
        return S_OK;
    case Value::Integer:
        out = static_cast<double>(v.i);
        return S_OK;
    case Value::Real:
        out = v.d;
        return S_OK;
    case Value::Currency:
        out = static_cast<double>(v.i) / 10000.0;
        return S_OK;
    case Value::Text: {
        // Text meant as a date must have the date form; "45000" is a mismatch here and is not read
        // as a day number.
        if (asDate)
            return parseDate(v.text, out);
        Value parsed;
        if (HRESULT hr = parseNumber(v.text, parsed); FAILED(hr))
            return hr;
        return toReal(parsed, false, out);
    }
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT toCurrency(const Value& v, std::int64_t& out)
{
    constexpr std::int64_t kMaxWhole = std::numeric_limits<std::int64_t>::max() / 10000;
    switch (v.kind) {
    case Value::Empty:
        out = 0;
        return S_OK;
    case Value::Currency:
        out = v.i;
        return S_OK;
    case Value::Integer:
        // The largest whole amount is 922337203685477; checking first keeps the multiplication
        // from overflowing.
        if (v.i > kMaxWhole || v.i < -kMaxWhole)
            return DISP_E_OVERFLOW;
        out = v.i * 10000;
        return S_OK;
    case Value::Real: {
        const double scaled = std::nearbyint(v.d * 10000.0);
        // The constant is 2^63 as a double, one more than the largest 64-bit integer, so equality
        // must fail as well.
        if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2233720368547758e18)
            return DISP_E_OVERFLOW;
        out = static_cast<std::int64_t>(scaled);
        return S_OK;
    }
    case Value::Text:
        // Read digit by digit instead of through a double, which could not hold every amount
        // exactly.
        return parseCurrency(v.text, out);
    }
    return DISP_E_TYPEMISMATCH;
}

HRESULT toBoolean(const Value& v, VARIANT_BOOL& out)
{
    if (v.kind == Value::Text) {
        const std::string s = asciiOf(v.text);
        // The two words are tried first, in any case; other text must be a number, so "0" is
        // false, "2" is true and "yes" is a mismatch.
        if (equalsIgnoringCase(s, "true")) {
            out = VARIANT_TRUE;
            return S_OK;
        }
        if (equalsIgnoringCase(s, "false")) {
            out = VARIANT_FALSE;
            return S_OK;
        }
        Value parsed;
        if (HRESULT hr = parseNumber(v.text, parsed); FAILED(hr))
            return hr;
        return toBoolean(parsed, out);
    }
    // An empty value has i at 0 and is therefore false. Currency is tested in its scaled form, so
    // even 0.0001 is true.
    const bool set = v.kind == Value::Real ? v.d != 0 : v.i != 0;
    out = set ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

std::string formatCurrency(std::int64_t scaled)
{
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic also works for the most negative amount, which has no
    // positive counterpart in 64 signed bits.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(scaled)
                                                  : static_cast<unsigned long long>(scaled);
    std::string s = std::to_string(magnitude / 10000);
    const unsigned long long fraction = magnitude % 10000;
    if (fraction) {
        char digits[8];
        // Leading zeros matter: 10500 has the fraction 500, printed as "0500" and trimmed to "05",
        // which gives "1.05".
        std::snprintf(digits, sizeof digits, "%04llu", fraction);
        std::string f = digits;
        // Ends before the string is empty, because a nonzero fraction has a nonzero digit.
        while (f.back() == '0')
            f.pop_back();
        s += "." + f;
    }
    return negative ? "-" + s : s;
}

HRESULT toText(const Value& v, USHORT flags, std::u16string& out)
{
    switch (v.kind) {
    case Value::Empty:
        out.clear();
        return S_OK;
    case Value::Integer:
        if (v.isBool && (flags & VARIANT_ALPHABOOL))
            out = v.i ? u"True" : u"False";
        else
            out = widen(std::to_string(v.i));
        return S_OK;
    case Value::Currency:
        out = widen(formatCurrency(v.i));
        return S_OK;
    case Value::Real: {
        if (v.isDate)
            return formatDate(v.d, out);
        char text[40];
        // The digits match what each type can hold, which hides binary noise: the double sum of
        // 0.1 and 0.2 prints as "0.3".
        std::snprintf(text, sizeof text, v.isSingle ? "%.7G" : "%.15G", v.d);
        out = widen(text);
        return S_OK;
    }
    case Value::Text:
        out = std::u16string(v.text);
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

// Converts between non-object types; src must already be free of VT_BYREF. The type is set first
// and the matching member is filled in the switch, while any failure on the way is collected in hr
// and undone at the end.
HRESULT convertScalar(const VARIANT& src, USHORT flags, VARTYPE vt, VARIANT& result)
{
    Value v;
    if (HRESULT hr = valueOf(src, v); FAILED(hr))
        return hr;
    result.vt = vt;
    std::int64_t i = 0;
    HRESULT hr = S_OK;
    switch (vt) {
    case VT_I1:
        hr = toInteger(v, -128, 127, i);
        result.cVal = static_cast<char>(i);
        break;
    case VT_UI1:
        hr = toInteger(v, 0, 255, i);
        result.bVal = static_cast<BYTE>(i);
        break;
    case VT_I2:
        hr = toInteger(v, -32768, 32767, i);
        result.iVal = static_cast<SHORT>(i);
        break;
    case VT_UI2:
        hr = toInteger(v, 0, 65535, i);
        result.uiVal = static_cast<USHORT>(i);
        break;
    case VT_I4:
    case VT_INT:
        hr = toInteger(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max(), i);
        // VT_INT is written through lVal while valueOf reads intVal, so the two must share storage
        // and size. The same holds for ulVal and uintVal below.
        result.lVal = static_cast<LONG>(i);
        break;
    case VT_UI4:
    case VT_UINT:
        hr = toInteger(v, 0, std::numeric_limits<ULONG>::max(), i);
        result.ulVal = static_cast<ULONG>(i);
        break;
    case VT_BOOL:
        hr = toBoolean(v, result.boolVal);
        break;
    case VT_R8:
        hr = toReal(v, false, result.dblVal);
        break;
    case VT_DATE:
        hr = toReal(v, true, result.date);
        // A number can be outside the range that formatDate can print, so it is refused here
        // already.
        if (SUCCEEDED(hr) && (!std::isfinite(result.date) || std::fabs(result.date) > 2958465.0))
            hr = DISP_E_OVERFLOW;
        break;
    case VT_R4: {
        double d = 0;
        hr = toReal(v, false, d);
        // Tested before narrowing, as a double beyond FLT_MAX has no float value. Infinity and NaN
        // are refused as well, unlike for VT_R8.
        if (SUCCEEDED(hr) && (!std::isfinite(d) || std::fabs(d) > FLT_MAX))
            hr = DISP_E_OVERFLOW;
        result.fltVal = static_cast<float>(d);
        break;
    }
    case VT_CY:
        hr = toCurrency(v, result.cyVal.int64);
        break;
    case VT_BSTR: {
        std::u16string text;
        hr = toText(v, flags, text);
        if (SUCCEEDED(hr)) {
            result.bstrVal = bstrFromUtf16(text);
            if (!result.bstrVal)
                hr = E_OUTOFMEMORY;
        }
        break;
    }
    default:
        hr = DISP_E_TYPEMISMATCH;
    }
    // Drops the type and any half-made value, so a failed result never looks like a valid one.
    if (FAILED(hr))
        result = VARIANT();
    return hr;
}

// Gives result a reference of its own, while src keeps the one it has. An object converts only to
// another object type.
HRESULT convertObject(const VARIANT& src, VARTYPE vt, VARIANT& result)
{
    IUnknown* object = src.vt == VT_DISPATCH ? static_cast<IUnknown*>(src.pdispVal) : src.punkVal;
    if (vt == VT_UNKNOWN) {
        result.vt = VT_UNKNOWN;
        result.punkVal = object;
        if (object)
            object->AddRef();
        return S_OK;
    }
    if (vt != VT_DISPATCH)
        return DISP_E_TYPEMISMATCH;
    result.vt = VT_DISPATCH;
    // A null object stays null and is a success, without any query.
    result.pdispVal = nullptr;
    if (!object)
        return S_OK;
    void* found = nullptr;
    if (FAILED(object->QueryInterface(IDispatch::iid, &found)))
        return DISP_E_TYPEMISMATCH;
    // QueryInterface has already added the reference that result now owns, so there is no AddRef
    // here.
    result.pdispVal = static_cast<IDispatch*>(found);
    return S_OK;
}

} // namespace

// Releases nothing, since the memory may be uninitialised; a variant that holds a value needs
// VariantClear.
void VariantInit(VARIANT* v) noexcept
{
    if (v)
        v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) noexcept
{
    if (!v)
        return E_INVALIDARG;
    // What a by-reference variant points at belongs to someone else and is left alone.
    if (!(v->vt & VT_BYREF)) {
        switch (v->vt) {
        case VT_BSTR:
            SysFreeString(v->bstrVal);
            break;
        case VT_DISPATCH:
            if (v->pdispVal)
                v->pdispVal->Release();
            break;
        case VT_UNKNOWN:
            if (v->punkVal)
                v->punkVal->Release();
            break;
        default:
            break;
        }
    }
    v->vt = VT_EMPTY;
    // Wipes the old pointer, so a second clear or a stray read finds nothing to free.
    v->llVal = 0;
    return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) noexcept
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (!knownType(src->vt))
        return DISP_E_BADVARTYPE;
    // Without this, clearing dest would destroy the value being copied.
    if (dest == src)
        return S_OK;
    // Starts as a bitwise copy; the branches below replace or count what may not be shared. Null
    // pointers need neither.
    VARIANT copy = *src;
    if (!ownsNothing(src->vt)) {
        if (src->vt == VT_BSTR && src->bstrVal) {
            // Copies by stored length, so characters after an embedded NUL are kept.
            copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
        } else if (src->vt == VT_DISPATCH && src->pdispVal) {
            src->pdispVal->AddRef();
        } else if (src->vt == VT_UNKNOWN && src->punkVal) {
            src->punkVal->AddRef();
        }
    }
    // Only now is dest cleared: a failed allocation has left it intact, and the reference taken
    // above keeps an object alive that dest may have been the last to hold.
    VariantClear(dest);
    *dest = copy;
    return S_OK;
}

// Like VariantCopy, but dest receives the value itself where src only refers to one.
HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* src) noexcept
{
    if (!dest || !src)
        return E_INVALIDARG;
    if (!knownType(src->vt))
        return DISP_E_BADVARTYPE;
    if (dest == src && !(src->vt & VT_BYREF))
        return S_OK; // already a value of its own
    VARIANT value;
    if (HRESULT hr = dereference(*src, value); FAILED(hr))
        return hr;
    if (dest == src) {
        // Copy out first: clearing a by-reference variant frees nothing, so `value` stays valid.
        VARIANT copy;
        if (HRESULT hr = VariantCopy(&copy, &value); FAILED(hr))
            return hr;
        *dest = copy;
        return S_OK;
    }
    // The duplicate is made before dest is cleared, so dest may even be the variant that src
    // refers to.
    return VariantCopy(dest, &value);
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt) noexcept
{
    if (!dest || !src)
        return E_INVALIDARG;
    // The target must be a plain type; writing through a reference is the task of
    // VariantStoreByRef.
    if (!knownType(src->vt) || !knownType(vt) || (vt & VT_BYREF))
        return DISP_E_BADVARTYPE;
    // Borrows from src and must not be cleared.
    VARIANT value;
    if (HRESULT hr = dereference(*src, value); FAILED(hr))
        return hr;
    VARIANT result;
    HRESULT hr = S_OK;
    try {
        // VT_VARIANT as target accepts whatever type the value has, so both cases come down to a
        // copy.
        if (vt == value.vt || vt == VT_VARIANT) {
            hr = VariantCopy(&result, &value);
        } else if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
            // Tested before the refusals below, which would otherwise turn away a conversion
            // between the two object types.
            hr = convertObject(value, vt, result);
        } else if (vt == VT_EMPTY || vt == VT_NULL || vt == VT_ERROR || value.vt == VT_NULL
            || value.vt == VT_ERROR || vt == VT_DISPATCH || vt == VT_UNKNOWN) {
            // Null and error convert to nothing else, and no scalar can become empty, null, error
            // or an object.
            hr = DISP_E_TYPEMISMATCH;
        } else {
            hr = convertScalar(value, flags, vt, result);
        }
    } catch (...) {
        // Building strings may throw, and an exception leaving a noexcept function would end the
        // program.
        hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr))
        return hr;
    // result owns its contents by now, so clearing dest does no harm even when dest and src are
    // the same variant.
    VariantClear(dest);
    *dest = result;
    return S_OK;
}

HRESULT VariantStoreByRef(const VARIANT* byRef, const VARIANT* value) noexcept
{
    if (!byRef || !value || !(byRef->vt & VT_BYREF) || !byRef->byref)
        return E_INVALIDARG;
    const VARTYPE base = byRef->vt & ~VT_BYREF;
    // A variant target can hold any type, so the value goes in unconverted, freed of its own
    // reference.
    if (base == VT_VARIANT)
        return VariantCopyInd(byRef->pvarVal, value);
    VARIANT converted;
    // Converts to the type of the target before touching it: the text "12" stored through a VT_I4
    // reference writes 12, and "x" fails and leaves the old number.
    if (HRESULT hr = VariantChangeType(&converted, value, 0, base); FAILED(hr))
        return hr;
    switch (base) {
    case VT_I1:
        *byRef->pcVal = converted.cVal;
        break;
    case VT_UI1:
        *byRef->pbVal = converted.bVal;
        break;
    case VT_I2:
        *byRef->piVal = converted.iVal;
        break;
    case VT_UI2:
        *byRef->puiVal = converted.uiVal;
        break;
    case VT_BOOL:
        *byRef->pboolVal = converted.boolVal;
        break;
    case VT_I4:
        *byRef->plVal = converted.lVal;
        break;
    case VT_UI4:
        *byRef->pulVal = converted.ulVal;
        break;
    case VT_INT:
        *byRef->pintVal = converted.intVal;
        break;
    case VT_UINT:
        *byRef->puintVal = converted.uintVal;
        break;
    case VT_ERROR:
        *byRef->pscode = converted.scode;
        break;
    case VT_R4:
        *byRef->pfltVal = converted.fltVal;
        break;
    case VT_R8:
        *byRef->pdblVal = converted.dblVal;
        break;
    case VT_DATE:
        *byRef->pdate = converted.date;
        break;
    case VT_CY:
        *byRef->pcyVal = converted.cyVal;
        break;
    case VT_BSTR:
        // The target owns its string, so the old one is freed and the new one moves in. converted
        // must not be cleared after that.
        SysFreeString(*byRef->pbstrVal);
        *byRef->pbstrVal = converted.bstrVal;
        break;
    case VT_DISPATCH:
        // The old object loses its reference, and the one held by converted passes to the target.
        if (*byRef->ppdispVal)
            (*byRef->ppdispVal)->Release();
        *byRef->ppdispVal = converted.pdispVal;
        break;
    case VT_UNKNOWN:
        if (*byRef->ppunkVal)
            (*byRef->ppunkVal)->Release();
        *byRef->ppunkVal = converted.punkVal;
        break;
    default:
        // An empty or null value copied for a reference of the same type gets this far, but has no
        // place to be stored.
        VariantClear(&converted);
        return DISP_E_BADVARTYPE;
    }
    return S_OK;
}

Variant& Variant::operator=(const Variant& other)
{
    VariantCopy(this, &other);
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    // Moving onto itself would otherwise clear the value first.
    if (this != &other) {
        VariantClear(this);
        static_cast<VARIANT&>(*this) = other;
        // Ownership has moved with the bits, so other must forget its pointer or the contents
        // would be freed twice.
        other.vt = VT_EMPTY;
    }
    return *this;
}

Variant Variant::i2(SHORT value)
{
    Variant v;
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

Variant Variant::i4(LONG value)
{
    Variant v;
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

Variant Variant::r8(double value)
{
    Variant v;
    v.vt = VT_R8;
    v.dblVal = value;
    return v;
}

Variant Variant::boolean(bool value)
{
    Variant v;
    v.vt = VT_BOOL;
    // True is stored as VARIANT_TRUE, not as the 1 a plain cast would give.
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return v;
}

Variant Variant::cy(CY value)
{
    Variant v;
    v.vt = VT_CY;
    v.cyVal = value;
    return v;
}

Variant Variant::text(std::u16string_view value)
{
    Variant v;
    v.vt = VT_BSTR;
    // Stores a new string made from the view, which need not outlive the call.
    v.bstrVal = bstrFromUtf16(value);
    return v;
}

Variant Variant::textCp1252(std::string_view value)
{
    Variant v;
    v.vt = VT_BSTR;
    v.bstrVal = bstrFromCp1252(value);
    return v;
}

Variant Variant::dispatch(IDispatch* value)
{
    Variant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = value;
    // The variant takes a reference of its own; the caller keeps and later releases the one it
    // had.
    if (value)
        value->AddRef();
    return v;
}

Variant Variant::unknown(IUnknown* value)
{
    Variant v;
    v.vt = VT_UNKNOWN;
    v.punkVal = value;
    if (value)
        value->AddRef();
    return v;
}

// Borrows target, which must outlive the variant and really hold a value of type vt, because
// dereference and VariantStoreByRef access it as that type unchecked.
Variant Variant::ref(VARTYPE vt, void* target)
{
    Variant v;
    v.vt = static_cast<VARTYPE>(vt | VT_BYREF);
    v.byref = target;
    return v;
}

} // namespace platform::com
