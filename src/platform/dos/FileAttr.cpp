/*
 * Derives the DOS attribute byte from a host entry's status, name and write permission, looking
 * these up first when given a DOS path.
 */
#include "platform/dos/FileAttr.h"

#include "platform/dos/DosError.h"
#include "platform/dos/DosPath.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dos {

std::uint8_t AttributesOf(const struct stat& st, std::string_view name, bool writable) {
    std::uint8_t attr = S_ISDIR(st.st_mode) ? faDirectory : S_ISREG(st.st_mode) ? faArchive : faSysFile;
    if (name.starts_with('.') && name != "." && name != "..") attr |= faHidden;
    if (!writable) attr |= faReadOnly;
    return attr;
}

int GetFAttr(std::string_view dosPath, std::uint8_t& attr) {
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return deInvalidDrive;
    struct stat st {};
    // A broken link fails stat, so lstat describes the link itself, which then counts as a system
    // file.
    if (stat(host->c_str(), &st) != 0 && lstat(host->c_str(), &st) != 0) return DosErrorOf(errno, *host);
    // Without a slash, npos + 1 wraps to 0 and the whole string is the name.
    const std::string_view name = std::string_view(*host).substr(host->find_last_of('/') + 1);
    attr = AttributesOf(st, name, faccessat(AT_FDCWD, host->c_str(), W_OK, AT_EACCESS) == 0);
    return deOk;
}

} // namespace dos
