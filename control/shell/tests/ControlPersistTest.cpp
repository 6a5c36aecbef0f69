/*
 * Tests how the control saves itself to a stream or storage, loads back and tracks whether it is
 * dirty. The usual path moves one sited control's properties away from their defaults, saves it to
 * bytes in memory, loads them into a second control and compares both as text snapshots. Other
 * tests build streams by hand, cut them short or limit the room for them, to pin down the byte
 * layout, the versions and the error codes. The order in which controls are made matters, as a new
 * one resets settings shared by the whole process.
 */
#include "control/shell/PersistedStream.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/shell/tests/ControlFixture.h"
#include "control/shell/tests/PersistedStreamCases.h"
#include "control/shell/tests/SitedFixture.h"
#include "platform/com/FaultStream.h"
#include "platform/com/IFontDisp.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStorage.h"
#include "platform/com/IPersistStream.h"
#include "platform/com/ISpecifyPropertyPages.h"
#include "platform/com/LateBound.h"
#include "platform/com/MemoryStorage.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/StockPropertyPages.h"
#include "platform/com/TaskMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace marvik::testing {
namespace {

using namespace platform::com;

ComPtr<IPersistStreamInit> persist(const ControlUnderTest& t)
{
    return t.dispatch.as<IPersistStreamInit>();
}

// With the default clearDirty of TRUE a successful save also marks the control clean; tests that
// need it to stay dirty pass FALSE. A failed save is reported without ending the helper, as
// ASSERT_EQ cannot be used in a function that returns a value.
Bytes save(const ControlUnderTest& t, BOOL clearDirty = TRUE)
{
    auto stream = makeObject<MemoryStream>();
    EXPECT_EQ(persist(t)->Save(stream.get(), clearDirty), S_OK);
    return stream->bytes();
}

HRESULT load(const ControlUnderTest& t, const Bytes& bytes)
{
    auto stream = makeObject<MemoryStream>(bytes);
    return persist(t)->Load(stream.get());
}

std::vector<std::string> exclusions(const ControlUnderTest& t)
{
    return t.control->proxyExclusions().Items();
}

// Adds to the list already there and does not empty it. A failed ASSERT_EQ leaves this helper but
// not the calling test, which goes on with a shorter list.
void addExclusions(const ControlUnderTest& t, std::initializer_list<const char*> items)
{
    for (const char* item : items) {
        LONG count = 0;
        ASSERT_EQ(t.control->proxyExclusions().Add(Bstr::fromCp1252(item).get(), &count), S_OK);
    }
}

// Everything the stream carries, one line per property, as the control's gets give it.
std::string snapshot(const SitedHost& host)
{
    // Fonts go in as face and size alone; weight and italic are left to description() below. The
    // exclusions and the extent are no property rows, so they are read from the control itself.
    std::string text;
    for (const PropertyRow& row : PropertyRows()) {
        if (row.persisted == Persisted::No)
            continue;
        const std::string value
            = row.isFont() ? faceAndSize(host.font(row.name).get()) : host.t.get(row.dispid);
        text += std::string(row.name) + " " + value + "\n";
    }
    for (const std::string& item : exclusions(host.t))
        text += "exclusion " + item + "\n";
    text += "extent " + std::to_string(host.t.control->extentX()) + " "
        + std::to_string(host.t.control->extentY()) + "\n";
    return text;
}

// A value unlike the default for every row the stream carries: numbers one step inside their
// range, colours with other bits, texts naming their property, fonts of another face and size.
void setEveryPropertyAway(SitedHost& host)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    // Counts up from 20, so no two fonts share a size and a load that mixed two of them up would
    // change the snapshot.
    int fontPoints = 20;
    for (const PropertyRow& row : PropertyRows()) {
        if (row.persisted == Persisted::No)
            continue;
        SCOPED_TRACE(row.name);
        Variant value;
        if (row.isFont()) {
            value = Variant::dispatch(makeFont(u"Courier New", fontPoints++).as<IFontDisp>().get());
        } else if (row.textField) {
            value = Variant::textCp1252(folder + "/" + row.name);
        } else if (row.getType == VT_UI4) {
            // XOR with a constant that is not zero cannot give the default back: 0x00C0C0C0
            // becomes 0x00D2F496. The top byte stays as it was.
            value = ui4(static_cast<ULONG>(row.defaultNumber) ^ 0x00123456);
        } else {
            // One step up, or one step down where the default is already the highest value: 5
            // becomes 6, but 2 with a highest of 2 becomes 1. A step up from there could be
            // clamped back to the default.
            const std::int32_t number
                = row.defaultNumber < row.highest ? row.defaultNumber + 1 : row.defaultNumber - 1;
            value = row.getType == VT_I2 ? Variant::i2(static_cast<SHORT>(number))
                                         : Variant::i4(number);
        }
        ASSERT_EQ(putProperty(host.t.dispatch.get(), row.dispid, std::move(value)), S_OK);
    }
    addExclusions(host.t, { "one.test", "two.test", ".three.test" });
    SIZEL extent { 1234, 5678 };
    ASSERT_EQ(host.t.dispatch.as<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent), S_OK);
}

