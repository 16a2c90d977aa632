/*
 * Maps an errno to a DOS error code by a fixed switch. Only ENOENT looks at the disk again,
 * because the host has one error where DOS has two; a value not listed becomes a general failure.
 */
#include "platform/dos/DosError.h"

#include <cerrno>
#include <sys/stat.h>

namespace dos {

int DosErrorOf(int hostErrno, const std::string& hostPath) {
    switch (hostErrno) {
    case 0:
        return deOk;
    case ENOENT: {
        const std::size_t slash = hostPath.find_last_of('/');
        // The directory to check: /a/b gives /a, /b gives the root and b the current directory.
        // Without the case for slash 0 the name would be empty, and stat fails on that.
        const std::string dir = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : hostPath.substr(0, slash);
        struct stat st {};
        return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? deFileNotFound : dePathNotFound;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return dePathNotFound;
    case EMFILE:
    case ENFILE:
        return deTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case ENOTEMPTY:
        return deAccessDenied;
    case EROFS:
        return deWriteProtected;
    case EBADF:
        return deInvalidHandle;
    case EEXIST:
        return deFileExists;
    case ENOSPC:
    case EDQUOT:
        return deDiskFull;
    default:
        return deGeneralFailure;
    }
}

} // namespace dos
