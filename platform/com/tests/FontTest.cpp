/*
 * Checks the font object from outside: its properties through IFont and by dispid, its change
 * notices, its stored form, the limit on its size, the classes a stored object may create, and the
 * conversion to QFont. The stored form is taken from a real save and then cut or patched, so these
 * tests depend on its layout: a 16-byte class id written by the container's save, then magic,
 * version, name length, name and size. The stored-object tests also need a registry of their own,
 * kept in a temporary directory.
 */
#include "platform/com/FontToQFont.h"
#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/ObjectStream.h"
#include "platform/com/Registry.h"
#include "platform/com/StdFont.h"
#include "platform/com/StreamWriter.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QFont>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace platform::com {
namespace {

// Sets the name, the size and the weight only; the other fields keep FONTDESC's defaults. A size
// of 112500 is 11.25 points.
FONTDESC arial(std::int64_t tenThousandths, SHORT weight)
{
    FONTDESC d;
    d.name = u"Arial";
    d.size.int64 = tenThousandths;
    d.weight = weight;
    return d;
}

ComPtr<IFont> makeFont(const FONTDESC& desc)
{
    ComPtr<IFont> font;
    EXPECT_EQ(OleCreateFontIndirect(desc, IFont::iid, font.putVoid()), S_OK);
    return font;
}

class ChangeSink : public ComObject<IPropertyNotifySink> {
public:
    // The dispids in order of arrival with repeats kept, so a notice sent for nothing would show
    // up.
    std::vector<DISPID> changed;
    HRESULT OnChanged(DISPID id) noexcept override
    {
        changed.push_back(id);
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID) noexcept override { return S_OK; }
};

TEST(FontTest, PropertiesThroughIFontAndLateBound)
{
    ComPtr<IFont> font = makeFont(arial(112500, 0));
    ComPtr<IFontDisp> disp = font.as<IFontDisp>();
    ASSERT_TRUE(disp);

    OLECHAR* names[] = { const_cast<OLECHAR*>(u"bold") };
    DISPID id = 0;
    ASSERT_EQ(disp->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, DISPID_FONT_BOLD);
    Variant on = Variant::boolean(true);
    // A put through Invoke must carry its value under this name, so the one argument is counted
    // both as an argument and as a named one.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS put { &on, &named, 1, 1 };
    ASSERT_EQ(disp->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr),
        S_OK);
    SHORT weight = 0;
    font->get_Weight(&weight);
    // Bold and weight are two views of one state: True put through IFontDisp reads back as FW_BOLD
    // through IFont, although the font was made with weight 0.
    EXPECT_EQ(weight, FW_BOLD);

    Variant size;
    DISPPARAMS none;
    ASSERT_EQ(disp->Invoke(DISPID_FONT_SIZE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &size,
                  nullptr, nullptr),
        S_OK);
    // The size stays currency through Invoke instead of turning into a floating-point number, so
    // the comparison is exact.
    ASSERT_EQ(size.vt, VT_CY);
    EXPECT_EQ(size.cyVal.int64, 112500);
    Variant bold;
    ASSERT_EQ(disp->Invoke(DISPID_FONT_BOLD, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &bold,
                  nullptr, nullptr),
        S_OK);
    EXPECT_EQ(bold.vt, VT_BOOL);
    EXPECT_EQ(bold.boolVal, VARIANT_TRUE);

    Bstr tooLong(std::u16string(256, u'x'));
    EXPECT_EQ(font->put_Name(tooLong.get()), E_INVALIDARG);
}

