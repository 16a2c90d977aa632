#pragma once
// The host calls through which WriteFileSafely writes the new text; tests replace them to make a
// save fail at a chosen step. Not part of the program's interface: the program uses FileIO.h.
#include "platform/dos/FileIO.h"

#include <cstddef>
#include <functional>
#include <sys/types.h>
#include <unistd.h>

namespace dos::detail {

/// The calls that touch the file holding the new text (the temporary file or, in place, the old
/// file itself). A replacement for Close must close the descriptor even when it reports a failure.
struct SaveCalls {
    std::function<ssize_t(int, const void*, std::size_t)> Write = ::write; ///< writes new text
    std::function<int(int)> Fsync = ::fsync;                               ///< flushes the new text
    std::function<int(int)> Close = ::close;                               ///< closes the new file
    std::function<int(int, uid_t, gid_t)> Fchown = ::fchown;               ///< gives it the old owner
    std::function<int(const char*, const char*)> Link = ::link; ///< keeps the old file for the backup
};

/// WriteFileSafely with the given calls.
WriteResult WriteFileSafely(const SaveCalls& calls, std::string_view dosPath,
                            std::initializer_list<std::string_view> parts, std::string_view backupDosPath);

} // namespace dos::detail
