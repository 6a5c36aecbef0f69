#pragma once

#include <QDialog>

namespace marvik {

// "About Quillon Pro": the control's name, version and build.
class CAboutBoxDialog : public QDialog {
public:
    static constexpr int BuildLineId = 237;

    explicit CAboutBoxDialog(QWidget* parent);
};

} // namespace marvik
