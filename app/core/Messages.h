#pragma once

#include <QString>

namespace platform::base {
class Error;
}

// The program's message and input boxes. Each goes through the forms runtime's presenter and
// carries the application title unless a title is named.
namespace velmora {

// The caption of the program's forms and the title of its message and input boxes.
QString AppTitle();

// A failure: "Error: n, description" with the information icon and OK, under title.
void ShowFailure(const platform::base::Error& error, const QString& title);
// A notice with the information icon and OK.
void ShowNotice(const QString& text);
// A question with Yes and No and no icon; true for Yes.
bool AskYesNo(const QString& text);
// A line of text asked for with an empty default; "" when cancelled.
QString AskText(const QString& prompt);

} // namespace velmora
