#pragma once

#include <QProxyStyle>

namespace marvik {

// The application's style with what the field windows need to look the same in every style: a
// password line shows "*" for each character; a drop-down list opens as a list below the field
// whose number of visible lines can be set, not as a menu over it; and a check box or radio button
// is a white square or circle with a black edge that fits its box, seen on any page background
// (as it prints), without a focus frame of its own (the page draws one around it).
class FormFieldStyle : public QProxyStyle {
public:
    // One for the process, made on first use with the application's style as its base and
    // deleted with the application.
    static FormFieldStyle* shared();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override;

private:
    explicit FormFieldStyle(QStyle* base);
};

} // namespace marvik
