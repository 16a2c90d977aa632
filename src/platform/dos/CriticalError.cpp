/*
 * Maps host errno values to critical-error codes and puts them to an installable hook. Both hooks
 * are process-wide and start out null, which counts as Fail or as "keep waiting", so callers need
 * no check of their own.
 */
#include "platform/dos/CriticalError.h"

#include <cerrno>

namespace dos {

CriticalErrorHook CriticalErrorHandler = nullptr;
DeviceWaitHook DeviceWaitHandler = nullptr;

CriticalAnswer AskCriticalError(int code, std::string_view where) {
    return CriticalErrorHandler != nullptr ? CriticalErrorHandler(code, where) : CriticalAnswer::Fail;
}

bool UserStopsWaiting() {
    return DeviceWaitHandler != nullptr && DeviceWaitHandler();
}

int CriticalErrorOf(int hostErrno) {
    switch (hostErrno) {
    case ENOSPC:
        return ceOutOfPaper; // the printer drivers' word for paper out
    case EROFS:
        return ceWriteProtected;
    case EIO:
        return ceWriteFault;
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EBUSY:
    case EAGAIN:
        return ceNotReady;
    default:
        return ceGeneralFailure;
    }
}

int DiskCriticalErrorOf(int hostErrno, bool writing) {
    switch (hostErrno) {
    case EROFS:
        return ceWriteProtected;
    case EIO:
        return writing ? ceWriteFault : ceReadFault;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return ceNotReady;
    default:
        // Codes start at 0 (write-protected), so "not critical" has to be negative.
        return -1;
    }
}

bool RetryDiskError(int hostErrno, bool writing) {
    const int code = DiskCriticalErrorOf(hostErrno, writing);
    // ENOENT gives -1 and returns false unasked; EIO while reading gives 11 and goes to the
    // handler.
    return code >= 0 && AskCriticalError(code, "C") == CriticalAnswer::Retry;
}

} // namespace dos
