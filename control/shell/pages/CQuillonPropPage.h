#pragma once

#include "control/shell/IQuillonPro.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IPropertyPage.h"
#include "platform/com/IPropertyPageSite.h"
#include "platform/com/server/ModuleLock.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace marvik {

// What every property page of the control shares: the page site, the objects to edit, the page
// widget made by Activate, the dirty flag reported to the site, Fill from the first object and
// Apply to every object through IQuillonPro, so that the puts behave as for a program.
class CQuillonPropPage : public platform::com::ComObject<platform::com::IPropertyPage> {
public:
    // The help file every page names.
    static constexpr const char* HelpFile = "Marvik3.hlp";
    // The page's size in dialog units.
    static constexpr int PageWidth = 250;
    static constexpr int PageHeight = 110;

    HRESULT SetPageSite(platform::com::IPropertyPageSite* site) noexcept override;
    HRESULT Activate(QWidget* parent, const platform::base::Rect& rect,
        platform::com::BOOL modal) noexcept override;
    HRESULT Deactivate() noexcept override;
    HRESULT GetPageInfo(platform::com::PROPPAGEINFO* info) noexcept override;
    HRESULT SetObjects(
        platform::com::ULONG count, platform::com::IUnknown** objects) noexcept override;
    HRESULT Show(platform::com::UINT command) noexcept override;
    HRESULT Move(const platform::base::Rect& rect) noexcept override;
    HRESULT IsPageDirty() noexcept override;
    HRESULT Apply() noexcept override;
    HRESULT Help(const platform::com::OLECHAR* helpDirectory) noexcept override;

    // The page widget while active; null otherwise.
    QWidget* PageWidget() const { return m_dialog.data(); }

    // Numbers are signed decimals; a text that is no number reads as 0.
    static void SetNumber(QLineEdit& edit, LONG value);
    static LONG Number(const QLineEdit& edit);
    // Check boxes are checked when not 0 and read as 1 or 0.
    static void SetCheck(QCheckBox& box, LONG value);
    static LONG Check(const QCheckBox& box);
    // A list shows the entry whose index is the value and reads its selection, -1 when none.
    static void SetSelection(QComboBox& list, LONG value);
    static LONG Selection(const QComboBox& list);
    // Texts travel in full as automation strings.
    static void SetText(QLineEdit& edit, BSTR value);
    static platform::com::Bstr Text(const QLineEdit& edit);

protected:
    CQuillonPropPage(std::string title, std::string description);
    // A page released while active takes its widget along: the controls call into the page.
    ~CQuillonPropPage() override;

    // A text or number property of an object into its control; a failed get leaves it empty or 0.
    static void FillText(QLineEdit& edit, IQuillonPro& object, HRESULT (IQuillonPro::*get)(BSTR*));
    static LONG ReadNumber(IQuillonPro& object, HRESULT (IQuillonPro::*get)(LONG*));

    // Builds the page's controls as children of the page widget, connecting their change
    // notifications to MarkDirty().
    virtual void BuildControls(QWidget& page) = 0;
    // Sets the controls from an object's properties.
    virtual void Fill(IQuillonPro& object) = 0;
    // Puts every field into an object, in the page's order; the results are not looked at.
    virtual void ApplyTo(IQuillonPro& object) = 0;

    // A control of the page, named by its id; an edit whose every change marks the page dirty; a
    // "Browse..." button running the action.
    static QWidget* Identify(QWidget* control, QWidget& page, int id);
    QLineEdit* NewEdit(QWidget& page, int id);
    QWidget* NewBrowseButton(QWidget& page, int id, std::function<void()> action);
    // A check box whose every click marks the page dirty.
    QCheckBox* NewCheckBox(QWidget& page, int id, const char* label);
    // A drop-down list of the entries, nothing selected, whose every choice marks the page dirty.
    QComboBox* NewList(QWidget& page, int id, std::initializer_list<const char*> entries);
    // A group box of the page, with the compact grid its controls go into; untitled when null.
    static QGridLayout* NewGroup(QWidget& page, const char* title);
    // A label that leads to its field by its mnemonic.
    static QLabel* NewCaption(const char* label, QWidget* field);
    // One line of a grid: the label, its field and, when given, the unit after the field.
    static void AddFieldRow(
        QGridLayout& grid, int line, const char* label, QWidget* field, const char* unit = nullptr);

    // Sets the dirty flag, telling the site on the first change only.
    void MarkDirty();
    // Clears the dirty flag and tells the site.
    void MarkClean();

private:
    void FillFromFirstObject();

    platform::com::ModuleLock m_moduleLock;
    std::string m_title;
    std::string m_description;
    platform::com::ComPtr<platform::com::IPropertyPageSite> m_site;
    std::vector<platform::com::ComPtr<platform::com::IUnknown>> m_objects;
    QPointer<QWidget> m_dialog;
    bool m_dirty = false;
    bool m_filling = false;
};

} // namespace marvik
