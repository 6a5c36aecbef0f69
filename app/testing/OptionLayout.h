#pragma once

// Where the four options of a classic item stand under its stem, in the question form's pixels.
namespace velmora {

// The first option's top under a one-line stem, and the step from one option to the next.
inline constexpr int kFirstOptionTop = 115;
inline constexpr int kOptionStep = 36;

// The first option's top under a stem whose last line starts lastLineTop twips below its first:
// the options move down in a few steps as the stem grows.
int FirstOptionTop(int lastLineTop);

} // namespace velmora
