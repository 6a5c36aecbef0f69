/*
 * Drives a test object, a hand-written flag object and a font through the calls an automation
 * client makes: name lookup, Invoke, type tables, late-bound helpers, connection points and event
 * sinks. Direct calls mostly go through invoke(), which gathers the HRESULT, the result and the
 * index of a failing argument into one Call, so a test can check all three. The fixture makes a
 * new object for each test, so a value put or a sink advised in one does not reach the next. The
 * tests use dispids 1 (value), 2 (Adjust) and 3 (Ping) as bare numbers, which the first test ties
 * to the names.
 */
#include "platform/com/ComObject.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/LateBound.h"
#include "platform/com/SinkDispatch.h"
#include "platform/com/StdFont.h"
#include "platform/com/TypeLibrary.h"
#include "platform/com/tests/testclass/CTestObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace comtest {
namespace {

// A late-bound call as a container makes it: arguments in declaration order, reversed into
// DISPPARAMS, a put carrying the named DISPID_PROPERTYPUT.
struct Call {
    HRESULT hr = S_OK;
    Variant result;
    // Starts at an index that no argument can have, so that "no argument blamed" can be told from
    // index 0, which the overflow case below expects.
    UINT argError = 0xFFFFFFFF;
};

// The arguments are moved on, but a Variant::ref among them still points at the caller's variable,
// which must therefore outlive the call.
Call invoke(IDispatch* object, DISPID id, WORD flags, std::vector<Variant> args)
{
    Call call;
    call.hr = invokeDispatch(object, id, flags, std::move(args), &call.result, &call.argError);
    return call;
}

DISPID idOf(IDispatch* object, const char16_t* name)
{
    // GetIDsOfNames takes non-const strings, so the literal is cast; it must not be written to.
    OLECHAR* names[] = { const_cast<OLECHAR*>(name) };
    // Preset to a value that is no member's id here, so a lookup that succeeds without writing the
    // id is noticed by the tests that compare it.
    DISPID id = 12345;
    // ASSERT_EQ needs a function returning void, so a failed lookup is only recorded here and the
    // caller goes on with whatever id holds.
    EXPECT_EQ(object->GetIDsOfNames(GUID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << "name";
    return id;
}

class DispatchTest : public ::testing::Test {
protected:
    // Must stay declared before dispatch, whose initializer queries it: members are initialized in
    // the order of declaration.
    ComPtr<CTestObject> object = makeObject<CTestObject>();
    ComPtr<IDispatch> dispatch = object.as<IDispatch>();
};

TEST_F(DispatchTest, NamesResolveWithoutRegardToCase)
{
    EXPECT_EQ(idOf(dispatch.get(), u"value"), 1);
    EXPECT_EQ(idOf(dispatch.get(), u"ADJUST"), 2);
    EXPECT_EQ(idOf(dispatch.get(), u"Ping"), 3);

    // The first name is the member and the others are its parameters. One unknown name fails the
    // whole call, yet the names that did resolve keep their ids.
    OLECHAR* names[] = { const_cast<OLECHAR*>(u"Adjust"), const_cast<OLECHAR*>(u"TEXT"),
        const_cast<OLECHAR*>(u"nothing") };
    DISPID ids[3] = {};
    EXPECT_EQ(dispatch->GetIDsOfNames(GUID_NULL, names, 3, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], 2);
    // TEXT is Adjust's third parameter, counted from 0, hence 2; that this equals Adjust's own
    // dispid is a coincidence.
    EXPECT_EQ(ids[1], 2) << "parameters are numbered by position";
    EXPECT_EQ(ids[2], DISPID_UNKNOWN);

    OLECHAR* unknown[] = { const_cast<OLECHAR*>(u"Navigate") };
    // Preset to 0, so the DISPID_UNKNOWN expected below must have been written by the failing
    // call.
    DISPID id = 0;
    EXPECT_EQ(dispatch->GetIDsOfNames(GUID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
}

TEST_F(DispatchTest, PropertyPutAndGetWithCoercion)
{
    const DISPID value = idOf(dispatch.get(), u"VALUE");
    EXPECT_EQ(
        invoke(dispatch.get(), value, DISPATCH_PROPERTYPUT, { Variant::text(u"41") }).hr, S_OK);
    // Both flags together are what a client sends when its syntax cannot tell a call from a
    // property read; the getter must still be found.
    Call got = invoke(dispatch.get(), value, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {});
    ASSERT_EQ(got.hr, S_OK);
    EXPECT_EQ(got.result.vt, VT_I4);
    EXPECT_EQ(got.result.lVal, 41);

    // The member's own failure comes back unchanged and changes nothing.
    EXPECT_EQ(
        invoke(dispatch.get(), value, DISPATCH_PROPERTYPUT, { Variant::i2(-3) }).hr, E_INVALIDARG);
    EXPECT_EQ(invoke(dispatch.get(), value, DISPATCH_PROPERTYGET, {}).result.lVal, 41);
}

TEST_F(DispatchTest, ByReferenceArgumentsAreWrittenBack)
{
    SHORT counter = 10; // a narrower type than declared: converted both ways
    // The test owns the string before and after the call. The call replaces it through the
    // reference, so the pointer to free is the one that text holds afterwards.
    BSTR text = SysAllocString(u"go");
    Call call = invoke(dispatch.get(), 2, DISPATCH_METHOD,
        { Variant::text(u"5"), Variant::ref(VT_I2, &counter), Variant::ref(VT_BSTR, &text) });
    // The text "5" is converted to a number and added: 10 + 5 = 15, which arrives both in the
    // caller's SHORT and as the result, while "go" gains a "+".
    ASSERT_EQ(call.hr, S_OK);
    EXPECT_EQ(counter, 15);
    EXPECT_EQ(bstrView(text), u"go+");
    EXPECT_EQ(call.result.vt, VT_I4);
    EXPECT_EQ(call.result.lVal, 15);
    SysFreeString(text);

    // Passed by value, the argument is used and nothing is written anywhere.
    call
        = invoke(dispatch.get(), 2, DISPATCH_METHOD, { Variant::i4(1), Variant::i4(1), Variant() });
    // The empty Variant given for the text parameter is accepted as well, and 1 + 1 = 2 comes back
    // as the result alone.
    ASSERT_EQ(call.hr, S_OK);
    EXPECT_EQ(call.result.lVal, 2);
}

TEST_F(DispatchTest, ErrorCodesOfBadCalls)
{
    struct Case {
        const char* name;
        DISPID id;
        WORD flags;
        std::vector<Variant> args;
        HRESULT hr;
        UINT argError;
    };
    // Passed by reference in the "bad type" case; the check after the loop shows that a call
    // refused for its first argument has not moved the counter.
    LONG counter = 0;
    // An argument error is an index into the reversed DISPPARAMS: of three arguments, the first
    // declared one ("five") sits at 2, while the single value of a put sits at 0. A wrong count or
    // an unknown member blames no argument. The overflow case works because 1e12 is far above
    // 2147483647, the largest 32-bit integer.
    Case cases[] = {
        { "too few", 2, DISPATCH_METHOD, { Variant::i4(1) }, DISP_E_BADPARAMCOUNT, 0xFFFFFFFF },
        { "too many", 1, DISPATCH_PROPERTYGET, { Variant::i4(1) }, DISP_E_BADPARAMCOUNT,
            0xFFFFFFFF },
        { "bad type", 2, DISPATCH_METHOD,
            { Variant::text(u"five"), Variant::ref(VT_I4, &counter), Variant::text(u"") },
            DISP_E_TYPEMISMATCH, 2 },
        { "overflow", 1, DISPATCH_PROPERTYPUT, { Variant::r8(1e12) }, DISP_E_OVERFLOW, 0 },
        { "unknown dispid", 77, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 0xFFFFFFFF },
        { "put of a method", 3, DISPATCH_PROPERTYPUT, { Variant::i4(1) }, DISP_E_MEMBERNOTFOUND,
            0xFFFFFFFF },
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The move empties the case's arguments, which is why the loop takes its cases by
        // non-const reference and runs each once.
        Call call = invoke(dispatch.get(), c.id, c.flags, std::move(c.args));
        EXPECT_EQ(call.hr, c.hr);
        EXPECT_EQ(call.argError, c.argError);
    }
    EXPECT_EQ(counter, 0);

    // A put must name its value DISPID_PROPERTYPUT; a method takes no named arguments.
    Variant arg = Variant::i4(1);
    // Built by hand, because invoke() supplies the name of a put's value itself; here one argument
    // is passed with no named ones.
    DISPPARAMS params { &arg, nullptr, 1, 0 };
    EXPECT_EQ(
        dispatch->Invoke(1, GUID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr),
        DISP_E_PARAMNOTOPTIONAL);
    // Names the argument as parameter 0; the method refuses it for being named at all.
    DISPID named = 0;
    DISPPARAMS namedParams { &arg, &named, 1, 1 };
    EXPECT_EQ(
        dispatch->Invoke(3, GUID_NULL, 0, DISPATCH_METHOD, &namedParams, nullptr, nullptr, nullptr),
        DISP_E_NONAMEDARGS);
}

TEST_F(DispatchTest, TheTableServesAsTypeInformation)
{
    const DispatchTable& t = CTestObject::table();
    EXPECT_EQ(t.iid(), ITestObject::iid);
    const DispatchMember* adjust = t.find(2, DISPATCH_METHOD);
    ASSERT_TRUE(adjust);
    // The three are what a caller passes. The return value is not among them and is described by
    // retval().
    EXPECT_EQ(adjust->argumentCount(), 3u);
    ASSERT_TRUE(adjust->retval());
    EXPECT_EQ(adjust->retval()->baseType(), VT_I4);
    EXPECT_EQ(adjust->help, "Moves a counter on.");
    // The getter and the setter share dispid 1, so the flag picks the row; the setter's only
    // parameter is the new value.
    EXPECT_EQ(t.find(1, DISPATCH_PROPERTYPUT)->params.size(), 1u);
}

// A type library names its interfaces, enumerations (each value with its help) and aliases.
TEST(TypeLibraryTest, EnumerationValuesAndAliasesCarryTheirHelp)
{
    // The library refers to the object's own table by pointer, and the last check of this test
    // expects that same address back.
    const TypeLibrary library { "TestLib", GUID_NULL, 1, 0, "Test library",
        { &CTestObject::table() },
        { { "Stati",
            { { "Loaded", 0, "Loaded." }, { "Failed", 5, "Failed." },
                { "NotCached", -1, "Not in the cache." } },
            "Load states." } },
        { { "Handle", VT_I4, "A numeric identifier." }, { "Colour", VT_UI4, "A colour." } }, {} };
    struct Case {
        const char* enumName;
        const char* valueName;
        bool found;
        LONG value;
        const char* help;
    };
    // Value names are matched with regard to case, unlike member names in GetIDsOfNames, and an
    // alias is not found as a value of an enumeration.
    const Case values[] = {
        { "Stati", "Loaded", true, 0, "Loaded." },
        { "Stati", "NotCached", true, -1, "Not in the cache." },
        { "Stati", "notcached", false, 0, "" },
        { "Stati", "Handle", false, 0, "" },
    };
    for (const Case& c : values) {
        // The result of findEnum() is dereferenced at once, so a case added above must name an
        // enumeration that the library has.
        const TypeLibEnumValue* v = library.findEnum(c.enumName)->findValue(c.valueName);
        ASSERT_EQ(v != nullptr, c.found) << c.valueName;
        if (v) {
            EXPECT_EQ(v->value, c.value) << c.valueName;
            EXPECT_EQ(v->help, c.help) << c.valueName;
        }
    }
    ASSERT_TRUE(library.findAlias("Colour"));
    EXPECT_EQ(library.findAlias("Colour")->type, VT_UI4);
    EXPECT_EQ(library.findAlias("Handle")->help, "A numeric identifier.");
    // Aliases and enumerations are looked up separately: a name of one kind is not found as the
    // other.
    EXPECT_FALSE(library.findAlias("Stati"));
    EXPECT_FALSE(library.findEnum("Handle"));
    EXPECT_EQ(library.findInterface(ITestObject::iid), &CTestObject::table());
}

// The helpers a container calls through: by name, by dispid, gets and puts, and event sinks.
TEST_F(DispatchTest, LateBoundHelpersOfContainers)
{
    ASSERT_EQ(putProperty(dispatch.get(), 1, Variant::i4(5)), S_OK);
    Variant value;
    ASSERT_EQ(getProperty(dispatch.get(), 1, value), S_OK);
    EXPECT_EQ(value.lVal, 5);
    // The refusal comes from the property itself, and the helper passes its code on unchanged.
    EXPECT_EQ(putProperty(dispatch.get(), 1, Variant::i4(-5)), E_INVALIDARG);

    LONG counter = 1;
    // A null BSTR counts as an empty string, so after the call the text is just "+". The call
    // allocates that string and the test frees it.
    BSTR text = nullptr;
    Variant result;
    ASSERT_EQ(invokeMethodByName(dispatch.get(), u"adjust",
                  { Variant::i4(2), Variant::ref(VT_I4, &counter), Variant::ref(VT_BSTR, &text) },
                  &result),
        S_OK);
    // The counter started at 1 and 2 was added; the name was given as "adjust", so the lookup by
    // name ignores case here too.
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(bstrView(text), u"+");
    SysFreeString(text);
    EXPECT_EQ(invokeMethodByName(dispatch.get(), u"Navigate", {}), DISP_E_UNKNOWNNAME);

    auto sink = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
    int heard = 0;
    // The handler captures heard by reference, so the sink must not be called once this test's
    // locals are gone.
    sink->on(DISPID_PINGED, [&](EventArgs&) { ++heard; });
    DWORD cookie = 0;
    ASSERT_EQ(
        adviseSink(object->identity(), DIID_ITestObjectEvents, sink->identity(), &cookie), S_OK);
    invokeMethod(dispatch.get(), 3, { Variant::text(u"x") });
    ASSERT_EQ(unadviseSink(object->identity(), DIID_ITestObjectEvents, cookie), S_OK);
    // Fired after the disconnection, so the count stays at the 1 that the call before it made.
    invokeMethod(dispatch.get(), 3, { Variant::text(u"x") });
    EXPECT_EQ(heard, 1);
    // The object has no connection point for IDispatch itself, so the sink that connected above is
    // refused under this IID.
    EXPECT_EQ(adviseSink(object->identity(), IDispatch::iid, sink->identity(), &cookie),
        CONNECT_E_NOCONNECTION);
}

// A hand-written thunk that passes C++ BOOLs (1 for true) through still answers the automation
// True (-1), also by reference.
class IFlag : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0x3C1B7E23, 0x52A4, 0x4B8F,
        { 0x8E, 0x11, 0x6A, 0x0D, 0x42, 0x9C, 0x5B, 0x71 } };
    virtual HRESULT Toggle(BOOL* flag, BOOL* result) noexcept = 0;

protected:
    // Protected, so that deleting through an interface pointer does not compile; the object's life
    // is governed by its reference count.
    ~IFlag() = default;
};

class CFlag : public DispatchObject<IFlag> {
public:
    // Works in C++ truth values: turning 0 over gives 1, and TRUE is 1 as well, where automation's
    // True is -1.
    HRESULT Toggle(BOOL* flag, BOOL* result) noexcept override
    {
        *flag = !*flag;
        *result = TRUE;
        return S_OK;
    }

protected:
    // The table's row calls this with an untyped pointer. It must be the IFlag pointer itself,
    // since a cast from void* neither checks the type nor adjusts the address.
    static HRESULT toggle(void* object, DispatchArgs& args)
    {
        BOOL flag = args[0].boolVal, result = FALSE;
        const HRESULT hr = static_cast<IFlag*>(object)->Toggle(&flag, &result);
        // The cast narrows the value but keeps it 1. The caller still receives -1, as the test
        // below checks, so the dispatch layer puts it right after the thunk returns.
        args[0].boolVal = static_cast<VARIANT_BOOL>(flag);
        args.result().boolVal = static_cast<VARIANT_BOOL>(result);
        return hr;
    }

    const DispatchTable& dispatchTable() const noexcept override
    {
        // Built on the first call, which the language makes thread-safe, and shared by every
        // CFlag, so the returned reference outlives each object. The flag parameter goes both in
        // and out; result is marked as the return value, so a caller passes one argument, not two.
        static const DispatchTable t("IFlag", IFlag::iid,
            { { "Toggle", 1, DISPATCH_METHOD,
                { { "flag", VT_BOOL | VT_BYREF, PARAMFLAG_FIN | PARAMFLAG_FOUT },
                    { "result", VT_BOOL | VT_BYREF, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL } },
                toggle } });
        return t;
    }
};

TEST(DispatchBooleanTest, CppBooleansBecomeAutomationBooleans)
{
    auto flag = makeObject<CFlag>();
    VARIANT_BOOL value = VARIANT_FALSE;
    Call call
        = invoke(flag.as<IDispatch>().get(), 1, DISPATCH_METHOD, { Variant::ref(VT_BOOL, &value) });
    ASSERT_EQ(call.hr, S_OK);
    // The flag went in as 0 and the thunk stored 1. A client that compares with VARIANT_TRUE would
    // take a plain 1 for something other than True.
    EXPECT_EQ(value, VARIANT_TRUE);
    EXPECT_EQ(call.result.vt, VT_BOOL);
    EXPECT_EQ(call.result.boolVal, VARIANT_TRUE);
}

// Two sinks hear every event in the order they connected; the first unadvises the second while the
// event is being fired, so the second no longer hears it, and a sink's by-reference writes reach
// the firing object.
TEST_F(DispatchTest, EventsReachLiveSinksInConnectionOrder)
{
    ComPtr<IConnectionPointContainer> container = object.as<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID_ITestObjectEvents, point.put()), S_OK);

    std::vector<std::string> heard;
    auto first = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
    auto second = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
    auto third = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
    DWORD cookies[3] = {};
    ASSERT_EQ(point->Advise(first->identity(), &cookies[0]), S_OK);
    ASSERT_EQ(point->Advise(second->identity(), &cookies[1]), S_OK);
    ASSERT_EQ(point->Advise(third->identity(), &cookies[2]), S_OK);
    EXPECT_LT(cookies[0], cookies[1]);
    EXPECT_LT(cookies[1], cookies[2]);

    // The first sink's handler reads this by reference, so setting it between the two calls
    // changes what the handler does in the second.
    bool dropSecond = false;
    // Argument 0 is the text and argument 1 a SHORT passed by reference. Each sink reads there
    // what the sinks before it left: the first finds 0 and writes 7, the second finds 7 and writes
    // 8, the third finds 8.
    first->on(DISPID_PINGED, [&](EventArgs& e) {
        heard.push_back("first:" + e.textCp1252(0) + ":" + std::to_string(e.i2(1)));
        EXPECT_EQ(e.setI2(1, 7), S_OK);
        if (dropSecond) {
            EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
        }
    });
    second->on(DISPID_PINGED, [&](EventArgs& e) {
        heard.push_back("second:" + std::to_string(e.i2(1)));
        e.setI2(1, static_cast<SHORT>(e.i2(1) + 1));
    });
    third->on(DISPID_PINGED, [&](EventArgs& e) {
        heard.push_back("third:" + std::to_string(e.i2(1)));
        EXPECT_EQ(e.setText(0, u"changed"), S_OK);
        // An index beyond the event's arguments is refused with an error code and has no effect on
        // the SHORT.
        EXPECT_EQ(e.setI2(5, 1), E_INVALIDARG);
    });

    Call call = invoke(dispatch.get(), 3, DISPATCH_METHOD, { Variant::text(u"hi") });
    ASSERT_EQ(call.hr, S_OK);
    // Ping returns what the sinks left in the SHORT: 7 from the first, then 7 + 1 = 8 from the
    // second; the third leaves it alone.
    EXPECT_EQ(call.result.iVal, 8);
    EXPECT_EQ(heard, (std::vector<std::string> { "first:hi:0", "second:7", "third:8" }));

    heard.clear();
    dropSecond = true;
    call = invoke(dispatch.get(), 3, DISPATCH_METHOD, { Variant::text(u"again") });
    // With the second sink disconnected in mid-event, nothing adds 1, so the first sink's 7
    // reaches both the third sink and the result.
    EXPECT_EQ(call.result.iVal, 7);
    EXPECT_EQ(heard, (std::vector<std::string> { "first:again:0", "third:7" }));
    // The disconnected sink is no longer counted: 3 - 1 = 2.
    EXPECT_EQ(object->events().liveSinkCount(), 2u);
}

// Runs a callback on each change, so that a test can act from inside the notification; the dispid
// of the changed property is not passed on.
class NotifySink : public ComObject<IPropertyNotifySink> {
public:
    explicit NotifySink(std::function<void()> changed)
        : changed_(std::move(changed))
    {
    }
    HRESULT OnChanged(DISPID) noexcept override
    {
        changed_();
        return S_OK;
    }
    // S_OK consents to the change; by the interface's contract S_FALSE would veto it.
    HRESULT OnRequestEdit(DISPID) noexcept override { return S_OK; }

private:
    std::function<void()> changed_;
};

// A sink drops the last reference to the object that fires (a container releasing its control in
// an event handler, a font's last holder replacing it on a change): the walk over the sinks goes
// on, and the sinks after it still hear the event.
TEST(ConnectionPointTest, AWalkOutlivesTheReleaseOfItsOwner)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>& heard)> run;
    };
    const Case cases[] = {
        { "event of an object",
            [](std::vector<std::string>& heard) {
                ComPtr<CTestObject> holder = makeObject<CTestObject>();
                auto first = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
                auto second = makeObject<SinkDispatch>(DIID_ITestObjectEvents);
                first->on(DISPID_PINGED, [&](EventArgs&) {
                    heard.push_back("first");
                    holder.reset();
                });
                second->on(DISPID_PINGED, [&](EventArgs&) { heard.push_back("second"); });
                // One variable takes both cookies, as neither sink is unadvised in this case.
                DWORD cookie = 0;
                adviseSink(holder->identity(), DIID_ITestObjectEvents, first->identity(), &cookie);
                adviseSink(holder->identity(), DIID_ITestObjectEvents, second->identity(), &cookie);
                // A raw pointer, because a second ComPtr would keep the object alive through the
                // reset and the case would prove nothing. It must not be used after the call, when
                // the object may be gone.
                IDispatch* raw = holder.get();
                EXPECT_EQ(invokeMethod(raw, 3, { Variant::text(u"x") }), S_OK);
            } },
        { "change of a font",
            [](std::vector<std::string>& heard) {
                ComPtr<IFont> holder;
                FONTDESC desc;
                // A failure here leaves only the lambda; the list then stays empty and the
                // comparison in the loop fails too.
                ASSERT_EQ(OleCreateFontIndirect(desc, IFont::iid, holder.putVoid()), S_OK);
                auto first = makeObject<NotifySink>([&] {
                    heard.push_back("first");
                    holder.reset();
                });
                auto second = makeObject<NotifySink>([&] { heard.push_back("second"); });
                DWORD cookie = 0;
                adviseSink(holder.get(), IPropertyNotifySink::iid, first->identity(), &cookie);
                adviseSink(holder.get(), IPropertyNotifySink::iid, second->identity(), &cookie);
                IFont* raw = holder.get();
                // The new size must differ from the one a default FONTDESC gives, since putting an
                // unchanged size sends no notice. As above, the raw pointer holds no reference.
                EXPECT_EQ(raw->put_Size(CY { 120000 }), S_OK);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> heard;
        c.run(heard);
        EXPECT_EQ(heard, (std::vector<std::string> { "first", "second" }));
    }
}

TEST_F(DispatchTest, AdviseAndUnadviseErrors)
{
    ComPtr<IConnectionPointContainer> container = object.as<IConnectionPointContainer>();
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(
        container->FindConnectionPoint(ITestObject::iid, point.put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(DIID_ITestObjectEvents, point.put()), S_OK);

    IID iid;
    ASSERT_EQ(point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, DIID_ITestObjectEvents);
    ComPtr<IConnectionPointContainer> back;
    ASSERT_EQ(point->GetConnectionPointContainer(back.put()), S_OK);
    // The point leads back to the very interface pointer that the container was queried for, not
    // just to the same object.
    EXPECT_EQ(back.get(), container.get());

    // A sink that is neither the event interface nor IDispatch cannot connect.
    auto notASink = makeObject<ConnectionPoint>(nullptr, DIID_ITestObjectEvents, true);
    // Preset to 99, so the 0 expected after the refusal must have been written by Advise.
    DWORD cookie = 99;
    EXPECT_EQ(point->Advise(notASink->identity(), &cookie), CONNECT_E_CANNOTCONNECT);
    EXPECT_EQ(cookie, 0u);

    // A plain IDispatch of another interface is accepted on an event point.
    auto plain = makeObject<SinkDispatch>(ITestObject::iid);
    ASSERT_EQ(point->Advise(plain->identity(), &cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    // A cookie is good for one Unadvise: used again, it is answered like one that was never given
    // out.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
}

} // namespace
} // namespace comtest