TEST(FontTest, ChangesReachPropertyNotifySinks)
{
    ComPtr<IFont> font = makeFont(arial(90000, FW_NORMAL));
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(font.as<IConnectionPointContainer>()->FindConnectionPoint(
                  IPropertyNotifySink::iid, point.put()),
        S_OK);
    auto sink = makeObject<ChangeSink>();
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(sink->identity(), &cookie), S_OK);

    font->put_Size(CY { 120000 });
    font->put_Size(CY { 120000 }); // unchanged: no notice
    font->put_Italic(TRUE);
    Bstr name(u"Courier New");
    font->put_Name(name.get());
    // Four puts of three properties give three notices, in the order of the changes.
    EXPECT_EQ(sink->changed,
        (std::vector<DISPID> { DISPID_FONT_SIZE, DISPID_FONT_ITALIC, DISPID_FONT_NAME }));
    // S_OK means changed since the last save and S_FALSE unchanged. Both are success codes, so the
    // answer must be compared exactly, not tested for success.
    EXPECT_EQ(font.as<IPersistStream>()->IsDirty(), S_OK);
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
}

TEST(FontTest, PersistedFormRoundTripsAndBadStreamsChangeNothing)
{
    FONTDESC desc = arial(157500, FW_BOLD);
    desc.name = u"Times New Roman";
    desc.italic = true;
    desc.strikethrough = true;
    desc.charset = 0;
    ComPtr<IFont> font = makeFont(desc);

    // As a container persists an object: its class id, then its own data.
    auto stream = makeObject<MemoryStream>();
    ComPtr<IPersistStream> persist = font.as<IPersistStream>();
    ASSERT_EQ(OleSaveToStream(persist.get(), stream.get()), S_OK);
    // Saving through OleSaveToStream also clears the dirty state.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    // A null object is stored as a null class id alone: 16 zero bytes after the font's record.
    ASSERT_EQ(OleSaveToStream(nullptr, stream.get()), S_OK);
    EXPECT_EQ(std::vector<std::uint8_t>(stream->bytes().end() - 16, stream->bytes().end()),
        std::vector<std::uint8_t>(16, 0));

    // The saves left the position at the end. From the start, the two loads below read the two
    // records in turn: the font, then the null one, which gives S_FALSE and no object.
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    ComPtr<IFont> loaded;
    ASSERT_EQ(loadFontFromStream(stream.get(), IFont::iid, loaded.putVoid()), S_OK);
    EXPECT_EQ(font->IsEqual(loaded.get()), S_OK);
    ComPtr<IFont> none;
    EXPECT_EQ(loadFontFromStream(stream.get(), IFont::iid, none.putVoid()), S_FALSE);
    EXPECT_FALSE(none);

    // Every truncation of the saved data fails and leaves the font as it was.
    const std::vector<std::uint8_t> saved(stream->bytes().begin() + 16, stream->bytes().end() - 16);
    // The saved bytes leave out the class id in front and the null record behind, 16 bytes each,
    // because Load reads the object's own data only. The first cut, 0, is an empty stream.
    for (std::size_t cut = 0; cut < saved.size(); ++cut) {
        // Made anew for each cut, so that a change left by one failed load cannot blur the next
        // result.
        ComPtr<IFont> target = makeFont(arial(90000, FW_NORMAL));
        auto partial = makeObject<MemoryStream>(
            std::vector<std::uint8_t>(saved.begin(), saved.begin() + cut));
        EXPECT_EQ(target.as<IPersistStream>()->Load(partial.get()), STG_E_READFAULT) << cut;
        Bstr name;
        target->get_Name(name.out());
        EXPECT_EQ(name.view(), u"Arial") << cut;
    }

    // A name length above the limit is refused.
    std::vector<std::uint8_t> huge(saved.begin(), saved.begin() + 6);
    // The 6 bytes kept are the valid magic and version, so the name length is the first bad field
    // the load meets: 0xFFFF is 65535, with 200 bytes behind it.
    huge.push_back(0xFF);
    huge.push_back(0xFF);
    huge.resize(huge.size() + 200, 'a');
    auto hostile = makeObject<MemoryStream>(huge);
    EXPECT_EQ(loaded.as<IPersistStream>()->Load(hostile.get()), STG_E_READFAULT);
}

