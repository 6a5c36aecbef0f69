#pragma once

#include <QProxyStyle>

namespace marvik {

// The application's style with the two hints the field windows need to look the same in every
// style: a password line shows "*" for each character, and a drop-down list opens as a list below
// the field whose number of visible lines can be set, not as a menu over it.
class FormFieldStyle : public QProxyStyle {
public:
    // One for the process, made on first use with the application's style as its base and
    // deleted with the application.
    static FormFieldStyle* shared();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override;

private:
    explicit FormFieldStyle(QStyle* base);
};

} // namespace marvik
