#pragma once

#include <string>

class QDialog;
class QWidget;

// The platform's common dialogs that the viewer uses: the print dialog and the file dialogs, with
// their flags. Every dialog goes through the installed presenter (CommonDialogPresenter.h), so
// that tests answer them. Texts are in the Windows-1252 code page.
namespace platform::win {

// Print dialog flags
inline constexpr unsigned PD_ALLPAGES = 0x0;
inline constexpr unsigned PD_SELECTION = 0x1;
inline constexpr unsigned PD_PAGENUMS = 0x2;
inline constexpr unsigned PD_NOSELECTION = 0x4;
inline constexpr unsigned PD_NOPAGENUMS = 0x8;
inline constexpr unsigned PD_PRINTTOFILE = 0x20;

// File dialog flags
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x2;
inline constexpr unsigned OFN_HIDEREADONLY = 0x4;
inline constexpr unsigned OFN_NOCHANGEDIR = 0x8;
inline constexpr unsigned OFN_PATHMUSTEXIST = 0x800;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;
inline constexpr unsigned OFN_EXPLORER = 0x80000;
inline constexpr unsigned OFN_NODEREFERENCELINKS = 0x100000;

// What the print dialog starts with and, when confirmed, what the user chose.
struct PrintDialogData {
    unsigned flags = 0; // PD_...: the range chosen (all, selection, page numbers), print to file
    int fromPage = 0;
    int toPage = 0;
    int minPage = 0;
    int maxPage = 0;
    // The chosen printer; empty for the default one.
    std::string printerName;
    // Out, with PD_PRINTTOFILE: the file named in the print dialog itself; empty when it named
    // none, and the caller asks for one.
    std::string outputFile;
};

// An open or save dialog's request and, when confirmed, the chosen path.
struct FileDialogData {
    bool save = false;
    unsigned flags = 0; // OFN_...
    std::string title;
    // Pairs of description and patterns, each ended by "|", the list by a further "|":
    // "PDF files (*.pdf)|*.pdf|All Files (*.*)|*.*||".
    std::string filter;
    // Added to a typed name without one, without its period.
    std::string defaultExtension;
    std::string initialDirectory;
    // In: the name offered; out: the chosen path.
    std::string fileName;
};

// A directory chooser's request and, when confirmed, the chosen directory.
struct DirectoryDialogData {
    std::string title;
    // In: the directory offered; out: the chosen one.
    std::string directory;
};

// A colour chooser's request and, when confirmed, the chosen colour (0x00BBGGRR).
struct ColorDialogData {
    unsigned color = 0;
};

// Each shows its dialog modally over owner's top-level window (the active window when null) and
// returns true when the user confirmed it, with data updated; false, data unchanged, on Cancel.
bool printDialog(QWidget* owner, PrintDialogData& data);
bool fileDialog(QWidget* owner, FileDialogData& data);
bool directoryDialog(QWidget* owner, DirectoryDialogData& data);
bool colorDialog(QWidget* owner, ColorDialogData& data);
// Opens an existing file with the desktop's handler for its kind (a help file, say); false when
// none took it.
bool openDocument(const std::string& path);
// Runs one of the viewer's own dialogs modally; its result (QDialog::Accepted, Rejected or what
// done() was given).
int runDialog(QDialog& dialog);

} // namespace platform::win
