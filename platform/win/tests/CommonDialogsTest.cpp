// The real common-dialog presenter's file dialog, answered from inside its own event loop, and the
// scripted presenter that the viewer's tests install in its place.
#include "platform/win/CommonDialogs.h"
#include "platform/win/CommonDialogPresenter.h"
#include "platform/win/QtCommonDialogPresenter.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace platform::win {
namespace {

using CommonDialogsTest = testsupport::TempDirTest;

// Runs the action on the file dialog once it is shown modally.
void WhenShown(std::function<void(QFileDialog&)> action)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->deleteLater();
        timer->stop();
        action(*dialog);
    });
    timer->start();
}

TEST_F(CommonDialogsTest, TheSaveDialogOffersWhatItWasAskedAndGivesThePathChosen)
{
    QWidget owner;
    owner.show();
    FileDialogData data;
    data.save = true;
    data.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    data.title = "Print to File";
    data.filter = "PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*||";
    data.defaultExtension = "pdf";
    data.initialDirectory = dir().string();
    data.fileName = "output.pdf";
    const std::string chosen = (dir() / "chosen.pdf").string();

    WhenShown([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print to File");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.defaultSuffix(), "pdf");
        EXPECT_EQ(dialog.nameFilters(), QStringList({ "PDF files (*.pdf)", "All Files (*.*)" }));
        EXPECT_EQ(dialog.parentWidget(), &owner);
        dialog.selectFile(QString::fromStdString(chosen));
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(fileDialog(&owner, data));
    EXPECT_EQ(data.fileName, chosen);

    // Cancel leaves the data as it was.
    WhenShown([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(fileDialog(&owner, data));
    EXPECT_EQ(data.fileName, chosen);
}

// Filters in the platform's form, each pair in Qt's, patterns not repeated when the description
// holds them already.
TEST_F(CommonDialogsTest, FiltersBecomeQtFilters)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    const Case cases[] = {
        { "PDF files (*.pdf)|*.pdf||", "PDF files (*.pdf)" },
        { "Internet Shortcuts (*.url)|*.url||", "Internet Shortcuts (*.url)" },
        { "HTML files|*.htm;*.html|All Files (*.*)|*.*||",
            "HTML files (*.htm *.html);;All Files (*.*)" },
        { "", "" },
        { "Lone description", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtCommonDialogPresenter::qtFilter(c.filter), c.qt) << c.filter;
}

// Once installed, the scripted presenter answers every dialog; removed, the real one is back.
TEST_F(CommonDialogsTest, TheScriptedPresenterStandsInWhileItLives)
{
    {
        ScriptedCommonDialogs scripted;
        EXPECT_EQ(&commonDialogPresenter(), &scripted);
        scripted.confirmPrint([](PrintDialogData& data) { data.toPage = 2; });
        PrintDialogData print;
        print.maxPage = 3;
        EXPECT_TRUE(printDialog(nullptr, print));
        EXPECT_EQ(print.toPage, 2);
        EXPECT_FALSE(printDialog(nullptr, print)) << "nothing queued: cancelled";
        ASSERT_EQ(scripted.printRequests().size(), 2u);
        EXPECT_EQ(scripted.printRequests()[0].toPage, 0) << "as offered";
    }
    EXPECT_NE(dynamic_cast<QtCommonDialogPresenter*>(&commonDialogPresenter()), nullptr);
}

} // namespace
} // namespace platform::win
