/*
 * Lets tests handle property pages and stored properties as plain text. Properties are found by
 * name in the property table and converted to or from variants, and page controls are found by
 * numeric id and read as strings. The fixture makes a page with its recording site, then three
 * controls whose puts go into one shared log. A test then gives objects to the page and activates
 * it.
 */
#include "control/shell/tests/window/PropertyPageFixture.h"

#include "control/shell/QuillonClassTable.h"
#include "control/shell/QuillonPropertyTable.h"
#include "platform/com/Bstr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/Variant.h"
#include "platform/com/server/ClassTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollArea>

#include <stdexcept>

namespace marvik {

using namespace platform::com;

namespace {

// The match is exact. An unknown name throws, so a misspelt property fails the test at once.
const PropertyRow& rowNamed(const std::string& name)
{
    for (const PropertyRow& row : PropertyRows()) {
        if (name == row.name)
            return row;
    }
    throw std::invalid_argument("no stored property " + name);
}

std::string variantText(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR:
        return utf8FromBstr(value.bstrVal);
    case VT_UI4:
        return std::to_string(value.ulVal);
    case VT_I2:
        return std::to_string(value.iVal);
    case VT_I4:
        return std::to_string(value.lVal);
    // An unexpected type becomes readable text, so a comparison fails with the type number in its
    // message.
    default:
        return "(variant type " + std::to_string(value.vt) + ")";
    }
}

} // namespace

HRESULT RecordingPageSite::OnStatusChange(DWORD flags) noexcept
{
    statuses.push_back(flags);
    return S_OK;
}

HRESULT RecordingPageSite::GetLocaleID(LCID* lcid) noexcept
{
    *lcid = 0x0409;
    return S_OK;
}

std::string propertyText(CQuillonPro& control, const std::string& name)
{
    Variant value;
    if (FAILED(control.GetProperty(rowNamed(name), value)))
        return "(no value)";
    return variantText(value);
}

void putPropertyText(CQuillonPro& control, const std::string& name, const std::string& value)
{
    const PropertyRow& row = rowNamed(name);
    Variant given;
    // The table's put type decides how the text is parsed. For the numeric types, text that
    // doesn't start with a number makes the standard conversion throw.
    switch (row.putType) {
    case VT_BSTR:
        given.vt = VT_BSTR;
        given.bstrVal = bstrFromUtf8(value);
        break;
    // Parsed as unsigned because a value such as 4294967295 doesn't fit a signed 32-bit number.
    case VT_VARIANT: // a colour's 32 bits
        given.vt = VT_UI4;
        given.ulVal = static_cast<ULONG>(std::stoul(value));
        break;
    case VT_I2:
        given.vt = VT_I2;
        // The cast doesn't check the range; keep values between -32768 and 32767.
        given.iVal = static_cast<SHORT>(std::stoi(value));
        break;
    default:
        given.vt = VT_I4;
        given.lVal = static_cast<LONG>(std::stol(value));
        break;
    }
    control.PutProperty(row, given);
}

void PutRecorder::listenTo(CQuillonPro& control)
{
    // The listener holds a pointer to this recorder, so the recorder must stay in place for as
    // long as the control may put.
    control.SetPutListener([this](const PropertyRow& row, const VARIANT& value) {
        m_puts.push_back(std::string(row.name) + "=" + variantText(value));
    });
}

QWidget* pageControl(QWidget* page, int id)
{
    // Relies on the pages naming each widget with its id in decimal. If none matches, the loop is
    // skipped and null is returned.
    QWidget* control = page->findChild<QWidget*>(QString::number(id));
    // A page whose controls need more room than it has scrolls: bring the control into view, as
    // a user would before clicking it.
    for (QWidget* up = control; up; up = up->parentWidget()) {
        if (auto* scroller = qobject_cast<QScrollArea*>(up)) {
            // Layouts settle on posted events; the control's place is known after them.
            QCoreApplication::sendPostedEvents();
            scroller->ensureWidgetVisible(control, 0, 0);
            break;
        }
    }
    return control;
}

// A cast of null gives null, so a missing control and an unsupported kind both reach the last
// line. A list with nothing selected reads "-1".
std::string shown(QWidget* page, int id)
{
    QWidget* widget = pageControl(page, id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return box->isChecked() ? "1" : "0";
    if (auto* list = qobject_cast<QComboBox*>(widget))
        return std::to_string(list->currentIndex());
    return "(no control " + std::to_string(id) + ")";
}

PropertyPageFixture::PropertyPageFixture(const CLSID& clsid)
{
    // The fatal assertions sit in open because they need a function returning void, which a
    // constructor is not.
    open(clsid);
    for (auto& object : objects) {
        object = makeObject<CQuillonPro>();
        controls.push_back(object.as<IQuillonPro>());
        recorder.listenTo(*object);
    }
    frame.resize(500, 300);
    frame.show();
}

void PropertyPageFixture::open(const CLSID& clsid)
{
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        quillonClassTable().getClassObject(clsid, IClassFactory::iid, factory.putVoid()), S_OK);
    // Releases any earlier page first, so open can be called again; the new site starts with no
    // statuses.
    page.reset();
    ASSERT_EQ(factory->CreateInstance(nullptr, IPropertyPage::iid, page.putVoid()), S_OK);
    site = makeObject<RecordingPageSite>();
    page->SetPageSite(site.get());
}

// The pointers are passed on as they are, so the caller must hold its own references to the
// objects during the call.
void PropertyPageFixture::give(std::vector<IUnknown*> given)
{
    ASSERT_EQ(page->SetObjects(static_cast<ULONG>(given.size()), given.data()), S_OK);
}

void PropertyPageFixture::giveAll()
{
    give({ objects[0]->identity(), objects[1]->identity(), objects[2]->identity() });
}

void PropertyPageFixture::activate()
{
    EXPECT_EQ(page->Activate(&frame, { 0, 0, 400, 200 }, TRUE), S_OK);
}

} // namespace marvik
