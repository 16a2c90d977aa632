/*
 * Takes a stamp with a single stat call; a name without a host path and a failed stat both give
 * the default stamp, so two such results compare equal.
 */
#include "platform/dos/FileStamp.h"

#include "platform/dos/DosPath.h"

#include <sys/stat.h>

namespace dos {

FileStamp StampOf(std::string_view dosPath) {
    FileStamp stamp;
    const std::optional<std::string> host = ToHostPath(dosPath);
    struct stat st {};
    if (!host || stat(host->c_str(), &st) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.seconds = st.st_mtim.tv_sec;
    stamp.nanoseconds = st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace dos
