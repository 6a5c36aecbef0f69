/*
 * Declares a test object that answers several COM interfaces from one class. The base class
 * handles dispatch and asks dispatchTable for the members, so adding a method means changing the
 * interface, this class and the table together. State is kept per object, while the table is
 * shared.
 */
#pragma once

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IProvideClassInfo2.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/ISupportErrorInfo.h"
#include "platform/com/server/ModuleLock.h"
#include "platform/com/tests/testclass/ITestObject.h"

#include <QPointer>

namespace comtest {

// The test class: ITestObject driven by its member table, one event point, class info, and a window
// for a Qt container.
class CTestObject : public DispatchObject<ITestObject, IConnectionPointContainer,
                        IProvideClassInfo2, ISupportErrorInfo, IQtInPlaceObject> {
public:
    CTestObject();
    ~CTestObject() override;

    static const DispatchTable& table();
    // Gives tests direct access to the event point; the reference is valid only while the object
    // lives.
    ConnectionPoint& events() { return *events_; }

    HRESULT get_Value(LONG* value) noexcept override;
    HRESULT put_Value(LONG value) noexcept override;
    HRESULT Adjust(LONG step, LONG* counter, BSTR* text, LONG* result) noexcept override;
    HRESULT Ping(BSTR message, SHORT* code) noexcept override;

    HRESULT EnumConnectionPoints(IUnknown** enumerator) noexcept override;
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept override;

    HRESULT GetClassInfo(ITypeInfo** info) noexcept override;
    HRESULT GetGUID(DWORD kind, GUID* guid) noexcept override;

    HRESULT InterfaceSupportsErrorInfo(REFIID riid) noexcept override;

    HRESULT CreateInPlaceWindow(
        QWidget* parent, const platform::base::Rect& rect) noexcept override;
    HRESULT MoveInPlaceWindow(const platform::base::Rect& rect) noexcept override;
    HRESULT DestroyInPlaceWindow() noexcept override;
    HRESULT GetInPlaceWidget(QWidget** widget) noexcept override;
    HRESULT GetWindowHandle(OLE_HANDLE* handle) noexcept override;

protected:
    // Connects the generic dispatch code of the base class to this class's static table.
    const DispatchTable& dispatchTable() const noexcept override { return table(); }

private:
    // Declared first and so destroyed last: the lock is held until the other members are gone.
    ModuleLock moduleLock_;
    // Never negative, since put_Value refuses such numbers.
    LONG value_ = 0;
    // Counted, so a client may keep the connection point longer than this object exists.
    ComPtr<ConnectionPoint> events_;
    // Turns null by itself when the Qt parent deletes the widget, which the window methods rely
    // on.
    QPointer<QWidget> window_;
};

} // namespace comtest
