/*
 * Checks that memberEntry turns a C++ member signature into a late-bound dispatch entry: parameter
 * types and flags, conversion of incoming arguments, and delivery of results. CTyped implements
 * ITyped and lists its members in one static table, which the first test inspects directly and the
 * other two reach through IDispatch calls. A call passes from invokeMethod, getProperty or
 * putProperty through the table to the typed member, and its retval comes back in the result
 * variant. CTyped records whether its out-only slots arrived empty, so that tests can see the
 * state before Describe writes to them.
 */
#include "platform/com/DispatchObject.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform::com {
namespace {

// An interface with a parameter of every kind a typed entry derives: values of each input type,
// out-only pointers, an in-out pointer and a retval.
class ITyped : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0x5D2E8A40, 0x1B7C, 0x4E63,
        { 0x9A, 0x04, 0x2F, 0x6B, 0x81, 0x3C, 0x7E, 0x15 } };

    // Tells in `seen` what arrived, puts the text "extra" into `extra`, the sum into `sum`.
    virtual HRESULT Describe(LONG number, SHORT small, VARIANT_BOOL flag, BSTR text,
        IDispatch* object, VARIANT any, BSTR* seen, VARIANT* extra, LONG* sum) noexcept = 0;
    virtual HRESULT get_Small(SHORT* value) noexcept = 0;
    virtual HRESULT put_Small(SHORT value) noexcept = 0;
    // counter += 1; no retval, the last pointer is read as well.
    virtual HRESULT Bump(LONG* counter) noexcept = 0;
    // Small = 0.
    virtual HRESULT Clear() noexcept = 0;

protected:
    // Protected and not virtual, so nobody can delete an object through an ITyped pointer; its
    // lifetime goes by Release.
    ~ITyped() = default;
};

class CTyped : public DispatchObject<ITyped> {
public:
    // The table is built on the first call and shared by all CTyped objects, so it can be
    // inspected without creating one. Names are given in parameter order, while types and flags
    // come from the member pointer. Id 2 appears twice, and only the kind tells its get entry from
    // its put entry.
    static const DispatchTable& table()
    {
        static const DispatchTable t("ITyped", ITyped::iid,
            {
                memberEntry<&ITyped::Describe>("Describe", 1, DISPATCH_METHOD,
                    { "number", "small", "flag", "text", "object", "any", "seen", "extra", "sum" }),
                memberEntry<&ITyped::get_Small>("Small", 2, DISPATCH_PROPERTYGET, { "value" }),
                memberEntry<&ITyped::put_Small>("Small", 2, DISPATCH_PROPERTYPUT, { "value" }),
                memberEntry<&ITyped::Bump>("Bump", 3, DISPATCH_METHOD, { inOut("counter") }),
                memberEntry<&ITyped::Clear>("Clear", 4, DISPATCH_METHOD),
            });
        return t;
    }

    HRESULT Describe(LONG number, SHORT small, VARIANT_BOOL flag, BSTR text, IDispatch* object,
        VARIANT any, BSTR* seen, VARIANT* extra, LONG* sum) noexcept override
    {
        // This must be read before the writes below, which overwrite both slots. A string or
        // variant still sitting there would be lost, since Describe frees nothing.
        outStartedEmpty = *seen == nullptr && extra->vt == VT_EMPTY;
        const std::string description = "number=" + std::to_string(number)
            + " small=" + std::to_string(small) + " flag=" + std::to_string(flag)
            + " text=" + cp1252FromBstr(text) + " object=" + (object ? "yes" : "no")
            + " any=" + std::to_string(any.vt);
        // Written over the slots as a member writes out arguments: nothing freed first.
        *seen = bstrFromCp1252(description);
        // The type tag and the string are set together, because whoever clears this variant later
        // frees bstrVal according to vt.
        extra->vt = VT_BSTR;
        extra->bstrVal = bstrFromCp1252("extra");
        *sum = number + small;
        return S_OK;
    }
    HRESULT get_Small(SHORT* value) noexcept override
    {
        *value = small_;
        return S_OK;
    }
    HRESULT put_Small(SHORT value) noexcept override
    {
        small_ = value;
        return S_OK;
    }
    HRESULT Bump(LONG* counter) noexcept override
    {
        // Reads the old value before storing the new one, which is why the table marks counter
        // with inOut. By default a last pointer is taken as the retval, as with sum in Describe.
        ++*counter;
        return S_OK;
    }
    HRESULT Clear() noexcept override
    {
        small_ = 0;
        return S_OK;
    }

