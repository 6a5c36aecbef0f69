#pragma once

#include "platform/base/Error.h"

namespace marvik {

// An error that ended the decoding of a JPEG picture: libjpeg's message number and text, or
// COlsJpeg's own number for a limit it sets.
class CJpegError : public platform::base::Error {
public:
    using Error::Error;
};

} // namespace marvik
