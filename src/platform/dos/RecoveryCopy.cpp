/*
 * Keeps a locked file in the state folder while a text is open, and finds such files left or held
 * by other processes. Its name is a key made from the text's host path, then the process number;
 * the search builds the same key and reads the digits behind it. The lock hangs on the open
 * descriptor and goes when the process ends, which tells a copy in use from one left behind. Until
 * Open has succeeded, the other steps do nothing.
 */
#include "platform/dos/RecoveryCopy.h"

#include "platform/dos/CopyNames.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/FdWrite.h"
#include "platform/dos/StateFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dos {

namespace {

// Room for the process number within the 255 bytes of a name.
constexpr std::size_t KeyRoom = 200;

// What the names of a file's copies begin with: its whole path, or for a path too long for a name
// its end after a number made from the whole of it.
std::string KeyOf(const std::string& hostPath) {
    std::string key = AwayCopyName(hostPath, "~");
    if (key.size() <= KeyRoom) return key;
    std::uint64_t hash = 14695981039346656037ULL; // FNV-1a: the same number in every run
    for (const unsigned char c : hostPath)
        hash = (hash ^ c) * 1099511628211ULL;
    char number[17];
    std::snprintf(number, sizeof number, "%016llx", static_cast<unsigned long long>(hash));
    // A key of 250 bytes becomes 16 hex digits and its own last 184 bytes, 200 in all. The number
    // tells apart long paths that end alike.
    return number + key.substr(key.size() - (KeyRoom - 16));
}

std::optional<std::string> HostPathOf(std::string_view dosPath) {
    return ToHostPath(FExpand(dosPath));
}

// Flushing a file does not put its name on disk; the folder must be flushed for that. Failure is
// ignored.
void SyncFolder(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A new copy file at path, created for this program alone and locked; -1 when that fails.
int CreateLocked(const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // Fails at once rather than waiting when another descriptor holds the lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

std::string RecoveryFolder() {
    return StateFolder() + "/recover";
}

RecoveryCopy::~RecoveryCopy() {
    Close();
}

bool RecoveryCopy::Open(std::string_view dosPath) {
    Close();
    const std::optional<std::string> host = HostPathOf(dosPath);
    const std::string folder = RecoveryFolder();
    if (!host || !MakeOwnFolder(folder)) return false;
    path_ = folder + "/" + KeyOf(*host) + std::to_string(getpid());
    fd_ = CreateLocked(path_);
    empty_ = true;
    return fd_ >= 0;
}

bool RecoveryCopy::Write(std::initializer_list<std::string_view> parts) {
    if (fd_ < 0) return false;
    // The ending is not a digit, so FindRecoveryCopies passes over a half-written file.
    const std::string temp = path_ + ".neu";
    const int fd = CreateLocked(temp);
    if (fd < 0) return false;
    bool ok = true;
    for (std::string_view part : parts)
        ok = ok && WriteAll(fd, part);
    // The lock belongs to the file, not its name, and moves along with the rename: whichever file
    // path_ names, old or new, is locked.
    ok = ok && rename(temp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        close(fd);
        return false;
    }
    // Only now may the old file's lock go, as it no longer has a name.
    close(fd_);
    fd_ = fd;
    empty_ = false;
    unflushed_ = true;
    return true;
}

void RecoveryCopy::Flush() {
    if (fd_ < 0 || !unflushed_) return;
    fdatasync(fd_);
    SyncFolder(path_.substr(0, path_.find_last_of('/')));
    unflushed_ = false;
}

void RecoveryCopy::Clear() {
    if (fd_ < 0 || empty_) return;
    // Emptied in place, so the file and its lock remain as the sign that the text is open. If this
    // fails, empty_ stays false and a later Clear tries again.
    if (ftruncate(fd_, 0) == 0) empty_ = true;
}

void RecoveryCopy::Close() {
    if (fd_ < 0) return;
    // The name goes before the lock, so no other program finds an unlocked copy here.
    unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
}

std::vector<RecoveryFound> FindRecoveryCopies(std::string_view dosPath) {
    std::vector<RecoveryFound> found;
    const std::optional<std::string> host = HostPathOf(dosPath);
    if (!host) return found;
    const std::string folder = RecoveryFolder();
    const std::string key = KeyOf(*host);
    for (const std::string& name : FolderNames(folder)) {
        if (!name.starts_with(key)) continue;
        const std::string number = name.substr(key.size());
        // Nine digits at most, 999999999, fit an int, so stoi below cannot throw.
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        RecoveryFound copy{folder + "/" + name, std::stoi(number)};
        if (copy.process == getpid()) continue;
        const int fd = open(copy.hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
            if (fd >= 0) close(fd);
            continue;
        }
        // A shared lock is refused while the owner holds its exclusive one. If it is granted, the
        // close below gives it back.
        copy.inUse = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        copy.size = static_cast<std::uint64_t>(st.st_size);
        copy.written = st.st_mtime;
        close(fd);
        found.push_back(copy);
    }
    return found;
}

void RemoveRecoveryCopy(const RecoveryFound& copy) {
    unlink(copy.hostPath.c_str());
}

} // namespace dos
