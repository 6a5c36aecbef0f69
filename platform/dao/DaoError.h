#pragma once

#include "platform/base/Error.h"

#include <string>

namespace platform::dao {

// Every failure of the data layer: a number in the database engine's range and a description.
// Callers show it as base::Error::message() ("Error: n, description") and may test number()
// against the constants below.
class DaoError : public base::Error {
public:
    DaoError(long number, std::string description);

    static constexpr long Overflow = 6;
    static constexpr long OutOfMemory = 7;
    static constexpr long TypeMismatch = 13;
    static constexpr long InvalidPattern = 93;
    static constexpr long InvalidUseOfNull = 94;
    static constexpr long ReservedError = 3000;
    static constexpr long NoCurrentRecord = 3021;
    static constexpr long DuplicateValue = 3022;
    static constexpr long FileNotFound = 3024;
    static constexpr long InvalidPath = 3044;
    static constexpr long DiskFull = 3026;
    static constexpr long ReadOnly = 3027;
    static constexpr long NotValidPassword = 3031;
    static constexpr long NoTransaction = 3034;
    static constexpr long DiskError = 3043;
    static constexpr long CorruptDatabase = 3049;
    // Also a statement given more parameters than it takes.
    static constexpr long TooFewParameters = 3061;
    static constexpr long UnknownField = 3061;
    static constexpr long CannotExecuteSelect = 3065;
    static constexpr long SyntaxError = 3075;
    static constexpr long TableNotFound = 3078;
    static constexpr long InvalidName = 3125;
    static constexpr long InvalidStatement = 3129;
    static constexpr long CharactersAfterEnd = 3142;
    static constexpr long UnknownConnectType = 3170;
    static constexpr long DatabaseExists = 3204;
    static constexpr long InvalidOperation = 3219;
    static constexpr long Locked = 3260;
    static constexpr long ItemNotFound = 3265;
    static constexpr long RequiredValue = 3314;
    static constexpr long ValidationRule = 3317;
    static constexpr long UnrecognizedFormat = 3343;
    static constexpr long NameInUse = 3367;
    static constexpr long ObjectInvalid = 3420;
};

} // namespace platform::dao
