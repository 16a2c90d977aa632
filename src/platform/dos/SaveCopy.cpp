/*
 * Writes copies of a text under the names of a fixed scheme and finds the newest such copy again.
 * Both emergency writers build a list of folders and hand it to WriteCopy, which takes the first
 * folder where creating, writing, flushing and closing all succeed. FindSaveCopy goes through the
 * same names but looks only in the file's own folder, so a copy that went to a fallback folder is
 * not found by it.
 */
#include "platform/dos/SaveCopy.h"

#include "platform/dos/DosPath.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace {

// The root keeps its slash: "/A.TXT" gives "/", where cutting at the slash would give an empty
// string.
std::string DirOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

std::string BaseOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// The names of the scheme for a file name, in the order they are taken.
std::vector<std::string> SchemeNames(const std::string& name) {
    // Only the last extension is replaced, so "a.b.txt" gives "a.b.SAV"; a name whose only dot
    // comes first is kept whole, as ".profile.SAV".
    const std::size_t dot = name.find_last_of('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    std::vector<std::string> names = {stem + ".SAV"};
    for (char digit = '1'; digit <= '9'; ++digit)
        names.push_back(stem + ".SA" + digit);
    return names;
}

std::string InDir(const std::string& dir, const std::string& name) {
    return (dir == "/" ? "" : dir) + "/" + name;
}

int CreateIn(const std::string& dir, const std::string& name, std::string& copyPath) {
    for (const std::string& candidate : SchemeNames(name)) {
        copyPath = InDir(dir, candidate);
        // O_EXCL makes an existing name fail with EEXIST, even a dangling link, so an earlier copy
        // is never overwritten; mode 0600 keeps the text from other users.
        const int fd = open(copyPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1; // the folder refuses: the next names fare no better
    }
    return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take only part of the bytes; the loop goes on with the rest and repeats a call
        // that a signal interrupted before it wrote anything.
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The copy under name in the first of dirs that takes it; its DOS path, or empty.
std::string WriteCopy(const std::vector<std::string>& dirs, const std::string& name,
                      std::initializer_list<std::string_view> parts) {
    for (const std::string& dir : dirs) {
        std::string copyPath;
        const int fd = CreateIn(dir, name, copyPath);
        if (fd < 0) continue;
        bool ok = true;
        // After the first failure the remaining parts are skipped, but the descriptor is still
        // closed below.
        for (std::string_view part : parts)
            ok = ok && WriteAll(fd, part);
        // The call stands left of && so that it runs even when ok is already false; the same order
        // in the next line keeps the descriptor from leaking.
        ok = fsync(fd) == 0 && ok;
        ok = close(fd) == 0 && ok;
        if (ok) return ToDosPath(copyPath);
        unlink(copyPath.c_str()); // a half copy would look whole
    }
    return {};
}

// The current folder, then the home, for a copy that has no folder of its own.
std::vector<std::string> FallbackDirs() {
    std::vector<std::string> dirs;
    // With a null buffer getcwd allocates the string itself, hence the free after copying.
    if (char* here = getcwd(nullptr, 0)) {
        dirs.emplace_back(here);
        std::free(here);
    }
    // A relative HOME is passed over, as it would depend on the current folder.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') dirs.emplace_back(home);
    return dirs;
}

} // namespace

std::string WriteEmergencyCopy(std::string_view dosPath, std::initializer_list<std::string_view> parts) {
    const std::optional<std::string> host = ToHostPath(FExpand(dosPath));
    if (!host) return WriteUntitledEmergencyCopy(parts);
    // The file's own folder goes first, since WriteCopy tries the folders in order.
    std::vector<std::string> dirs = {DirOf(*host)};
    for (std::string& dir : FallbackDirs())
        dirs.push_back(std::move(dir));
    return WriteCopy(dirs, BaseOf(*host), parts);
}

std::string WriteUntitledEmergencyCopy(std::initializer_list<std::string_view> parts) {
    return WriteCopy(FallbackDirs(), "VELUMAR", parts);
}

std::optional<SaveCopyFound> FindSaveCopy(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(FExpand(dosPath));
    if (!host) return std::nullopt;
    struct stat file {};
    // stat follows a link, so the times and identity compared below are those of the file it leads
    // to.
    const bool exists = stat(host->c_str(), &file) == 0;
    std::optional<SaveCopyFound> found;
    struct stat newest {};
    for (const std::string& name : SchemeNames(BaseOf(*host))) {
        const std::string path = InDir(DirOf(*host), name);
        struct stat copy {};
        // lstat does not follow links, so a link or folder bearing a scheme name is not taken for
        // a copy.
        if (lstat(path.c_str(), &copy) != 0 || !S_ISREG(copy.st_mode)) continue;
        if (exists && copy.st_dev == file.st_dev && copy.st_ino == file.st_ino) continue; // BRIEF.SAV itself
        const auto later = [](const struct stat& a, const struct stat& b) {
            return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                        : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
        };
        // On equal times the name earlier in the scheme stays, so .SAV wins over .SA1.
        if (found && !later(copy, newest)) continue;
        newest = copy;
        // A copy with exactly the file's time does not count as newer; the nanoseconds decide only
        // when the seconds are equal.
        found = SaveCopyFound{ToDosPath(path), !exists || later(copy, file)};
    }
    return found;
}

// Shares CreateIn with the emergency copies but tries only the file's own folder; the caller owns
// the returned descriptor.
int detail::CreateSaveCopy(const std::string& hostPath, std::string& copyPath) {
    return CreateIn(DirOf(hostPath), BaseOf(hostPath), copyPath);
}

} // namespace dos
