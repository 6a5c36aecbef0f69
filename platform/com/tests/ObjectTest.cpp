/*
 * Exercises the object model inside one process, without a registry or a module: interface
 * identity, reference counting, the in-place window of a control, and the ambient properties a
 * site offers to it. Objects come from makeObject and are held by ComPtr, which releases them at
 * the end of a scope. The window and site tests go through states in order, checking the answer
 * before something is set as well as after.
 */
#include "platform/com/AmbientClientSite.h"
#include "platform/com/ComObject.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/StdFont.h"
#include "platform/com/tests/testclass/CTestObject.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace comtest {
namespace {

// Makes one query and checks both the status and the output pointer, which starts as a non-null
// marker so that a failure must clear it. A reference gained is given back at once, so the
// returned pointer is good only while the caller holds the object by other means.
void* query(IUnknown* object, const IID& iid, HRESULT expected)
{
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->QueryInterface(iid, &out), expected) << guidToString(iid);
    if (SUCCEEDED(expected))
        static_cast<IUnknown*>(out)->Release();
    else
        EXPECT_EQ(out, nullptr);
    return out;
}

TEST(ObjectTest, QueryInterfaceAnswersEveryDeclaredInterfaceAndNothingElse)
{
    auto object = makeObject<CTestObject>();
    IUnknown* identity = object->identity();
    const IID declared[] = { IUnknown::iid, IDispatch::iid, ITestObject::iid,
        IConnectionPointContainer::iid, IProvideClassInfo::iid, IProvideClassInfo2::iid,
        ISupportErrorInfo::iid, IQtInPlaceObject::iid };
    for (const IID& iid : declared) {
        void* p = query(identity, iid, S_OK);
        // Every interface leads back to the same identity.
        EXPECT_EQ(query(static_cast<IUnknown*>(p), IUnknown::iid, S_OK), identity);
    }
    // The events IID is among those refused: the object calls that interface on its listeners and
    // does not implement it. It is only reported as the default source, as checked at the end.
    for (const IID& iid : { IClassFactory::iid, IOleObject::iid, IPersistStreamInit::iid,
             IPersist::iid, DIID_ITestObjectEvents, GUID_NULL })
        query(identity, iid, E_NOINTERFACE);
    EXPECT_EQ(identity->QueryInterface(IUnknown::iid, nullptr), E_POINTER);

    GUID source;
    ASSERT_EQ(object->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, DIID_ITestObjectEvents);
}

// Reports its own destruction through a flag that must outlive it. The IDispatch members are
// stubs, as only the counting matters here.
class Counted : public ComObject<IDispatch> {
public:
    explicit Counted(bool& gone)
        : gone_(gone)
    {
    }
    ~Counted() override { gone_ = true; }
    HRESULT GetTypeInfoCount(UINT*) noexcept override { return E_NOTIMPL; }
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
    bool& gone_;
};

