#include "control/document/windows/FormFieldStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleFactory>

namespace marvik {

FormFieldStyle::FormFieldStyle(QStyle* base)
    : QProxyStyle(base)
{
}

FormFieldStyle* FormFieldStyle::shared()
{
    static QPointer<FormFieldStyle> style;
    if (!style) {
        style = new FormFieldStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(qApp);
    }
    return style;
}

int FormFieldStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_LineEdit_PasswordCharacter:
        return '*';
    case SH_ComboBox_Popup:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

} // namespace marvik