// A container's own font object: the stock font's properties behind it, but of no class the
// control knows and without a stream of its own.
class ContainerFont : public ComObject<IFont, IDispatch> {
public:
    explicit ContainerFont(ComPtr<IFont> inner)
        : inner_(std::move(inner))
    {
    }

    HRESULT get_Name(BSTR* v) noexcept override { return inner_->get_Name(v); }
    HRESULT put_Name(BSTR v) noexcept override { return inner_->put_Name(v); }
    HRESULT get_Size(CY* v) noexcept override { return inner_->get_Size(v); }
    HRESULT put_Size(CY v) noexcept override { return inner_->put_Size(v); }
    HRESULT get_Bold(BOOL* v) noexcept override { return inner_->get_Bold(v); }
    HRESULT put_Bold(BOOL v) noexcept override { return inner_->put_Bold(v); }
    HRESULT get_Italic(BOOL* v) noexcept override { return inner_->get_Italic(v); }
    HRESULT put_Italic(BOOL v) noexcept override { return inner_->put_Italic(v); }
    HRESULT get_Underline(BOOL* v) noexcept override { return inner_->get_Underline(v); }
    HRESULT put_Underline(BOOL v) noexcept override { return inner_->put_Underline(v); }
    HRESULT get_Strikethrough(BOOL* v) noexcept override { return inner_->get_Strikethrough(v); }
    HRESULT put_Strikethrough(BOOL v) noexcept override { return inner_->put_Strikethrough(v); }
    HRESULT get_Weight(SHORT* v) noexcept override { return inner_->get_Weight(v); }
    HRESULT put_Weight(SHORT v) noexcept override { return inner_->put_Weight(v); }
    HRESULT get_Charset(SHORT* v) noexcept override { return inner_->get_Charset(v); }
    HRESULT put_Charset(SHORT v) noexcept override { return inner_->put_Charset(v); }
    HRESULT Clone(IFont** font) noexcept override { return inner_->Clone(font); }
    HRESULT IsEqual(IFont* other) noexcept override { return inner_->IsEqual(other); }

    // IDispatch is here so that the font can travel in a dispatch Variant. It offers no type
    // information, and GetIDsOfNames and Invoke refuse, so face, size and style can be had through
    // IFont alone.
    HRESULT GetTypeInfoCount(UINT* count) noexcept override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, OLECHAR**, UINT, LCID, DISPID*) noexcept override
    {
        return E_NOTIMPL;
    }
    HRESULT Invoke(
        DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) noexcept override
    {
        return E_NOTIMPL;
    }

private:
    ComPtr<IFont> inner_;
};

// The font's whole description, as "Face 9pt weight 700 italic".
std::string description(IFont* font)
{
    // Both start at zero and the results of the gets are not looked at, so a null font reads as
    // weight 0 and not italic.
    SHORT weight = 0;
    BOOL italic = 0;
    if (font) {
        font->get_Weight(&weight);
        font->get_Italic(&italic);
    }
    return faceAndSize(font) + " weight " + std::to_string(weight) + (italic ? " italic" : "");
}

