#include "platform/com/FaceSubstitutes.h"

#include <QFont>
#include <QString>

#include <mutex>

namespace platform::com {
namespace {

// "MS Sans Serif" at 8 points has dialog base units of 6 x 13 pixels at 96 pixels per inch; of the
// installed faces Liberation Sans matches both, so forms laid out for it keep their captions inside
// their controls. The other user-interface faces share its look.
constexpr FaceSubstitute kSubstitutes[] = {
    { "MS Sans Serif", "Liberation Sans" },
    { "Microsoft Sans Serif", "Liberation Sans" },
    { "MS Shell Dlg", "Liberation Sans" },
    { "MS Shell Dlg 2", "Liberation Sans" },
    { "Arial", "Liberation Sans" },
    { "Times New Roman", "Liberation Serif" },
    { "Courier New", "Liberation Mono" },
};

} // namespace

std::span<const FaceSubstitute> faceSubstitutes()
{
    return kSubstitutes;
}

void installFaceSubstitutes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const FaceSubstitute& row : kSubstitutes)
            QFont::insertSubstitution(
                QString::fromLatin1(row.face), QString::fromLatin1(row.installed));
    });
}

} // namespace platform::com
