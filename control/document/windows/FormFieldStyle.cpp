#include "control/document/windows/FormFieldStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace marvik {
namespace {

// The side of a check box or radio button where its box has room for it.
constexpr int kIndicatorSide = 13;

} // namespace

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

void FormFieldStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    const bool checkable
        = qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget);
    if (element == PE_FrameFocusRect && checkable)
        return;
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    const bool pressed = option->state & State_Sunken;
    const bool checked = option->state & State_On;
    const QColor edge = enabled ? QColor(Qt::black) : QColor(128, 128, 128);
    const QColor face = enabled && !pressed ? QColor(Qt::white) : QColor(192, 192, 192);
    // The base style places a square of its own size, which may overhang a small box: the largest
    // square of the usual size that the box holds, centred upright; the pen inside its edge.
    const QRect area = widget ? option->rect.intersected(widget->rect()) : option->rect;
    const int side = std::min({ kIndicatorSide, area.width(), area.height() });
    const QRect square(area.left(), area.top() + (area.height() - side) / 2, side, side);
    const QRectF box = QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setPen(QPen(edge, 1));
    painter->setBrush(face);
    if (element == PE_IndicatorRadioButton) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->drawEllipse(box);
        if (checked) {
            painter->setBrush(edge);
            painter->drawEllipse(box.adjusted(3, 3, -3, -3));
        }
    } else {
        painter->drawRect(box);
        if (checked) {
            // A tick from the left middle down to the bottom third and up to the right top.
            const qreal w = box.width();
            const qreal h = box.height();
            const QPointF tick[] = { box.topLeft() + QPointF(w * 0.22, h * 0.5),
                box.topLeft() + QPointF(w * 0.42, h * 0.72),
                box.topLeft() + QPointF(w * 0.78, h * 0.26) };
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->setPen(QPen(edge, 2));
            painter->drawPolyline(tick, 3);
        }
    }
    painter->restore();
}

} // namespace marvik