// Sizes above 16384 points are refused alike by the put, by a stored font (which then changes
// nothing) and by a new font.
TEST(FontTest, SizesAbove16384PointsAreRefused)
{
    struct Case {
        const char* name;
        std::int64_t size; // points as currency: 10000 to the point
        bool accepted;
    };
    // The limit is inclusive: 16384 * 10000 = 163840000 is accepted and one more is not. Zero is
    // accepted, a negative size is not.
    const Case cases[] = {
        { "zero", 0, true },
        { "16384 points", 163840000, true },
        { "a ten-thousandth above", 163840001, false },
        { "the largest currency", INT64_MAX, false },
        { "negative", -10000, false },
    };
    ComPtr<IFont> source = makeFont(arial(90000, FW_NORMAL));
    auto saved = makeObject<MemoryStream>();
    ASSERT_EQ(source.as<IPersistStream>()->Save(saved.get(), FALSE), S_OK);
    // 4 + 2 + 2 + 10 = 18 is where the 8-byte size starts. This holds only for a name of five
    // characters at two bytes each, so the source font must stay "Arial".
    const std::size_t sizeAt = 4 + 2 + 2 + 2 * 5; // magic, version, name length, "Arial"
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from the size in each case, so a refused change can be told from an accepted
        // one.
        const std::int64_t kept = 120000;
        ComPtr<IFont> font = makeFont(arial(kept, FW_NORMAL));
        EXPECT_EQ(font->put_Size(CY { c.size }), c.accepted ? S_OK : E_INVALIDARG);
        CY size {};
        font->get_Size(&size);
        EXPECT_EQ(size.int64, c.accepted ? c.size : kept);

        std::vector<std::uint8_t> bytes = saved->bytes();
        // Overwrites the size with the low byte first: 163840000 is 0x09C40000 and becomes 00 00
        // C4 09, then four zero bytes. The cast to unsigned gives the negative case a well-defined
        // shift.
        for (int i = 0; i < 8; ++i)
            bytes[sizeAt + i]
                = static_cast<std::uint8_t>(static_cast<std::uint64_t>(c.size) >> 8 * i);
        // Differs from the stored font in name as well as size. The name comes before the size in
        // the stream, so a load that assigned fields as it read them would leave "Arial" here
        // after a refusal.
        FONTDESC other = arial(kept, FW_BOLD);
        other.name = u"Courier New";
        ComPtr<IFont> target = makeFont(other);
        EXPECT_EQ(target.as<IPersistStream>()->Load(makeObject<MemoryStream>(bytes).get()),
            c.accepted ? S_OK : STG_E_READFAULT);
        target->get_Size(&size);
        EXPECT_EQ(size.int64, c.accepted ? c.size : kept);
        Bstr name;
        target->get_Name(name.out());
        EXPECT_EQ(name.view(), c.accepted ? u"Arial" : u"Courier New");

        ComPtr<IFont> made;
        EXPECT_EQ(OleCreateFontIndirect(arial(c.size, FW_NORMAL), IFont::iid, made.putVoid()),
            c.accepted ? S_OK : E_INVALIDARG);
    }
}

// A stored object names its class; only the classes the reader allows are created. The other
// class here is registered to a module that is not there, so a refusal shows that the module was
// never looked for.
class StoredObjectTest : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        const std::string registry = (dir() / "registry.json").string();
        // The base has to be set up first, as the path comes from dir(), and the variable has to
        // be set before the registry is written below.
        setenv(Registry::kEnvironmentVariable, registry.c_str(), 1);
        ASSERT_EQ(Registry().setValue("CLSID\\" + guidToString(kOther) + "\\InprocServer32", "",
                      (dir() / "missing.so").string()),
            S_OK);
    }
    void TearDown() override
    {
        // Undone in reverse order, so the variable does not outlast the directory it points into;
        // it would otherwise also stay set for later tests in the same process.
        unsetenv(Registry::kEnvironmentVariable);
        TempDirTest::TearDown();
    }

    static constexpr CLSID kOther { 0x6A41C0D2, 0x93E5, 0x4F17,
        { 0xB8, 0x2C, 0x5E, 0x90, 0x13, 0x7A, 0xD4, 0x61 } };
};