    // Set by each Describe call. It stays false if the call is refused before reaching the member,
    // so a test that reuses the object resets it first.
    bool outStartedEmpty = false;

protected:
    const DispatchTable& dispatchTable() const noexcept override { return table(); }

private:
    SHORT small_ = 0;
};

// Flattens a parameter to "name:type:flags" so that whole lists can be compared and a mismatch
// prints readably. A LONG input called number becomes "number:3:1", as VT_I4 is 3 and
// PARAMFLAG_FIN is 1.
std::string describe(const DispatchParam& p)
{
    return p.name + ":" + std::to_string(p.type) + ":" + std::to_string(p.flags);
}

TEST(MemberEntryTest, DeclaredTypesComeFromTheSignature)
{
    // A pointer parameter is declared as its pointee type with VT_BYREF added: for LONG* that is 3
    // | 16384 = 16387. The retval sum therefore reads "sum:16387:10", with the flags 2 for out and
    // 8 for retval.
    const auto byRef = [](VARTYPE vt) { return std::to_string(vt | VT_BYREF); };
    const std::string in = std::to_string(PARAMFLAG_FIN);
    const std::string out = std::to_string(PARAMFLAG_FOUT);
    const std::string inOutFlags = std::to_string(PARAMFLAG_FIN | PARAMFLAG_FOUT);
    const std::string retval = std::to_string(PARAMFLAG_FOUT | PARAMFLAG_FRETVAL);
    struct Case {
        DISPID id;
        WORD kind;
        std::vector<std::string> params;
    };
    const Case cases[] = {
        { 1, DISPATCH_METHOD,
            { "number:3:" + in, "small:2:" + in, "flag:11:" + in, "text:8:" + in, "object:9:" + in,
                "any:12:" + in, "seen:" + byRef(VT_BSTR) + ":" + out,
                "extra:" + byRef(VT_VARIANT) + ":" + out, "sum:" + byRef(VT_I4) + ":" + retval } },
        { 2, DISPATCH_PROPERTYGET, { "value:" + byRef(VT_I2) + ":" + retval } },
        { 2, DISPATCH_PROPERTYPUT, { "value:2:" + in } },
        { 3, DISPATCH_METHOD, { "counter:" + byRef(VT_I4) + ":" + inOutFlags } },
        { 4, DISPATCH_METHOD, {} },
    };
    for (const Case& c : cases) {
        // The kind is needed as well as the id, since id 2 alone would match both the getter and
        // the putter of Small.
        const DispatchMember* member = CTyped::table().find(c.id, c.kind);
        ASSERT_TRUE(member) << c.id;
        std::vector<std::string> params;
        for (const DispatchParam& p : member->params)
            params.push_back(describe(p));
        // Comparing whole vectors also checks the number and order of parameters, including the
        // empty list of Clear.
        EXPECT_EQ(params, c.params) << c.id;
    }
    // Only a pointer can be read and written.
    EXPECT_THROW(
        memberEntry<&ITyped::put_Small>("Small", 2, DISPATCH_PROPERTYPUT, { inOut("value") }),
        std::invalid_argument);
}

