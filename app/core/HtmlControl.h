#pragma once

#include "platform/forms/ActiveXSite.h"

#include <functional>
#include <string_view>
#include <vector>

// The HTML control as the program's forms see it: a control of another maker sited on the form,
// with typed members over its dispatch interface (each called by its dispid) and typed events.
namespace velmora {

// The navigation flag that builds a page from the text given.
inline constexpr int NavCreateFromText = 8192;
// Load states of the current page.
inline constexpr int PageIsLoaded = 0;
inline constexpr int PageLoadFailed = 5;
inline constexpr int PageLoadCanceled = 6;
inline constexpr int PageIsNotInCache = -1;

// A member of the control that failed: a run-time error of the routine that called it (Error 438
// for a member the control does not have, else the control's result as the error number).
void RaiseIfFailed(platform::com::HRESULT hr, std::string_view member);

// The control is created when its form loads, with the saved values given. While the site is not
// live (the control could not be created and a panel says so), the members return what the control
// returns when it has nothing to show (Navigate and DismissPage 1, LoadStatus -1, the empty text,
// an empty list, else 0) and the puts and SetHiddenFlag do nothing, so that the form works on
// without it. A member that fails raises platform::base::Error.
class HtmlControl : public platform::forms::ActiveXSite {
public:
    static constexpr const char* kProgId = "Tessaly.QuillonPro.3";

    HtmlControl(platform::forms::Form& form, const QString& name,
        std::vector<platform::com::SavedProperty> savedValues, const QString& progId = kProgId);

    int Navigate(const QString& URL, int NavFlags, int nHandle, const QString& TargetName,
        const QString& TextToPost, const QString& ExtraHeaders);
    int LoadStatus();
    void SetHiddenFlag(const QString& URL, int HiddenFlag);
    void setKeepForwardHistory(int value);
    int GetTextSize(const QString& URL);
    QString GetText(const QString& URL, int StartOffset, int Length);
    QString GetFormString(int hObject, int FormIndex, const QString& SubmitName);
    // The URLs of the cached pages at this moment, read through the collection's enumerator.
    std::vector<QString> CachedPages();
    int DismissPage(const QString& URL);
    void setPrintHeader(const QString& text);
    void setPrintFooter(const QString& text);
    int DoPrint(int bShowPrinterDialog, int fromPage, int toPage);
    int ScrollPosVertical();
    void setScrollPosVertical(int position);
    // A cursor handle of the component layer's table; 0 gives the control its own cursors back.
    void setCursorHandle(platform::com::OLE_HANDLE handle);

    // The control's events, raised through the form like every event. What a handler leaves in
    // an argument by reference goes back to the control.
    using BeforeNavigateHandler = std::function<void(QString& URL, int mFlags, int nHandle,
        QString& TargetName, QString& TextToPost, QString& ExtraHeaders, bool& Cancel)>;
    using KeyDownHandler = std::function<void(int& KeyCode, int Shift)>;
    using HyperlinkTransitionHandler = std::function<void(QString& URL, bool IsOverLink)>;
    // x and y in pixels of the control's window.
    using MouseHandler = std::function<void(int Button, int Shift, int x, int y)>;
    using ObjectStatusChangeHandler = std::function<void(QString& URL, int Status)>;

    void onBeforeNavigate(BeforeNavigateHandler handler);
    void onKeyDown(KeyDownHandler handler);
    void onHyperlinkTransition(HyperlinkTransitionHandler handler);
    void onMouseMove(MouseHandler handler);
    void onMouseUp(MouseHandler handler);
    void onObjectStatusChange(ObjectStatusChangeHandler handler);

private:
    platform::com::Variant call(platform::com::DISPID id, std::string_view member,
        std::vector<platform::com::Variant> arguments);
    void put(platform::com::DISPID id, std::string_view member, platform::com::Variant value);
    void onMouse(platform::com::DISPID id, MouseHandler handler);
};

} // namespace velmora