TEST(ObjectTest, TheLastReleaseDeletesAndComPtrKeepsCount)
{
    bool gone = false;
    {
        ComPtr<Counted> a = makeObject<Counted>(gone);
        ComPtr<IDispatch> b = a.as<IDispatch>();
        ComPtr<IUnknown> c = b;
        // a, b and c hold one reference each, so AddRef gives 4 and the matching Release gives 3.
        EXPECT_EQ(a->AddRef(), 4u);
        EXPECT_EQ(a->Release(), 3u);
        // Moving takes over the reference of c and leaves c empty, so the count stays at 3.
        ComPtr<IUnknown> moved = std::move(c);
        EXPECT_FALSE(c);
        // detach gives up the reference without releasing it, and attach takes it over without
        // adding one. An extra AddRef here would keep the object alive past the block, and gone
        // would stay false.
        IDispatch* raw = b.detach();
        auto again = ComPtr<IDispatch>::attach(raw);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}

TEST(ObjectTest, InPlaceWindowLivesInsideTheContainerWidget)
{
    QWidget parent;
    parent.resize(300, 200);
    auto object = makeObject<CTestObject>();
    ComPtr<IQtInPlaceObject> inPlace = object.as<IQtInPlaceObject>();
    QWidget* window = nullptr;
    // Having no window yet is a normal state for the getter, hence S_FALSE, but moving a window
    // that does not exist is an error.
    EXPECT_EQ(inPlace->GetInPlaceWidget(&window), S_FALSE);
    EXPECT_EQ(inPlace->MoveInPlaceWindow({ 0, 0, 1, 1 }), E_UNEXPECTED);

    ASSERT_EQ(inPlace->CreateInPlaceWindow(&parent, { 10, 20, 110, 70 }), S_OK);
    // A second creation is refused, and the geometry checked below shows that the first window
    // keeps its place.
    EXPECT_EQ(inPlace->CreateInPlaceWindow(&parent, { 0, 0, 1, 1 }), E_UNEXPECTED);
    ASSERT_EQ(inPlace->GetInPlaceWidget(&window), S_OK);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->parentWidget(), &parent);
    EXPECT_EQ(
        platform::base::fromQRect(window->geometry()), (platform::base::Rect { 10, 20, 110, 70 }));

    ASSERT_EQ(inPlace->MoveInPlaceWindow({ 0, 0, 50, 40 }), S_OK);
    EXPECT_EQ(window->size(), QSize(50, 40));
    EXPECT_EQ(inPlace->DestroyInPlaceWindow(), S_OK);
    // Checked without running the event loop, so the widget must be gone when the call returns.
    EXPECT_TRUE(parent.findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(inPlace->DestroyInPlaceWindow(), S_FALSE);
}

// What a control reads from its site: the ambient font and user mode, and nothing it was not given.
TEST(ObjectTest, ClientSiteAnswersAmbientProperties)
{
    auto site = makeObject<AmbientClientSite>();
    ComPtr<IDispatch> ambient = site.as<IDispatch>();
    ASSERT_TRUE(site.as<IOleClientSite>());
    // Reads a property as a control would, by a bare Invoke with no arguments and without
    // exception or argument error details.
    auto get = [&](DISPID id, Variant& out) {
        DISPPARAMS none;
        return ambient->Invoke(
            id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr);
    };
    Variant v;
    // A font that was never set is reported as a missing member, while user mode has a default of
    // true.
    EXPECT_EQ(get(DISPID_AMBIENT_FONT, v), DISP_E_MEMBERNOTFOUND);
    ASSERT_EQ(get(DISPID_AMBIENT_USERMODE, v), S_OK);
    EXPECT_EQ(v.boolVal, VARIANT_TRUE);

    FONTDESC desc;
    desc.name = u"Arial";
    ComPtr<IDispatch> font;
    ASSERT_EQ(OleCreateFontIndirect(desc, IFontDisp::iid, font.putVoid()), S_OK);
    site->setFont(font.get());
    site->setUserMode(false);
    ASSERT_EQ(get(DISPID_AMBIENT_FONT, v), S_OK);
    ASSERT_EQ(v.vt, VT_DISPATCH);
    // The font comes back as a plain IDispatch, and asking it for IFont shows that it is a real
    // font object.
    EXPECT_TRUE(ComPtr<IDispatch>(v.pdispVal).as<IFont>());
    ASSERT_EQ(get(DISPID_AMBIENT_USERMODE, v), S_OK);
    EXPECT_EQ(v.boolVal, VARIANT_FALSE);
    // The colour follows the same rule as the font: it is unknown until set, rather than answered
    // with a made-up default.
    EXPECT_EQ(get(DISPID_AMBIENT_BACKCOLOR, v), DISP_E_MEMBERNOTFOUND);
    site->setBackColor(0x00FAFFFF);
    ASSERT_EQ(get(DISPID_AMBIENT_BACKCOLOR, v), S_OK);
    EXPECT_EQ(v.lVal, 0x00FAFFFF);
    site.as<IOleClientSite>()->SaveObject();
    EXPECT_EQ(site->saveRequests(), 1);
}

} // namespace
} // namespace comtest