TEST(MemberEntryTest, ArgumentsArriveAsTheMemberTakesThem)
{
    auto object = makeObject<CTyped>();
    ComPtr<IDispatch> dispatch = object.as<IDispatch>();
    struct Case {
        const char* name;
        std::vector<Variant> args;
        HRESULT hr;
        std::string seen;
        LONG sum;
    };
    // Eight arguments are passed for nine parameters, because sum is the retval and comes back in
    // result. The third case converts text: 100000 and -32768 add up to 67232, and "True" becomes
    // -1. In the fourth, 40000 exceeds the SHORT maximum of 32767, so the call fails with
    // DISP_E_OVERFLOW instead of wrapping round.
    Case cases[] = {
        { "every number from a long",
            { Variant::i4(-1), Variant::i4(-1), Variant::i4(-1), Variant::text(u"a"),
                Variant::dispatch(dispatch.get()), Variant::i4(7), Variant(), Variant() },
            S_OK, "number=-1 small=-1 flag=-1 text=a object=yes any=3", -2 },
        { "every number from a short",
            { Variant::i2(-1), Variant::i2(-2), Variant::boolean(false), Variant::i2(5),
                Variant::dispatch(nullptr), Variant::text(u"v"), Variant(), Variant() },
            S_OK, "number=-1 small=-2 flag=0 text=5 object=no any=8", -3 },
        { "numbers from text",
            { Variant::text(u"100000"), Variant::text(u"-32768"), Variant::text(u"True"), Variant(),
                Variant::dispatch(nullptr), Variant(), Variant(), Variant() },
            S_OK, "number=100000 small=-32768 flag=-1 text= object=no any=0", 67232 },
        { "a short that does not fit",
            { Variant::i4(0), Variant::i4(40000), Variant::i4(0), Variant(),
                Variant::dispatch(nullptr), Variant(), Variant(), Variant() },
            DISP_E_OVERFLOW, "", 0 },
        // Out-only arguments are not read: an object where a string comes out is no mismatch.
        { "out-only arguments of any type",
            { Variant::i4(1), Variant::i4(2), Variant::i4(0), Variant(), Variant::dispatch(nullptr),
                Variant(), Variant::dispatch(dispatch.get()), Variant::r8(1.5) },
            S_OK, "number=1 small=2 flag=0 text= object=no any=0", 3 },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one object, so a true left by the previous case would hide a failure in
        // this one.
        object->outStartedEmpty = false;
        Variant result;
        const HRESULT hr = invokeMethod(dispatch.get(), 1, std::move(c.args), &result);
        EXPECT_EQ(hr, c.hr);
        // A refused call never filled result, so there is nothing further to compare.
        if (FAILED(hr))
            continue;
        EXPECT_TRUE(object->outStartedEmpty);
        EXPECT_EQ(result.vt, VT_I4);
        EXPECT_EQ(result.lVal, c.sum);
    }

    // A 16-bit property keeps its sign both ways.
    ASSERT_EQ(putProperty(dispatch.get(), 2, Variant::i4(-1)), S_OK);
    Variant small;
    ASSERT_EQ(getProperty(dispatch.get(), 2, small), S_OK);
    EXPECT_EQ(small.vt, VT_I2);
    EXPECT_EQ(small.iVal, -1);
    // Clear takes no arguments and has no retval, so this covers an entry with an empty parameter
    // list. Small was -1 before, so the 0 read back comes from Clear.
    ASSERT_EQ(invokeMethod(dispatch.get(), 4, {}), S_OK);
    ASSERT_EQ(getProperty(dispatch.get(), 2, small), S_OK);
    EXPECT_EQ(small.iVal, 0);
}

// The caller's strings in out-only arguments are replaced and freed, never copied into the member's
// slots (where the member's write would lose the copy); an in-out argument is still read.
TEST(MemberEntryTest, OutOnlyArgumentsStartEmpty)
{
    auto object = makeObject<CTyped>();
    ComPtr<IDispatch> dispatch = object.as<IDispatch>();
    // The test owns this string until the call. The call frees it and stores a new one in the same
    // variable, which the test then frees at the end.
    BSTR seen = SysAllocString(u"the caller's old text");
    Variant extra = Variant::text(u"the caller's old variant");
    // The last two arguments refer to the caller's own variables, so Describe's results must be
    // written back through them. The ninth, sum, again goes to result: 3 + 4 = 7.
    std::vector<Variant> args { Variant::i4(3), Variant::i4(4), Variant::boolean(true),
        Variant::text(u"t"), Variant::dispatch(nullptr), Variant::r8(2),
        Variant::ref(VT_BSTR, &seen), Variant::ref(VT_VARIANT, &extra) };
    Variant result;
    ASSERT_EQ(invokeMethod(dispatch.get(), 1, std::move(args), &result), S_OK);
    EXPECT_TRUE(object->outStartedEmpty);
    // The text shows each input after conversion: boolean true arrives as -1, the null dispatch as
    // no object, and the double keeps its type number 5 because the parameter is a VARIANT.
    EXPECT_EQ(bstrView(seen), u"number=3 small=4 flag=-1 text=t object=no any=5");
    EXPECT_EQ(extra.vt, VT_BSTR);
    EXPECT_EQ(bstrView(extra.bstrVal), u"extra");
    EXPECT_EQ(result.lVal, 7);
    SysFreeString(seen);

    // Starting from 41 shows that the slot was filled from the caller: had it started empty like
    // an out-only one, the result would be 1 and not 42.
    LONG counter = 41;
    ASSERT_EQ(invokeMethod(dispatch.get(), 3, { Variant::ref(VT_I4, &counter) }), S_OK);
    EXPECT_EQ(counter, 42);
}

} // namespace
} // namespace platform::com
