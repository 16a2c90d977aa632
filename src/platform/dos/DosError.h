#pragma once
// DOS error codes as the program's DOS calls report them, and their mapping from host errors.
#include <string>

namespace dos {

/// DOS error codes (0 is success).
enum DosErrorCode : int {
    deOk = 0,
    deFileNotFound = 2,
    dePathNotFound = 3,
    deTooManyOpenFiles = 4,
    deAccessDenied = 5,
    deInvalidHandle = 6,
    deInvalidDrive = 15,
    deNoMoreFiles = 18,
    deWriteProtected = 19,
    deWriteFault = 29,
    deReadFault = 30,
    deGeneralFailure = 31,
    deDiskFull = 39,
    deFileExists = 80,
};

/// The DOS error for a failed host call on hostPath: ENOENT is "file not found" when the
/// directory exists and "path not found" when it does not.
int DosErrorOf(int hostErrno, const std::string& hostPath);

} // namespace dos
