/*
 * Builds a fixed dialog in its constructor: an icon beside a product box, a maker box below and an
 * OK button that closes it. The build line is the one text put together at run time, from the
 * build stamp's date and time. The dialog keeps no state, and Qt's parent links delete its widgets
 * with it.
 */
#include "control/shell/dialogs/CAboutBoxDialog.h"

#include "control/shell/BuildStamp.h"
#include "control/shell/dialogs/ControlDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace marvik {

CAboutBoxDialog::CAboutBoxDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("100");
    setWindowTitle("About Quillon Pro");
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    auto* build = new QLabel(QStringLiteral("Build date: %1 %2")
                                 .arg(QLatin1String(BuildDate()), QLatin1String(BuildTime())),
        this);
    // The label gets a name because its text varies by build. Adding it to the product box's
    // layout below makes it a child of that box, so a lookup by name has to search nested
    // children.
    build->setObjectName(DialogControlName(BuildLineId));
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName(DialogControlName(DialogOk));
    // Enter presses OK without the button having the focus.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* product = new QGroupBox(this);
    auto* productLayout = new QVBoxLayout(product);
    productLayout->addWidget(new QLabel("The Quillon Pro Control (Norvan)", product));
    productLayout->addWidget(new QLabel("V3.1", product));
    productLayout->addWidget(build);
    auto* maker = new QGroupBox(this);
    auto* makerLayout = new QVBoxLayout(maker);
    makerLayout->addWidget(new QLabel("Made by the Norvan Quillon team.", maker));
    makerLayout->addWidget(new QLabel("Questions and reports: the Norvan support desk.", maker));

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // The stretch of 1 gives spare width to the product box, while the icon keeps its size at the
    // top.
    top->addWidget(product, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(maker);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace marvik
