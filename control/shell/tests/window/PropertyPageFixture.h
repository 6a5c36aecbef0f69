#pragma once

#include "control/shell/CQuillonPro.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IPropertyPage.h"
#include "platform/com/IPropertyPageSite.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

namespace marvik {

// The frame's side of a page: every status the page reports, in order.
class RecordingPageSite final : public platform::com::ComObject<platform::com::IPropertyPageSite> {
public:
    std::vector<platform::com::DWORD> statuses;

    HRESULT OnStatusChange(platform::com::DWORD flags) noexcept override;
    HRESULT GetLocaleID(platform::com::LCID* lcid) noexcept override;
    HRESULT GetPageContainer(platform::com::IUnknown**) noexcept override
    {
        return platform::com::E_NOTIMPL;
    }
};

// A stored property of a control by its name, through the control's property table, as text:
// numbers in decimal (colours unsigned), texts in UTF-8.
std::string propertyText(CQuillonPro& control, const std::string& name);
// Puts the text, converted to the property's type, as a program's put would.
void putPropertyText(CQuillonPro& control, const std::string& name, const std::string& value);

// Records every stored-property put of the controls it listens to, as "Name=value" in the form
// of propertyText, in the order they came.
class PutRecorder {
public:
    void listenTo(CQuillonPro& control);
    const std::vector<std::string>& puts() const { return m_puts; }
    void clear() { m_puts.clear(); }

private:
    std::vector<std::string> m_puts;
};

// The control of a page by its id, scrolled into view, and what it shows: an edit's text, a check box as "1" or "0",
// a list's selected index.
QWidget* pageControl(QWidget* page, int id);
std::string shown(QWidget* page, int id);

// A page made through the module's class table as a container makes it, with its recording site,
// three control objects to edit, a shown frame for the page widget and the scripted dialogs.
struct PropertyPageFixture : ::testing::Test {
    explicit PropertyPageFixture(const platform::com::CLSID& clsid);

    void open(const platform::com::CLSID& clsid);
    void give(std::vector<platform::com::IUnknown*> given);
    void giveAll();
    void activate();

    QWidget frame;
    platform::com::ComPtr<platform::com::IPropertyPage> page;
    platform::com::ComPtr<RecordingPageSite> site;
    platform::com::ComPtr<CQuillonPro> objects[3];
    std::vector<platform::com::ComPtr<IQuillonPro>> controls;
    platform::win::ScriptedCommonDialogs dialogs;
    PutRecorder recorder;
};

} // namespace marvik