TEST(ControlPersist, AContainersFontIsSavedAsAStockFontOfTheSameDescription)
{
    SitedHost first;
    ComPtr<IFont> inner = makeFont(u"Verdana", 17);
    ASSERT_EQ(inner->put_Bold(TRUE), S_OK);
    ASSERT_EQ(inner->put_Italic(TRUE), S_OK);
    auto foreign = makeObject<ContainerFont>(inner);
    constexpr DISPID FontNormal = 42;
    // PROPERTYPUTREF hands over the object itself. The assertion below makes sure the control
    // holds this very font and not a copy, or the save would meet no foreign font.
    ASSERT_EQ(invokeDispatch(first.t.dispatch.get(), FontNormal, DISPATCH_PROPERTYPUTREF,
                  { Variant::dispatch(foreign.get()) }),
        S_OK);
    ASSERT_EQ(first.font("FontNormal").get(), static_cast<IFont*>(foreign.get()));

    const Bytes saved = save(first.t);
    ULONGLONG sizeMax = 0;
    ASSERT_EQ(persist(first.t)->GetSizeMax(&sizeMax), S_OK);
    EXPECT_GE(sizeMax, saved.size());

    SitedHost second;
    ASSERT_EQ(load(second.t, saved), S_OK);
    EXPECT_EQ(description(second.font("FontNormal").get()), "Verdana 17pt weight 700 italic");
    // ContainerFont has no IPersistStream, so finding one shows that the loaded font is of another
    // class.
    EXPECT_NE(second.font("FontNormal").as<IPersistStream>().get(), nullptr);
}

TEST(ControlPersist, ASavedControlLoadsIntoAnotherWithEveryProperty)
{
    // Each control made resets the process-wide settings: the defaults are taken first.
    const std::string defaults = snapshot(SitedHost());
    SitedHost first;
    setEveryPropertyAway(first);
    const std::string changed = snapshot(first);
    // Every line differs from the default: each property really travels.
    std::istringstream a(defaults), b(changed);
    // Pairs the lines by position and stops with the shorter text. Property lines match up row by
    // row; after them the default's extent line meets the first exclusion line of the changed
    // text.
    for (std::string x, y; std::getline(a, x) && std::getline(b, y);)
        EXPECT_NE(x, y);

    ASSERT_EQ(persist(first.t)->IsDirty(), S_OK);
    const Bytes saved = save(first.t);
    EXPECT_EQ(persist(first.t)->IsDirty(), S_FALSE);

    // The second control is alive beside the first, which goes on working.
    SitedHost second;
    ASSERT_EQ(load(second.t, saved), S_OK);
    EXPECT_EQ(snapshot(second), changed);
    EXPECT_EQ(persist(second.t)->IsDirty(), S_FALSE);
    EXPECT_EQ(first.t.put("MarginVertical", Variant::i4(40)), S_OK);
    EXPECT_EQ(first.t.get("MarginVertical"), "I4 40");
    EXPECT_EQ(save(second.t), saved);

    // GetSizeMax is enough room for the whole stream.
    ULONGLONG sizeMax = 0;
    ASSERT_EQ(persist(second.t)->GetSizeMax(&sizeMax), S_OK);
    EXPECT_GE(sizeMax, saved.size());
    auto inner = makeObject<MemoryStream>();
    // FaultStream takes sizeMax bytes and then reports a full medium, so this save succeeds only
    // if GetSizeMax promised enough.
    auto limited = makeObject<FaultStream>(inner.get(), 0, sizeMax);
    EXPECT_EQ(persist(second.t)->Save(limited.get(), TRUE), S_OK);
    EXPECT_EQ(inner->bytes(), saved);
}

TEST(ControlPersist, AStorageKeepsTheStreamAsContents)
{
    SitedHost first;
    setEveryPropertyAway(first);
    auto storage = makeObject<MemoryStorage>();
    const ComPtr<IPersistStorage> saver = first.t.dispatch.as<IPersistStorage>();
    ASSERT_EQ(saver->Save(storage.get(), TRUE), S_OK);
    ASSERT_NE(storage->stream(u"Contents"), nullptr);
    EXPECT_EQ(storage->stream(u"Contents")->bytes(), save(first.t));

    SitedHost second;
    ASSERT_EQ(second.t.dispatch.as<IPersistStorage>()->Load(storage.get()), S_OK);
    EXPECT_EQ(snapshot(second), snapshot(first));
    auto empty = makeObject<MemoryStorage>();
    EXPECT_EQ(second.t.dispatch.as<IPersistStorage>()->Load(empty.get()), STG_E_FILENOTFOUND);
}

