#pragma once

#include <span>

namespace platform::com {

// A face that the program's forms, fonts and pages name, and the installed face with close metrics
// that draws it here.
struct FaceSubstitute {
    const char* face;
    const char* installed;
};

// The one table of them: the platform's user-interface faces and the faces with metric-compatible
// stand-ins.
std::span<const FaceSubstitute> faceSubstitutes();

// Makes every font of the process that names a face of the table draw with its stand-in; the name
// stays the one asked for. Idempotent and thread-safe; call it before fonts are resolved (the
// forms runtime and the window layer do).
void installFaceSubstitutes();

} // namespace platform::com
