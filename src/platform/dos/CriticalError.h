#pragma once
// Critical errors of devices and disks: the codes DOS passes to its handler, the one hook that answers
// them with Retry or Fail, and the DOS error a failed operation then returns.
#include <string_view>

namespace dos {

/// Critical-error codes as DOS passes them to the handler.
enum CriticalErrorCode : int {
    ceWriteProtected = 0,
    ceNotReady = 2,
    ceOutOfPaper = 9,
    ceWriteFault = 10,
    ceReadFault = 11,
    ceGeneralFailure = 12,
};

/// The handler's answer: try the operation again, or let it fail.
enum class CriticalAnswer { Retry, Fail };

/// Answers a critical error; where is the drive letter ("C") or the device name ("LPT1") in question.
using CriticalErrorHook = CriticalAnswer (*)(int code, std::string_view where);

/// The installed handler; none makes every critical error fail at once.
extern CriticalErrorHook CriticalErrorHandler;

/// Asks the installed handler, or answers Fail when there is none.
CriticalAnswer AskCriticalError(int code, std::string_view where);

/// Lets the user interface take its turn while a device keeps the program waiting, without waiting
/// itself: it deals with what the user did meanwhile, such as a resized screen, and answers true when
/// the user asked to stop waiting (Esc).
using DeviceWaitHook = bool (*)();

/// The installed wait hook; none lets a wait go on until its time-out.
extern DeviceWaitHook DeviceWaitHandler;

/// Gives the wait hook its turn; true when the user asked to stop waiting.
bool UserStopsWaiting();

/// The DOS error a failed operation returns after a critical error (19 write-protected, 21 not ready,
/// 28 out of paper, 29 write fault, 30 read fault, 31 general failure).
constexpr int DosErrorOfCritical(int code) {
    return 19 + code;
}

/// The critical error a device reports for a host error: ENOSPC is out of paper, EROFS write-protected,
/// EIO a write fault, a device that is not there or busy not ready, anything else a general failure.
int CriticalErrorOf(int hostErrno);

/// The critical error a disk reports for a host error, or -1 when DOS reports it as an ordinary error
/// (a missing file, no access, a full disk): EROFS is write-protected, EIO a read or write fault, a
/// device or medium that is not there not ready.
int DiskCriticalErrorOf(int hostErrno, bool writing);

/// After a disk operation failed with hostErrno: true when the error is critical and the handler,
/// asked about drive C (the host's root), answers Retry; an ordinary error asks nobody.
bool RetryDiskError(int hostErrno, bool writing);

} // namespace dos
