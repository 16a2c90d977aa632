#pragma once
// The host calls through which the file functions read and write files on disk; tests replace them
// for a while to make a load or save fail at a chosen step. Not part of the program's interface: the
// program uses FileIO.h and DosFile.h.
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace dos::detail {

/// The calls that open, read and write disk files (DosFile, ReadWholeFile) and that write the new
/// text of a save (the temporary file or, in place, the old file itself). A replacement for Close
/// must close the descriptor even when it reports a failure.
struct SaveCalls {
    std::function<int(const char*, int)> Open = [](const char* path, int flags) {
        return ::open(path, flags, 0666);
    };                                                             ///< opens a disk file
    std::function<int(char*, int)> MakeTemp = ::mkostemp;          ///< creates the new file
    std::function<ssize_t(int, void*, std::size_t)> Read = ::read; ///< reads a disk file
    std::function<ssize_t(int, const void*, std::size_t)> Write =
        ::write;                                                ///< writes a disk file, the new text
    std::function<int(int)> Fsync = ::fsync;                    ///< flushes the new text
    std::function<int(int)> FsyncFolder = ::fsync;              ///< flushes the folder after the rename
    std::function<int(int)> Close = ::close;                    ///< closes the new file
    std::function<int(int, uid_t, gid_t)> Fchown = ::fchown;    ///< gives it the old owner
    std::function<int(const char*, const char*)> Link = ::link; ///< keeps the old file for the backup
    std::function<int(int, const char*, const void*, std::size_t, int)> SetAttribute =
        ::fsetxattr; ///< gives it an extended attribute of the old file
};

/// The calls in use; the host's own unless a test has replaced some.
extern SaveCalls Calls;

} // namespace dos::detail
