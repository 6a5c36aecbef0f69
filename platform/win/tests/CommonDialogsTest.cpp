// The real common-dialog presenter's file dialog, answered from inside its own event loop, and the
// scripted presenter that the viewer's tests install in its place.
#include "platform/win/CommonDialogs.h"
#include "platform/win/CommonDialogPresenter.h"
#include "platform/win/QtCommonDialogPresenter.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace platform::win {
namespace {

using CommonDialogsTest = testsupport::TempDirTest;

// Runs the action on the modal dialog of that class once it is shown.
template <typename Dialog = QFileDialog> void WhenShown(std::function<void(Dialog&)> action)
{
    // Call this before opening the dialog: opening blocks in a nested event loop, and the timer
    // fires inside that loop. The application owns the timer, which therefore outlives this
    // function.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // Nothing modal, or a dialog of another class, means trying again 10 ms later. The match
        // includes derived classes, so asking for QDialog accepts whichever dialog is active.
        if (!dialog)
            return;
        // Deletion is deferred because this lambda belongs to the timer's connection and is still
        // running. The timer stops before the action, which may run an event loop of its own, so
        // the action happens once.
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

    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Print to File");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The overwrite flag asks for the question, which Qt expresses as the absence of its
        // opposite option.
        EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.defaultSuffix(), "pdf");
        EXPECT_EQ(dialog.nameFilters(), QStringList({ "PDF files (*.pdf)", "All Files (*.*)" }));
        EXPECT_EQ(dialog.parentWidget(), &owner);
        dialog.selectFile(QString::fromStdString(chosen));
        // QFileDialog makes accept protected, so the call goes through the base class, where it is
        // public; being virtual, it still runs the file dialog's own version. Nothing here creates
        // chosen.pdf, so no overwrite question holds up the loop.
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(fileDialog(&owner, data));
    EXPECT_EQ(data.fileName, chosen);

    // Cancel leaves the data as it was.
    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    // The name still holds the path from the first run, so this shows that rejecting neither
    // clears nor replaces it.
    EXPECT_FALSE(fileDialog(&owner, data));
    EXPECT_EQ(data.fileName, chosen);
}

TEST_F(CommonDialogsTest, TheOpenDialogTakesItsFlagsAndGivesTheFileChosen)
{
    QWidget owner;
    owner.show();
    // The file has to exist: in existing-file mode Qt refuses to accept a missing one and keeps
    // the dialog open, so the call would not return.
    const std::string existing = writeFile("a.url", "x").string();
    FileDialogData data;
    data.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NODEREFERENCELINKS;
    data.title = "Select";
    data.filter = "URL Shortcuts (*.url)|*.url||";
    data.initialDirectory = dir().string();
    data.fileName = "a.url";
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Select");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontResolveSymlinks));
        // The script drives Qt's own widgets, which needs the dialog to be Qt's and not the
        // desktop's.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog.nameFilters(), QStringList({ "URL Shortcuts (*.url)" }));
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), dir().string());
        dialog.selectFile(QString::fromStdString(existing));
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(fileDialog(&owner, data));
    EXPECT_EQ(data.fileName, existing);
}