TEST(ControlPersist, ADefaultControlsStreamBeginsWithItsHeader)
{
    ControlUnderTest t;
    const Bytes saved = save(t);
    // Three dwords come before the property map. The first record in the map is a two-byte type
    // followed by its value, so these fields make 6 x 4 + 2 + 4 = 30 bytes.
    const Bytes header = StreamBytes()
                             .u32(0x00030001) // own version
                             .u32(1) // reserved
                             .u32(0) // no exclusions
                             .u32(0x300) // property-map version
                             .u32(5080)
                             .u32(5080)
                             .u16(VT_UI4)
                             .u32(0x00C0C0C0) // BackColor
                             .bytes;
    ASSERT_GE(saved.size(), header.size());
    EXPECT_EQ(
        Bytes(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
}

TEST(ControlPersist, TheTrailingDwordComesWithItsVersion)
{
    struct Case {
        std::uint32_t version;
        bool trailing;
        HRESULT result;
        const char* hyperlink;
    };
    // From version 0x00010003 on the dword has to be there, and its absence is a read error. At
    // 0x00010002 its absence is normal and the property keeps its value.
    const Case cases[] = {
        { 0x00010002, false, S_OK, "I4 5" },
        { 0x00010003, true, S_OK, "I4 1" },
        { 0x00030001, true, S_OK, "I4 1" },
        { 0x00010003, false, STG_E_READFAULT, "I4 5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SitedHost host;
        // 5 is neither the default 0 nor the 1 in the stream, so a property left alone can be told
        // from one that was reset or loaded.
        ASSERT_EQ(host.t.put("HyperlinkOnMouseDown", Variant::i4(5)), S_OK);
        StreamBytes stream;
        stream.raw(StreamPrefix(RecordTypes().size(), c.version));
        if (c.trailing)
            stream.u32(1);
        EXPECT_EQ(load(host.t, stream.bytes), c.result);
        EXPECT_EQ(host.t.get("HyperlinkOnMouseDown"), c.hyperlink);
        // The prefix carries 7 and the default is 5. In the last case the load fails at the
        // missing dword, after the margin's place in the stream, and 5 still stands: no value may
        // be applied before the reading has succeeded.
        EXPECT_EQ(host.t.get("MarginHorizontal"), SUCCEEDED(c.result) ? "I4 7" : "I4 5");
    }
}

TEST(ControlPersist, ExclusionsAreReplacedAndEmptyTextsSkipped)
{
    struct Case {
        const char* name;
        std::vector<std::u16string> texts; // a text "0" stands for a count of 0
        std::vector<std::string> after;
    };
    // The list holds old.test and older.test before each load, so the results show that it is
    // replaced and not added to. The last case gives the length 2 because a string made from the
    // bare pointer would stop at the NUL.
    const std::vector<Case> cases = {
        { "none empties the list", {}, {} },
        { "a count of 0 is skipped", { u"0", u"x.test" }, { "x.test" } },
        { "an empty text is skipped", { u"", u"y.test" }, { "y.test" } },
        { "a text ends at its NUL", { std::u16string(u"\0z", 2), u"w.test" }, { "w.test" } },
    };
    const Bytes valid = ValidStream();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SitedHost host;
        addExclusions(host.t, { "old.test", "older.test" });
        StreamBytes stream;
        stream.u32(0x00030001).u32(1).u32(static_cast<std::uint32_t>(c.texts.size()));
        for (const std::u16string& text : c.texts) {
            if (text == u"0")
                stream.u32(0);
            else
                stream.text(text);
        }
        // Leaves out the first 3 x 4 = 12 bytes of the valid stream, which the three dwords above
        // replace. This needs a valid stream without exclusions, as their texts would otherwise be
        // read as the property map.
        stream.raw(Bytes(valid.begin() + 12, valid.end()));
        EXPECT_EQ(load(host.t, stream.bytes), S_OK);
        EXPECT_EQ(exclusions(host.t), c.after);
    }
}

TEST(ControlPersist, AFailedLoadChangesNothing)
{
    SitedHost host;
    setEveryPropertyAway(host);
    const Bytes saved = save(host.t);
    const std::string before = snapshot(host);
    for (const ReaderCase& c : HostileStreams()) {
        if (SUCCEEDED(c.expected))
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load(host.t, c.bytes), c.expected);
        EXPECT_EQ(snapshot(host), before);
    }
    // Cuts the saved stream at every length from 0 to one byte short of the whole. Any failure
    // code will do here, and the snapshot is compared once after the loop.
    for (std::size_t size = 0; size < saved.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(FAILED(load(host.t, Bytes(saved.begin(), saved.begin() + size))));
    }
    EXPECT_EQ(snapshot(host), before);
}

TEST(ControlPersist, StreamsOutsideTheUsualFormLoadAsTheyRead)
{
    for (const ReaderCase& c : HostileStreams()) {
        if (FAILED(c.expected))
            continue;
        SCOPED_TRACE(c.name);
        SitedHost host;
        EXPECT_EQ(load(host.t, c.bytes), S_OK);
        EXPECT_EQ(persist(host.t)->IsDirty(), S_FALSE);
    }
}

TEST(ControlPersist, AFullMediumFailsTheSaveAndKeepsTheControlDirty)
{
    SitedHost host;
    setEveryPropertyAway(host);
    // clearDirty is FALSE so that the control is still dirty when the loop starts.
    const std::size_t size = save(host.t, FALSE).size();
    for (std::size_t k = 0; k < size; ++k) {
        SCOPED_TRACE(k);
        auto inner = makeObject<MemoryStream>();
        auto full = makeObject<FaultStream>(inner.get(), 0, k);
        // TRUE asks for the dirty flag to be cleared, but a save that fails must leave it set, or
        // the container would believe that nothing is left to save.
        EXPECT_EQ(persist(host.t)->Save(full.get(), TRUE), STG_E_MEDIUMFULL);
        EXPECT_EQ(inner->bytes().size(), k);
        EXPECT_EQ(persist(host.t)->IsDirty(), S_OK);
    }
}

TEST(ControlPersist, AFontChangeMakesTheControlDirtyUntilASaveClearsIt)
{
    SitedHost host;
    ASSERT_EQ(persist(host.t)->InitNew(), S_OK);
    EXPECT_EQ(persist(host.t)->IsDirty(), S_FALSE);
    CY size {};
    // CY counts in ten-thousandths, so 15 points are 150000.
    size.int64 = 15 * 10000;
    // The size is set on the font object and not by a property put, so the control has to learn of
    // the change from the font.
    ASSERT_EQ(host.font("FontNormal")->put_Size(size), S_OK);
    EXPECT_EQ(persist(host.t)->IsDirty(), S_OK);
    save(host.t, FALSE);
    EXPECT_EQ(persist(host.t)->IsDirty(), S_OK);
    save(host.t, TRUE);
    EXPECT_EQ(persist(host.t)->IsDirty(), S_FALSE);
}

TEST(ControlPersist, ThePageListIsTheTablesPagesInOrder)
{
    ControlUnderTest t;
    CAUUID pages;
    // GetPages allocates the array and the caller owns it: the ids are copied out first, then the
    // array is freed before they are compared.
    ASSERT_EQ(t.dispatch.as<ISpecifyPropertyPages>()->GetPages(&pages), S_OK);
    const std::vector<CLSID> listed(pages.pElems, pages.pElems + pages.cElems);
    CoTaskMemFree(pages.pElems);
    const std::vector<CLSID> expected = { CLSID_CQuillonGeneralPropPage, CLSID_CQuillonDirPropPage,
        CLSID_CQuillonBevelPropPage, CLSID_CQuillonPagesPropPage, CLSID_CQuillonMiscPropPage,
        CLSID_CQuillonProxyPropPage, CLSID_CQuillonPrintPropPage, CLSID_CQuillonEventsPropPage,
        CLSID_StockColorPage, CLSID_StockFontPage };
    EXPECT_EQ(listed, expected);
}

// The reader's own tests and fuzzer know the record types without the property table.
TEST(ControlPersist, TheReadersRecordTypesAreTheTables)
{
    // Rows persisted outside the table, or not at all, are left out, and the order of the rows is
    // the order of the records. A row added to the table or moved within it needs the same change
    // in RecordTypes().
    std::vector<VARTYPE> table;
    for (const PropertyRow& row : PropertyRows()) {
        if (row.persisted == Persisted::InTable)
            table.push_back(row.getType);
    }
    EXPECT_EQ(table, std::vector<VARTYPE>(RecordTypes().begin(), RecordTypes().end()));
}

} // namespace
} // namespace marvik::testing