TEST_F(StoredObjectTest, OnlyAllowedClassesAreCreated)
{
    auto saved = makeObject<MemoryStream>();
    ASSERT_EQ(
        OleSaveToStream(makeFont(arial(90000, FW_BOLD)).as<IPersistStream>().get(), saved.get()),
        S_OK);
    const std::vector<std::uint8_t> fontData(saved->bytes().begin() + 16, saved->bytes().end());
    // Puts a chosen class id in front of the same font data and rewinds, since a load reads from
    // the current position. Each stream therefore serves one load.
    auto record = [&](const CLSID& clsid) {
        auto stream = makeObject<MemoryStream>();
        StreamWriter(stream.get()).writeGuid(clsid);
        stream->Write(fontData.data(), static_cast<ULONG>(fontData.size()), nullptr);
        stream->Seek(0, STREAM_SEEK_SET, nullptr);
        return stream;
    };
    // The cases keep pointers to these lists, so the lists must live as long as the cases do.
    const std::vector<CLSID> fontOnly { CLSID_StdFont }, otherOnly { kOther }, none;
    struct Case {
        const char* name;
        ComPtr<MemoryStream> stream;
        const std::vector<CLSID>* allowed; // null: a stored font record
        HRESULT hr;
    };
    // A null class id gives S_FALSE whatever is allowed, even with an empty list, because nothing
    // has to be created. The cut record holds 9 of the 16 bytes of a class id, so it fails as a
    // read error before any class is known.
    const Case cases[] = {
        { "font record, font class", record(CLSID_StdFont), nullptr, S_OK },
        { "font record, null font", record(GUID_NULL), nullptr, S_FALSE },
        { "font record, another class", record(kOther), nullptr, CLASS_E_CLASSNOTAVAILABLE },
        { "font class allowed", record(CLSID_StdFont), &fontOnly, S_OK },
        { "another class not allowed", record(kOther), &fontOnly, CLASS_E_CLASSNOTAVAILABLE },
        { "font class not allowed", record(CLSID_StdFont), &otherOnly, CLASS_E_CLASSNOTAVAILABLE },
        { "nothing allowed", record(CLSID_StdFont), &none, CLASS_E_CLASSNOTAVAILABLE },
        { "nothing allowed, null object", record(GUID_NULL), &none, S_FALSE },
        // An allowed class is created as registered: here its module is missing.
        { "another class allowed", record(kOther), &otherOnly, CO_E_DLLNOTFOUND },
        { "cut class id", makeObject<MemoryStream>(std::vector<std::uint8_t>(9, 0x11)), &fontOnly,
            STG_E_READFAULT },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IFont> font;
        const HRESULT hr = c.allowed
            ? OleLoadFromStream(c.stream.get(), *c.allowed, IFont::iid, font.putVoid())
            : loadFontFromStream(c.stream.get(), IFont::iid, font.putVoid());
        EXPECT_EQ(hr, c.hr);
        // An object comes with S_OK and with nothing else: S_FALSE is a success code too, but
        // leaves the pointer null.
        EXPECT_EQ(static_cast<bool>(font), hr == S_OK);
        if (font) {
            SHORT weight = 0;
            font->get_Weight(&weight);
            // Shows that the stored data was loaded into the new font, not just that an object of
            // the right class was made.
            EXPECT_EQ(weight, FW_BOLD);
        }
    }
}

TEST(FontTest, ConvertsToQFont)
{
    FONTDESC desc = arial(112500, FW_BOLD);
    desc.italic = true;
    desc.underline = true;
    const QFont q = toQFont(makeFont(desc).get());
    EXPECT_EQ(q.family(), QString("Arial"));
    // 112500 / 10000 = 11.25: the fraction of a point survives the conversion.
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 11.25);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());
    // A weight of 0 is not carried over as a number but becomes Normal.
    EXPECT_EQ(toQFont(makeFont(arial(90000, 0)).get()).weight(), QFont::Normal);
}

} // namespace
} // namespace platform::com
