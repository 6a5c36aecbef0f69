/*
 * Checks variant conversion and copying, BSTR handling, GUID text and OLE colours. Conversions run
 * from a table: each row is converted into a fresh variant, and describe turns the result into
 * text that holds both type and value. The remaining tests look at ownership, by checking which
 * strings are shared and what a failed call leaves behind.
 */
#include "platform/com/Variant.h"
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/OleColor.h"

#include <gtest/gtest.h>

#include <QString>

#include <cmath>
#include <string>

namespace platform::com {
namespace {

// A readable form of a variant for comparing results: type number and value.
std::string describe(const VARIANT& v)
{
    // The type number comes first so that a right value of the wrong type still fails: 42 is
    // "2:42" as VT_I2 but "3:42" as VT_I4.
    std::string s = std::to_string(v.vt) + ":";
    switch (v.vt) {
    case VT_I1:
        // Whether plain char is signed depends on the platform; the cast makes a negative value
        // print the same everywhere.
        return s + std::to_string(static_cast<signed char>(v.cVal));
    case VT_UI1:
        return s + std::to_string(v.bVal);
    case VT_I2:
        return s + std::to_string(v.iVal);
    case VT_UI2:
        return s + std::to_string(v.uiVal);
    case VT_I4:
    case VT_INT:
        return s + std::to_string(v.lVal);
    case VT_UI4:
    case VT_UINT:
        return s + std::to_string(v.ulVal);
    // True is stored as -1, so it reads "11:-1".
    case VT_BOOL:
        return s + std::to_string(v.boolVal);
    // to_string writes floating values with six decimals, so 1.5 reads "5:1.500000" in the table.
    case VT_R4:
        return s + std::to_string(v.fltVal);
    case VT_R8:
        return s + std::to_string(v.dblVal);
    case VT_DATE:
        return s + std::to_string(v.date);
    // Currency is an integer count of ten-thousandths: 11.25 reads "6:112500".
    case VT_CY:
        return s + std::to_string(v.cyVal.int64);
    // The quotes make an empty string visible as 8:"".
    case VT_BSTR:
        return s + "\"" + cp1252FromBstr(v.bstrVal) + "\"";
    // A type without a case gives only its number and the colon, "0:" for an empty variant.
    default:
        return s;
    }
}

// Builds a variant by hand: the type is set first, then the setter fills the union member, which
// must be the one that belongs to vt.
Variant ofType(VARTYPE vt, auto setter)
{
    Variant v;
    v.vt = vt;
    setter(v);
    return v;
}

// One row of the conversion table. When hr is a failure, expected is ignored and the target has to
// stay VT_EMPTY.
struct ChangeCase {
    const char* name;
    Variant from;
    VARTYPE to;
    HRESULT hr;
    std::string expected; // describe() of the result when hr succeeds
};

TEST(VariantChangeTypeTest, ConvertsAsTheTableSays)
{
    // The last row points at this variable, so it must live as long as the table.
    SHORT shortTarget = 1234;
    // Halves go to the even neighbour, for currency too: 0.00015 is 1.5 ten-thousandths and gives
    // 2, and 25000 stands for 2.5 and also gives 2. Dates count days with the time as a fraction,
    // so 36526.5 is noon on 1 January 2000.
    const ChangeCase cases[] = {
        { "I4 to I2", Variant::i4(42), VT_I2, S_OK, "2:42" },
        { "I4 too big for I2", Variant::i4(40000), VT_I2, DISP_E_OVERFLOW, "" },
        { "negative to UI1", Variant::i4(-1), VT_UI1, DISP_E_OVERFLOW, "" },
        { "negative to UI4", Variant::i4(-1), VT_UI4, DISP_E_OVERFLOW, "" },
        { "UI4 above I4", ofType(VT_UI4, [](Variant& v) { v.ulVal = 4000000000u; }), VT_I4,
            DISP_E_OVERFLOW, "" },
        { "half rounds to even down", Variant::r8(2.5), VT_I4, S_OK, "3:2" },
        { "half rounds to even up", Variant::r8(3.5), VT_I4, S_OK, "3:4" },
        { "negative half", Variant::r8(-2.5), VT_I2, S_OK, "2:-2" },
        { "R8 too big", Variant::r8(1e10), VT_I4, DISP_E_OVERFLOW, "" },
        { "NaN", Variant::r8(std::nan("")), VT_I4, DISP_E_OVERFLOW, "" },
        { "text number", Variant::text(u"123"), VT_I4, S_OK, "3:123" },
        { "text with blanks", Variant::text(u" -7 "), VT_I2, S_OK, "2:-7" },
        { "text with junk", Variant::text(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "empty text", Variant::text(u""), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "text fraction", Variant::text(u"1.5"), VT_R8, S_OK, "5:1.500000" },
        { "no locale comma", Variant::text(u"1,5"), VT_R8, DISP_E_TYPEMISMATCH, "" },
        { "text True", Variant::text(u"True"), VT_BOOL, S_OK, "11:-1" },
        { "text 0", Variant::text(u"0"), VT_BOOL, S_OK, "11:0" },
        { "number to BOOL", Variant::i4(5), VT_BOOL, S_OK, "11:-1" },
        { "BOOL to I4", Variant::boolean(true), VT_I4, S_OK, "3:-1" },
        { "BOOL to text", Variant::boolean(true), VT_BSTR, S_OK, "8:\"-1\"" },
        { "R8 to text", Variant::r8(0.1), VT_BSTR, S_OK, "8:\"0.1\"" },
        { "R4 to text", ofType(VT_R4, [](Variant& v) { v.fltVal = 0.1f; }), VT_BSTR, S_OK,
            "8:\"0.1\"" },
        { "I4 to text", Variant::i4(-300), VT_BSTR, S_OK, "8:\"-300\"" },
        { "CY to text", Variant::cy({ 112500 }), VT_BSTR, S_OK, "8:\"11.25\"" },
        { "text to CY", Variant::text(u"11.25"), VT_CY, S_OK, "6:112500" },
        { "text to CY half even", Variant::text(u"0.00015"), VT_CY, S_OK, "6:2" },
        { "text to CY negative", Variant::text(u"-9.5"), VT_CY, S_OK, "6:-95000" },
        { "R8 to CY", Variant::r8(11.25), VT_CY, S_OK, "6:112500" },
        { "CY to I4 rounds", Variant::cy({ 25000 }), VT_I4, S_OK, "3:2" },
        { "I4 to CY", Variant::i4(3), VT_CY, S_OK, "6:30000" },
        { "CY to R8", Variant::cy({ -12345 }), VT_R8, S_OK, "5:-1.234500" },
        { "DATE to text", ofType(VT_DATE, [](Variant& v) { v.date = 36526.5; }), VT_BSTR, S_OK,
            "8:\"2000-01-01 12:00:00\"" },
        { "text to DATE", Variant::text(u"2000-01-01"), VT_DATE, S_OK, "7:36526.000000" },
        { "no 29 February 2001", Variant::text(u"2001-02-29"), VT_DATE, DISP_E_TYPEMISMATCH, "" },
        { "EMPTY to I4", Variant(), VT_I4, S_OK, "3:0" },
        { "EMPTY to text", Variant(), VT_BSTR, S_OK, "8:\"\"" },
        { "number to object", Variant::i4(7), VT_UNKNOWN, DISP_E_TYPEMISMATCH, "" },
        { "NULL to I4", ofType(VT_NULL, [](Variant&) {}), VT_I4, DISP_E_TYPEMISMATCH, "" },
        { "unknown type number", Variant::i4(1), 99, DISP_E_BADVARTYPE, "" },
        { "by reference", Variant::ref(VT_I2, &shortTarget), VT_I4, S_OK, "3:1234" },
    };
    for (const ChangeCase& c : cases) {
        // Adds the row's name to a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        Variant out;
        // With no flags a Boolean turns into the text "-1"; the next test covers the flag that
        // gives words.
        const HRESULT hr = VariantChangeType(&out, &c.from, 0, c.to);
        EXPECT_EQ(hr, c.hr);
        // The branch follows the expected code, not the returned one, so a conversion that fails
        // unexpectedly is also caught by its text.
        if (SUCCEEDED(c.hr))
            EXPECT_EQ(describe(out), c.expected);
        else
            EXPECT_EQ(out.vt, VT_EMPTY) << "a failed conversion leaves the target alone";
    }
}

// Covers the flag that writes Booleans as words, and changeType, where source and target are the
// same variant.
TEST(VariantChangeTypeTest, AlphaBoolAndInPlaceConversion)
{
    Variant b = Variant::boolean(false);
    Variant text;
    ASSERT_EQ(VariantChangeType(&text, &b, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    EXPECT_EQ(bstrView(text.bstrVal), u"False");

    Variant v = Variant::text(u"77");
    ASSERT_EQ(v.changeType(VT_I2), S_OK);
    EXPECT_EQ(describe(v), "2:77");
    Variant bad = Variant::text(u"x");
    EXPECT_EQ(bad.changeType(VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(bstrView(bad.bstrVal), u"x") << "failed in-place conversion keeps the value";
}

TEST(VariantTest, CopiesOwnTheirStringsAndReferencesWriteThrough)
{
    Variant a = Variant::text(u"abc");
    Variant b = a;
    // Each variant frees its own string, so a copy that shared the pointer would free it twice.
    ASSERT_NE(a.bstrVal, b.bstrVal);
    EXPECT_EQ(bstrView(b.bstrVal), u"abc");

    // The test owns this string; ref only holds the address of the variable.
    BSTR target = SysAllocString(u"old");
    Variant ref = Variant::ref(VT_BSTR, &target);
    Variant copied;
    // Copying through the reference gives a plain VT_BSTR with a string of its own.
    ASSERT_EQ(VariantCopyInd(&copied, &ref), S_OK);
    EXPECT_EQ(copied.vt, VT_BSTR);
    EXPECT_NE(copied.bstrVal, target);

    const Variant five = Variant::i4(5);
    // The value is converted to the type the reference names: the number 5 arrives in target as
    // the text "5".
    ASSERT_EQ(VariantStoreByRef(&ref, &five), S_OK);
    EXPECT_EQ(bstrView(target), u"5");
    // Frees the string that the store left in target, so ref must not be used from here on.
    SysFreeString(target);

    Variant self = Variant::text(u"mine");
    // Source and target are the same variant, so clearing the target before reading the source
    // would lose the text.
    ASSERT_EQ(VariantCopyInd(&self, &self), S_OK);
    EXPECT_EQ(bstrView(self.bstrVal), u"mine");
    SHORT small = 9;
    Variant selfRef = Variant::ref(VT_I2, &small);
    // Here the variant turns from a reference into the value it referred to, 9.
    ASSERT_EQ(VariantCopyInd(&selfRef, &selfRef), S_OK);
    EXPECT_EQ(selfRef.vt, VT_I2);
    EXPECT_EQ(selfRef.iVal, 9);

    LONG number = 0;
    Variant numberRef = Variant::ref(VT_I4, &number);
    const Variant junk = Variant::text(u"zz");
    // The text can't become a number, and the variable behind the reference keeps its 0.
    EXPECT_EQ(VariantStoreByRef(&numberRef, &junk), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(number, 0);
}

TEST(BstrTest, LengthPrefixNullAndCodePage)
{
    // A null BSTR counts as an empty string.
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_TRUE(bstrView(nullptr).empty());
    const char16_t withNul[] = { u'a', 0, u'b' };
    // The length is passed in, so the zero in the middle is part of the text and doesn't end it.
    Bstr s = Bstr::attach(SysAllocStringLen(withNul, 3));
    EXPECT_EQ(s.length(), 3u);
    // The byte length is twice the character count: three characters, 6 bytes.
    EXPECT_EQ(SysStringByteLen(s.get()), 6u);
    EXPECT_EQ(s.get()[3], 0) << "terminated after the length";

    // Byte 0x80 is the euro sign in code page 1252. The blank also ends the hex escape, which
    // would otherwise take in the 5.
    Bstr euro = Bstr::fromCp1252("\x80 5");
    EXPECT_EQ(euro.view(), u"\u20AC 5");
    EXPECT_EQ(euro.toCp1252(), "\x80 5");
    // The temporary Bstr owns the new string and lives to the end of the full expression, so the
    // pointer from get() stays valid during the conversion.
    EXPECT_EQ(utf8FromBstr(Bstr::attach(bstrFromUtf8("caf\xC3\xA9")).get()), "caf\xC3\xA9");
    EXPECT_EQ(qstringFromBstr(Bstr::attach(bstrFromQString(QString("Pr\u00FCfung"))).get()),
        QString("Pr\u00FCfung"));
    EXPECT_TRUE(qstringFromBstr(nullptr).isEmpty());
}

TEST(GuidTest, ParsesAndFormatsTheBracedForm)
{
    const std::string text = "{0BE35203-8F91-11CE-9DE3-00AA004BA90B}";
    // Lower case is accepted on input, while formatting gives upper case.
    const auto g = guidFromString("{0be35203-8f91-11ce-9de3-00aa004ba90b}");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Data1, 0x0BE35203u);
    EXPECT_EQ(g->Data4[7], 0x0B);
    EXPECT_EQ(guidToString(*g), text);
    EXPECT_EQ(*guidFromString(text), *g);
    // In turn: empty, without braces, one digit short, a wrong separator, and a letter that is no
    // hex digit.
    for (const char* bad :
        { "", "0BE35203-8F91-11CE-9DE3-00AA004BA90B", "{0BE35203-8F91-11CE-9DE3-00AA004BA90}",
            "{0BE35203+8F91-11CE-9DE3-00AA004BA90B}", "{0BE3520G-8F91-11CE-9DE3-00AA004BA90B}" })
        EXPECT_FALSE(guidFromString(bad)) << bad;
}

// The top byte tells the kind of colour: 0 is a plain value, 2 a palette-relative one whose low
// three bytes are kept, and 0x80 an index into the system colours.
TEST(OleColorTest, PlainPaletteAndSystemColours)
{
    COLORREF c = 0;
    ASSERT_EQ(OleTranslateColor(0x00FAFFFF, &c), S_OK);
    EXPECT_EQ(c, 0x00FAFFFFu);
    ASSERT_EQ(OleTranslateColor(0x020000FF, &c), S_OK);
    EXPECT_EQ(c, 0x000000FFu);
    ASSERT_EQ(OleTranslateColor(0x80000005, &c), S_OK); // window background
    EXPECT_EQ(c, rgb(255, 255, 255));
    ASSERT_EQ(OleTranslateColor(0x80000018, &c), S_OK); // tool-tip background
    EXPECT_EQ(c, rgb(255, 255, 225));
    // Index 0x40 lies beyond the system colours; a top byte of 1, a palette index, is refused too.
    EXPECT_EQ(OleTranslateColor(0x80000040, &c), E_INVALIDARG);
    EXPECT_EQ(OleTranslateColor(0x01000001, &c), E_INVALIDARG);
}

} // namespace
} // namespace platform::com