TEST_F(CommonDialogsTest, TheDirectoryAndColourChoosersGiveTheChoiceOnOkOnly)
{
    QWidget owner;
    owner.show();
    // Created before the chooser opens, since directory mode accepts only a directory that exists.
    std::filesystem::create_directory(dir() / "sub");
    DirectoryDialogData folder { "Download Folder", dir().string() };
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Download Folder");
        EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog.directory().absolutePath().toStdString(), dir().string());
        dialog.selectFile(QString::fromStdString((dir() / "sub").string()));
        static_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(directoryDialog(&owner, folder));
    EXPECT_EQ(folder.directory, (dir() / "sub").string());
    WhenShown<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(directoryDialog(&owner, folder));
    EXPECT_EQ(folder.directory, (dir() / "sub").string());

    ColorDialogData color { 0x00123456 };
    WhenShown<QColorDialog>([&](QColorDialog& dialog) {
        // The low byte is red: 0x00123456 reads as red 0x56, green 0x34, blue 0x12. The way back
        // reverses it, so 1, 2, 3 become 0x00030201.
        EXPECT_EQ(dialog.currentColor(), QColor(0x56, 0x34, 0x12));
        EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
        dialog.setCurrentColor(QColor(0x01, 0x02, 0x03));
        dialog.accept();
    });
    ASSERT_TRUE(colorDialog(&owner, color));
    EXPECT_EQ(color.color, 0x00030201u);
    WhenShown<QColorDialog>([](QColorDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(colorDialog(&owner, color));
    EXPECT_EQ(color.color, 0x00030201u);
}

// Printing to a file in the print dialog gives the file named there, in place of any printer.
TEST_F(CommonDialogsTest, ThePrintDialogGivesTheFileItNamesForPrintingToAFile)
{
    QWidget owner;
    owner.show();
    const QString named = QString::fromStdString((dir() / "named.pdf").string());
    PrintDialogData data;
    data.minPage = 1;
    data.maxPage = 3;
    data.printerName = "Earlier Printer";
    WhenShown<QPrintDialog>([&](QPrintDialog& dialog) {
        // These are object names inside Qt's own print dialog, not part of its public interface,
        // so a Qt upgrade may change them.
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        ASSERT_TRUE(printers && file);
        // Qt lists its PDF output after the printers.
        printers->setCurrentIndex(printers->count() - 1);
        file->setText(named);
        dialog.accept();
    });
    ASSERT_TRUE(printDialog(&owner, data));
    // The file replaces the printer: the flag is set, the path is handed over and the earlier
    // printer name is emptied, so the caller is not left with two destinations.
    EXPECT_TRUE(data.flags & PD_PRINTTOFILE);
    EXPECT_EQ(data.outputFile, named.toStdString());
    EXPECT_EQ(data.printerName, "");
}

TEST_F(CommonDialogsTest, TheViewersOwnDialogRunsModallyToItsResult)
{
    QWidget owner;
    owner.show();
    for (const int result : { int(QDialog::Accepted), int(QDialog::Rejected), 7 }) {
        // Declared after its parent and destroyed before it. A parent destroyed first would try to
        // delete this stack object as its child.
        QDialog dialog(&owner);
        // The value 7 is neither accepted nor rejected, so it shows that the dialog's own result
        // code comes back unchanged and is not reduced to yes or no.
        WhenShown<QDialog>([result](QDialog& shown) { shown.done(result); });
        EXPECT_EQ(runDialog(dialog), result);
    }
}

// Filters in the platform's form, each pair in Qt's, patterns not repeated when the description
// holds them already.
TEST_F(CommonDialogsTest, FiltersBecomeQtFilters)
{
    struct Case {
        const char* filter;
        const char* qt;
    };
    // A single bar separates description and pattern, and the double bar ends the list. The HTML
    // description holds no pattern, so its two are appended in parentheses with the semicolon
    // turned into a space. A description with no pattern after it forms no pair and yields an
    // empty filter.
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
        // Only one answer is queued, so the first print call uses it up and the second finds the
        // queue empty.
        scripted.confirmPrint([](PrintDialogData& data) { data.toPage = 2; });
        PrintDialogData print;
        print.maxPage = 3;
        EXPECT_TRUE(printDialog(nullptr, print));
        EXPECT_EQ(print.toPage, 2);
        EXPECT_FALSE(printDialog(nullptr, print)) << "nothing queued: cancelled";
        ASSERT_EQ(scripted.printRequests().size(), 2u);
        // The request is copied before the answer changes the data, so it keeps 0 while the caller
        // sees 2. The cancelled call was recorded too, which makes two requests.
        EXPECT_EQ(scripted.printRequests()[0].toPage, 0) << "as offered";
    }
    // Checked after the inner scope, because the scripted presenter uninstalls itself in its
    // destructor.
    EXPECT_NE(dynamic_cast<QtCommonDialogPresenter*>(&commonDialogPresenter()), nullptr);
}

} // namespace
} // namespace platform::win
