/*
 * Builds the container side of a COM control test and turns what the control reports into plain
 * text and ids. SitedHost sites the control first, then connects the event sink and the
 * property-notify sink, so events raised during siting are not recorded. Each event handler turns
 * its arguments into strings at once and appends them to the host's call list. The font helpers
 * make fonts, read them from the control by property name and describe them for comparison.
 */
#include "control/shell/tests/SitedFixture.h"

#include "control/shell/QuillonEvents.h"
#include "control/shell/QuillonIds.h"
#include "platform/com/EventArgs.h"
#include "platform/com/IOleObject.h"
#include "platform/com/LateBound.h"
#include "platform/com/StdFont.h"

#include <gtest/gtest.h>

namespace marvik::testing {

using namespace platform::com;

namespace {

std::string describeArg(const EventArgs& args, unsigned index)
{
    const VARIANT* arg = args.at(index);
    const bool byRef = arg->vt & VT_BYREF;
    const std::string ref = byRef ? "& " : " ";
    // Masking off VT_BYREF lets a by-reference argument share the case of its base type; a VT_I2
    // of 65 passed by reference gives "I2& 65".
    switch (arg->vt & ~VT_BYREF) {
    case VT_BSTR:
        return "BSTR" + ref + "'" + args.textCp1252(index) + "'";
    case VT_I2:
        return "I2" + ref + std::to_string(args.i2(index));
    case VT_I4:
        return "I4" + ref + std::to_string(args.i4(index));
    case VT_BOOL:
        return "BOOL" + ref + (args.boolean(index) ? "1" : "0");
    default:
        return "vt " + std::to_string(arg->vt);
    }
}

} // namespace

HRESULT NotifyRecorder::OnChanged(DISPID id) noexcept
{
    changed.push_back(id);
    return S_OK;
}

HRESULT NotifyRecorder::OnRequestEdit(DISPID id) noexcept
{
    // Recorded before the answer, so a refused edit is listed too. S_FALSE is the veto, and as a
    // success code it passes a FAILED check.
    requested.push_back(id);
    return refuse ? S_FALSE : S_OK;
}

ComPtr<SinkDispatch> recordingSink(std::vector<EventCall>& calls)
{
    ComPtr<SinkDispatch> sink = makeObject<SinkDispatch>(IID_IQuillonProEvents);
    for (const DispatchMember& event : QuillonEventsTable().members()) {
        const DISPID id = event.dispid;
        // The list is captured by reference and must outlive the sink; SitedHost declares it
        // before the control and the sink, so it is destroyed after both.
        sink->on(id, [&calls, id](EventArgs& args) {
            EventCall call { id, {} };
            for (unsigned i = 0; i < args.count(); ++i)
                call.args.push_back(describeArg(args, i));
            calls.push_back(call);
        });
    }
    return sink;
}

SitedHost::SitedHost(IFont* ambientFont)
    : site(makeObject<AmbientClientSite>())
    , sink(recordingSink(calls))
    , notify(makeObject<NotifyRecorder>())
{
    // The font goes in before SetClientSite, so a control that reads ambient properties while
    // being sited already finds it.
    if (ambientFont)
        site->setFont(ComPtr<IUnknown>(ambientFont).as<IDispatch>().get());
    const ComPtr<IOleObject> ole = t.dispatch.as<IOleObject>();
    EXPECT_EQ(ole->SetClientSite(site.get()), S_OK);
    connect(sink.get());
    DWORD cookie = 0;
    EXPECT_EQ(adviseSink(t.dispatch.get(), IPropertyNotifySink::iid,
                  static_cast<IPropertyNotifySink*>(notify.get()), &cookie),
        S_OK);
}

void SitedHost::connect(SinkDispatch* other)
{
    DWORD cookie = 0;
    EXPECT_EQ(adviseSink(t.dispatch.get(), IID_IQuillonProEvents, other, &cookie), S_OK);
}

ComPtr<IFont> SitedHost::font(std::string_view name) const
{
    DISPID dispid = 0;
    Variant value;
    // Widens char by char, which is right for ASCII names only.
    const std::u16string wide(name.begin(), name.end());
    if (FAILED(dispidOfName(t.dispatch.get(), wide, &dispid))
        || FAILED(getProperty(t.dispatch.get(), dispid, value)) || value.vt != VT_DISPATCH
        || !value.pdispVal)
        return {};
    return ComPtr<IUnknown>(value.pdispVal).as<IFont>();
}

ComPtr<IFont> makeFont(const char16_t* face, int points)
{
    FONTDESC desc;
    desc.name = face;
    // CY counts ten-thousandths, so 9 points is stored as 90000.
    desc.size.int64 = points * 10000LL;
    ComPtr<IFont> font;
    EXPECT_EQ(OleCreateFontIndirect(desc, IFont::iid, font.putVoid()), S_OK);
    return font;
}

std::string faceAndSize(IFont* font)
{
    if (!font)
        return "none";
    Bstr name;
    CY size {};
    font->get_Name(name.out());
    font->get_Size(&size);
    // Integer division drops any fraction: 82500, or 8.25 points, reads "8pt".
    return name.toCp1252() + " " + std::to_string(size.int64 / 10000) + "pt";
}

} // namespace marvik::testing
