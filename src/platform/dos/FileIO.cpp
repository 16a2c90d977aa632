#include "platform/dos/FileIO.h"

#include "platform/dos/CriticalError.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCalls.h"
#include "platform/dos/SaveCopy.h"
#include "platform/dos/SaveTemps.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace dos {

detail::SaveCalls detail::Calls;

namespace {

using detail::SaveCalls;

// The host error a step of a save failed with, and whether it was writing (else reading).
struct Fault {
    int error = 0;
    bool writing = true;
};

// Records errno as the fault of the step that just failed; false, to end a chain of steps.
bool Failed(Fault& fault, bool writing = true) {
    fault = {errno, writing};
    return false;
}

// Whether the failed step is to be tried again: only a critical error asks the user.
bool Retry(const Fault& fault) {
    return RetryDiskError(fault.error, fault.writing);
}

std::string DirOf(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : hostPath.substr(0, slash);
}

std::string InDir(const std::string& dir, std::string_view name) {
    return (dir == "/" ? "" : dir) + "/" + std::string(name);
}

// The file that path finally names after following symbolic links; it need not exist yet. None when
// a link may not be followed: in a sticky folder that everybody may write, only a link of the user or
// of the folder's owner is followed, as the kernel does for the links it follows itself
// (fs.protected_symlinks); another user's link there could send the save to any file.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        struct stat dir {};
        if (stat(DirOf(path).c_str(), &dir) != 0) return std::nullopt;
        const bool openToAll = (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
        if (openToAll && st.st_uid != geteuid() && st.st_uid != dir.st_uid) return std::nullopt;
        std::vector<char> target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return path;
        const std::string link(target.data(), static_cast<std::size_t>(n));
        path = link.starts_with('/') ? link : InDir(DirOf(path), link);
    }
    return path; // a loop of links: creating the file fails later
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A new, empty file for a save of target, created exclusively with mode 0600 in dir.
int MakeTemp(const SaveCalls& calls, const std::string& dir, const std::string& target, std::string& path) {
    path = detail::NewTextPattern(dir, target);
    return calls.MakeTemp(path.data(), O_CLOEXEC);
}

// The progress a FileProgress asks for, if one lives, and the pieces it is told after.
const ByteProgress* Progress = nullptr;
constexpr std::size_t ProgressPiece = std::size_t{8} << 20;

bool WriteAll(const SaveCalls& calls, int fd, std::string_view bytes, Fault& fault) {
    while (!bytes.empty()) {
        const ssize_t n = calls.Write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO; // a disk that takes nothing has a write fault
        if (n <= 0) return Failed(fault);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool WriteParts(const SaveCalls& calls, int fd, std::initializer_list<std::string_view> parts, Fault& fault) {
    std::uint64_t total = 0, done = 0;
    for (std::string_view part : parts)
        total += part.size();
    for (std::string_view part : parts) {
        // In pieces only while someone is told how far the writing has come.
        const std::size_t piece = Progress != nullptr ? ProgressPiece : std::max<std::size_t>(part.size(), 1);
        for (std::size_t at = 0; at < part.size(); at += piece) {
            const std::string_view bytes = part.substr(at, piece);
            if (!WriteAll(calls, fd, bytes, fault)) return false;
            done += bytes.size();
            if (Progress != nullptr) (*Progress)(done, total);
        }
    }
    return true;
}

// Copies everything from the start of from to the start of to.
bool CopyContents(int from, int to, Fault& fault) {
    static const SaveCalls kPlain;
    char buffer[65536];
    for (off_t offset = 0;;) {
        const ssize_t n = pread(from, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failed(fault, false);
        if (n == 0) return true;
        if (lseek(to, offset, SEEK_SET) < 0) return Failed(fault);
        if (!WriteAll(kPlain, to, {buffer, static_cast<std::size_t>(n)}, fault)) return false;
        offset += n;
    }
}

// The file source copied into the new file out with the given mode and flushed; out is closed.
bool CopyAndFlush(const std::string& source, int out, mode_t mode, Fault& fault) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = (in >= 0 || Failed(fault, false)) && CopyContents(in, out, fault) &&
              (fchmod(out, mode) == 0 || Failed(fault)) && (fsync(out) == 0 || Failed(fault));
    if (close(out) != 0 && ok) ok = Failed(fault);
    if (in >= 0) close(in);
    return ok;
}

// The extended attributes of the file source, POSIX ACLs among them, given to the new file fd;
// false when one of them cannot be kept.
bool CopyAttributes(const SaveCalls& calls, const std::string& source, int fd) {
    std::vector<char> names;
    for (;;) {
        const ssize_t size = listxattr(source.c_str(), nullptr, 0);
        if (size < 0) return errno == ENOTSUP; // a file system without them has none to lose
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = listxattr(source.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) return false; // ERANGE: they changed in between
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char* name = names.data() + at;
        ssize_t size = getxattr(source.c_str(), name, nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        size = getxattr(source.c_str(), name, value.data(), value.size());
        if (size < 0 || calls.SetAttribute(fd, name, value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    return true;
}

// Flushes a folder's entries; false when the disk reports a failure (a file system that cannot
// flush folders at all has nothing to fail).
bool SyncDir(const SaveCalls& calls, const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    const bool ok = calls.FsyncFolder(fd) == 0 || errno == EINVAL || errno == EROFS;
    close(fd);
    return ok;
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A second name for the old contents in dir, by a hard link or else by a flushed copy; empty if
// neither works, with fault telling why the copy failed.
std::string HoldOldContents(const SaveCalls& calls, const std::string& target, const struct stat& old,
                            const std::string& dir, Fault& fault) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = detail::HoldName(dir, target, attempt);
        if (calls.Link(target.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) break;
    }
    for (;;) {
        std::string copy;
        const int out = MakeTemp(calls, dir, target, copy);
        if (out < 0) {
            Failed(fault);
            return {};
        }
        if (CopyAndFlush(target, out, old.st_mode & 0777, fault)) return copy;
        unlink(copy.c_str());
        if (!Retry(fault)) return {};
    }
}

// A whole, flushed copy of the old text before the file is written in place: beside it under the
// first free name of the .SAV scheme, else in the temporary folder under the file's whole path,
// where the user is told of it if the program does not live to remove it. It takes the scheme's name only
// once it is whole, so a kill while it is copied never leaves a short copy that looks like the old text.
WriteResult CopyOldText(const SaveCalls& calls, const std::string& target, std::string& copy) {
    for (bool beside = true;;) {
        Fault fault;
        std::string temp = detail::NewTextPattern(beside ? DirOf(target) : detail::TempFolder(), target);
        if (!beside) detail::RemoveLeftovers(detail::TempFolder(), target);
        const int out =
            beside ? mkostemp(temp.data(), O_CLOEXEC) : MakeTemp(calls, detail::TempFolder(), target, temp);
        if (out < 0 && beside) {
            beside = false;
            continue;
        }
        if (out < 0) {
            Failed(fault);
            if (Retry(fault)) continue;
            return WriteResult::CreateError;
        }
        if (CopyAndFlush(target, out, 0600, fault)) {
            // In the temporary folder the copy carries the file's whole path, where the next open
            // looks for it too; under its temporary name only as the last resort.
            const std::string named = beside ? detail::PublishSaveCopy(temp, target)
                                             : detail::PublishAwayCopy(temp, detail::TempFolder(), target);
            if (!named.empty() || !beside) {
                if (!named.empty()) unlink(temp.c_str());
                copy = named.empty() ? temp : named;
                return WriteResult::Ok;
            }
            unlink(temp.c_str());
            beside = false; // every name of the scheme is taken
            continue;
        }
        unlink(temp.c_str());
        if (!Retry(fault)) return WriteResult::WriteError;
    }
}

// Puts the contents of copy back into target, whose first bytes a failed write has replaced.
bool Restore(const std::string& copy, const std::string& target, off_t size) {
    const int in = open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    Fault ignored;
    bool ok =
        in >= 0 && out >= 0 && CopyContents(in, out, ignored) && ftruncate(out, size) == 0 && fsync(out) == 0;
    if (out >= 0) ok = close(out) == 0 && ok;
    if (in >= 0) close(in);
    return ok;
}

// Several names share the file, its owner or attributes cannot be kept, or its folder takes no new
// file: the old file itself takes the text, after a flushed copy of it exists that brings it back
// if writing fails. The copy becomes the backup, or goes once the new text is on disk.
WriteResult WriteInPlace(const SaveCalls& calls, const std::string& target, const struct stat& old,
                         std::initializer_list<std::string_view> parts, const std::string& backup) {
    std::string copy;
    if (const WriteResult copied = CopyOldText(calls, target, copy); copied != WriteResult::Ok) return copied;
    off_t length = 0;
    for (std::string_view part : parts)
        length += static_cast<off_t>(part.size());
    for (;;) {
        Fault fault;
        const int fd = calls.Open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            Failed(fault);
            if (Retry(fault)) continue;
            unlink(copy.c_str());
            return WriteResult::CreateError;
        }
        // Cut to the new length only after writing, so the file is never empty in between.
        bool ok = WriteParts(calls, fd, parts, fault) && (ftruncate(fd, length) == 0 || Failed(fault)) &&
                  (calls.Fsync(fd) == 0 || Failed(fault));
        if (calls.Close(fd) != 0 && ok) ok = Failed(fault);
        if (ok) break;
        // A retry writes the whole text again from the start; the copy still holds the old one.
        if (Retry(fault)) continue;
        // Unless the old text is back, its copy stays where the user is told of it.
        if (Restore(copy, target, old.st_size)) unlink(copy.c_str());
        return WriteResult::WriteError;
    }
    if (backup.empty()) {
        unlink(copy.c_str());
        return WriteResult::Ok;
    }
    if (chmod(copy.c_str(), old.st_mode & 0777) == 0 && rename(copy.c_str(), backup.c_str()) == 0) {
        SyncDir(calls, DirOf(backup));
        return WriteResult::Ok;
    }
    unlink(copy.c_str());
    return WriteResult::OkWithoutBackup;
}

// The new text goes to a temporary file that is renamed over the old name once it is on disk; a
// retry starts again with a new temporary file, so the old file is never touched before the rename.
WriteResult WriteReplacing(const SaveCalls& calls, const std::string& target, const struct stat* old,
                           std::initializer_list<std::string_view> parts, const std::string& backup,
                           const BackupQuestion& goOnWithoutBackup) {
    const std::string dir = DirOf(target);
    for (;;) {
        Fault fault;
        std::string temp;
        const int fd = MakeTemp(calls, dir, target, temp);
        if (fd < 0) {
            Failed(fault);
            // A folder the user may not write can still hold a file he may.
            if (old && (fault.error == EACCES || fault.error == EPERM))
                return WriteInPlace(calls, target, *old, parts, backup);
            if (Retry(fault)) continue;
            return WriteResult::CreateError;
        }
        if (old && (old->st_uid != geteuid() || old->st_gid != getegid()) &&
            calls.Fchown(fd, old->st_uid, old->st_gid) != 0) {
            close(fd);
            unlink(temp.c_str());
            return WriteInPlace(calls, target, *old, parts, backup);
        }
        bool ok = WriteParts(calls, fd, parts, fault) &&
                  (fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) == 0 || Failed(fault));
        if (ok && old && !CopyAttributes(calls, target, fd)) {
            close(fd);
            unlink(temp.c_str());
            return WriteInPlace(calls, target, *old, parts, backup);
        }
        ok = ok && (calls.Fsync(fd) == 0 || Failed(fault));
        if (calls.Close(fd) != 0 && ok) ok = Failed(fault);
        if (!ok) {
            unlink(temp.c_str());
            if (Retry(fault)) continue;
            return WriteResult::WriteError;
        }
        // The old contents get their second name before the new file takes the old name; without
        // one the user decides while the old file is still there, and a full disk saves nothing.
        Fault holdFault;
        const std::string held =
            backup.empty() ? std::string() : HoldOldContents(calls, target, *old, DirOf(backup), holdFault);
        if (!backup.empty() && held.empty() &&
            (holdFault.error == ENOSPC || (goOnWithoutBackup && !goOnWithoutBackup()))) {
            unlink(temp.c_str());
            return holdFault.error == ENOSPC ? WriteResult::WriteError : WriteResult::Declined;
        }
        if (rename(temp.c_str(), target.c_str()) != 0) {
            Failed(fault);
            unlink(temp.c_str());
            if (!held.empty()) unlink(held.c_str());
            if (Retry(fault)) continue;
            return WriteResult::WriteError;
        }
        // A backup that cannot be made does not undo the save; the caller tells the user.
        bool backupMade = held.empty() == backup.empty();
        if (!held.empty() && rename(held.c_str(), backup.c_str()) != 0) {
            unlink(held.c_str());
            backupMade = false;
        }
        // Until the folder is on disk the rename may be lost with the power: not yet saved.
        if (!SyncDir(calls, dir)) return WriteResult::WriteError;
        if (!backup.empty() && DirOf(backup) != dir) SyncDir(calls, DirOf(backup));
        return backupMade ? WriteResult::Ok : WriteResult::OkWithoutBackup;
    }
}

} // namespace

ReadResult ReadWholeFile(std::string_view dosPath, std::size_t limit, std::string& bytes) {
    bytes.clear();
    std::size_t length = 0;
    const ReadResult result = ReadWholeFileInto(
        dosPath, limit,
        [&bytes](std::size_t size) {
            bytes.resize(size);
            return reinterpret_cast<std::uint8_t*>(bytes.data());
        },
        length);
    bytes.resize(result == ReadResult::Ok ? length : 0);
    return result;
}

ReadResult ReadWholeFileInto(std::string_view dosPath, std::size_t limit, const RoomForFile& room,
                             std::size_t& length) {
    const SaveCalls& calls = detail::Calls;
    length = 0;
    if (IsDeviceName(dosPath)) return DeviceName(dosPath) == "NUL" ? ReadResult::Ok : ReadResult::ReadError;
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return ReadResult::NotFound;
    int fd = -1;
    for (;;) {
        // Non-blocking so that a named pipe cannot hang the program; it is refused below.
        fd = calls.Open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) break;
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return ReadResult::NotFound;
        if (error != EINTR && !RetryDiskError(error, false)) return ReadResult::ReadError;
    }
    struct stat st {};
    ReadResult result = ReadResult::Ok;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result = ReadResult::ReadError;
    } else if (static_cast<std::uint64_t>(st.st_size) > limit) {
        result = ReadResult::TooLarge;
    } else {
        // The file may grow while it is read: one byte beyond the limit tells.
        const std::size_t cap = limit == SIZE_MAX ? limit : limit + 1;
        std::size_t size = std::min(cap, static_cast<std::size_t>(st.st_size) + 1);
        std::uint8_t* bytes = room(size);
        std::size_t got = 0;
        while (result == ReadResult::Ok && bytes != nullptr) {
            if (got == size) {
                if (got >= cap) break;
                size = std::min(cap, std::max<std::size_t>(got * 2, 4096));
                bytes = room(size);
                if (bytes == nullptr) break;
            }
            const std::size_t want = Progress != nullptr ? std::min(size - got, ProgressPiece) : size - got;
            const ssize_t n = calls.Read(fd, bytes + got, want);
            if (n < 0 && (errno == EINTR || RetryDiskError(errno, false))) continue;
            if (n < 0) result = ReadResult::ReadError;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
            if (Progress != nullptr) (*Progress)(got, static_cast<std::uint64_t>(st.st_size));
        }
        if (got > limit || bytes == nullptr) result = ReadResult::TooLarge;
        length = got;
    }
    close(fd);
    if (result != ReadResult::Ok) length = 0;
    return result;
}

FileProgress::FileProgress(ByteProgress progress) {
    Progress = new ByteProgress(std::move(progress));
}

FileProgress::~FileProgress() {
    delete Progress;
    Progress = nullptr;
}

WriteResult WriteFileSafely(std::string_view dosPath, std::initializer_list<std::string_view> parts,
                            std::string_view backupDosPath, const BackupQuestion& goOnWithoutBackup) {
    const SaveCalls& calls = detail::Calls;
    // NUL swallows everything; printers and ports are no files to be replaced.
    if (IsDeviceName(dosPath))
        return DeviceName(dosPath) == "NUL" ? WriteResult::Ok : WriteResult::CreateError;
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return WriteResult::CreateError;
    const std::optional<std::string> followed = FollowLinks(*host);
    if (!followed) return WriteResult::CreateError;
    const std::string& target = *followed;
    // First, because a killed save's hold on the old text is a second name of the file: left
    // there, it would send this save and every later one the way of a hard-linked file.
    detail::RemoveLeftovers(DirOf(target), target);
    struct stat old {};
    bool exists = false;
    for (;;) {
        exists = stat(target.c_str(), &old) == 0;
        if (exists || errno == ENOENT) break;
        if (!RetryDiskError(errno, false)) return WriteResult::CreateError;
    }
    if (exists && !S_ISREG(old.st_mode)) return WriteResult::CreateError;
    // A write-protected disk is reported where the new file is created, with the chance to retry.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno != EROFS)
        return WriteResult::CreateError;
    std::string backup;
    bool backupMissing = false;
    if (exists && !backupDosPath.empty()) {
        const std::optional<std::string> backupHost =
            IsDeviceName(backupDosPath) ? std::nullopt : ToHostPath(backupDosPath);
        struct stat existing {};
        // Saving FOO.BAK itself with a backup name FOO.BAK must not turn the file into its own backup.
        const bool present = backupHost && stat(backupHost->c_str(), &existing) == 0;
        if (!backupHost || (present && S_ISDIR(existing.st_mode)))
            backupMissing = true;
        else if (!(present && SameFile(existing, old)))
            backup = *backupHost;
        if (backupMissing && goOnWithoutBackup && !goOnWithoutBackup()) return WriteResult::Declined;
    }
    const WriteResult result =
        exists && old.st_nlink > 1
            ? WriteInPlace(calls, target, old, parts, backup)
            : WriteReplacing(calls, target, exists ? &old : nullptr, parts, backup, goOnWithoutBackup);
    return result == WriteResult::Ok && backupMissing ? WriteResult::OkWithoutBackup : result;
}

void TidySaveLeftovers(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host || IsDeviceName(dosPath)) return;
    const std::optional<std::string> target = FollowLinks(*host);
    if (target) detail::RemoveLeftovers(DirOf(*target), *target);
}

} // namespace dos
