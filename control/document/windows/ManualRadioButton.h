#pragma once

#include <QRadioButton>

namespace marvik {

// A radio button that a click does not check: whoever handles the click checks it, and clears the
// others of its group. It belongs to no group of Qt's own.
class ManualRadioButton : public QRadioButton {
public:
    explicit ManualRadioButton(QWidget* parent)
        : QRadioButton(parent)
    {
        setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { }
};

} // namespace marvik
