#pragma once

#include <QString>

#include <functional>

class QPrinter;

namespace platform::base {

// One switch for every print job of the process: when the environment variable PRINT_TO_PDF names
// a file, each job writes that PDF file (replacing it) instead of going to a printer, and a default
// printer counts as present. Read at the start of each job, never cached; set it before any worker
// thread starts (setenv is not thread-safe).
inline constexpr char PrintToPdfVariable[] = "PRINT_TO_PDF";

// The PDF file that print jobs write, or the empty text when the variable is unset or empty.
QString printToPdfPath();

// Whether a job has somewhere to go: a PDF file named by the switch, or the system's default
// printer as the printer question answers.
bool defaultPrinterExists();

// The question "does the system have a default printer": by default Qt's printer list answers it;
// tests install their own answer. An empty function restores Qt's.
void setPrinterQuestion(std::function<bool()> question);

// Aims a printer at where a job starting now goes: PDF output to the switch's file, or the default
// printer. False, leaving the printer untouched, when neither exists. A file that cannot be written
// shows when painting on the printer begins (QPainter::begin fails), as a printer that cannot
// start.
bool aimAtDefaultOutput(QPrinter& printer);

} // namespace platform::base
