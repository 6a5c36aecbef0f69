#pragma once

#include "platform/com/SitedControl.h"

#include <vector>

// The saved values of the HTML control on each form that sites it, as the form's data keeps them:
// they are put by name when the control starts new, and every property left out keeps the
// control's own default. Each call makes new font objects.
namespace velmora {

std::vector<platform::com::SavedProperty> QuestionsControlValues();
std::vector<platform::com::SavedProperty> StudyAidsControlValues();
std::vector<platform::com::SavedProperty> GlossaryControlValues();
std::vector<platform::com::SavedProperty> GlossaryTermControlValues();

} // namespace velmora
