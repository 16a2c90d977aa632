#include "platform/dos/FileIO.h"

#include "platform/dos/CriticalError.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCalls.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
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

// The file that path finally names after following symbolic links; it need not exist yet.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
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

// A new, empty file, created exclusively with mode 0600 in dir.
int MakeTemp(const SaveCalls& calls, const std::string& dir, std::string& path) {
    path = InDir(dir, ".sav~XXXXXX");
    return calls.MakeTemp(path.data(), O_CLOEXEC);
}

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
    for (std::string_view part : parts)
        if (!WriteAll(calls, fd, part, fault)) return false;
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

void SyncDir(const std::string& dir) {
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A complete, flushed copy of the file source as a new temporary file in dir; nothing is left of
// it when it fails.
WriteResult CopyToTemp(const SaveCalls& calls, const std::string& source, const std::string& dir,
                       std::string& copyPath, Fault& fault) {
    const int in = open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        Failed(fault, false);
        return WriteResult::CreateError;
    }
    const int out = MakeTemp(calls, dir, copyPath);
    if (out < 0) {
        Failed(fault);
        close(in);
        return WriteResult::CreateError;
    }
    struct stat st {};
    bool ok = (fstat(in, &st) == 0 || Failed(fault, false)) && CopyContents(in, out, fault) &&
              (fchmod(out, st.st_mode & 0777) == 0 || Failed(fault)) && (fsync(out) == 0 || Failed(fault));
    if (close(out) != 0 && ok) ok = Failed(fault);
    close(in);
    if (ok) return WriteResult::Ok;
    unlink(copyPath.c_str());
    return WriteResult::WriteError;
}

// CopyToTemp, tried again while a critical error gets the answer Retry.
WriteResult CopyToTempAsking(const SaveCalls& calls, const std::string& source, const std::string& dir,
                             std::string& copyPath) {
    for (;;) {
        Fault fault;
        const WriteResult copied = CopyToTemp(calls, source, dir, copyPath, fault);
        if (copied == WriteResult::Ok || !Retry(fault)) return copied;
    }
}

// A second name for the old contents in dir, by a hard link or else by a copy; empty if neither works.
std::string HoldOldContents(const SaveCalls& calls, const std::string& target, const std::string& dir) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            InDir(dir, ".bak~" + std::to_string(getpid()) + "~" + std::to_string(attempt));
        if (calls.Link(target.c_str(), name.c_str()) == 0) return name;
        if (errno != EEXIST) break;
    }
    std::string copy;
    return CopyToTempAsking(calls, target, dir, copy) == WriteResult::Ok ? copy : std::string();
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

// Several names share the file, or its owner cannot be kept: the old file itself takes the text,
// after a flushed copy of it exists that brings it back if writing fails.
WriteResult WriteInPlace(const SaveCalls& calls, const std::string& target, const struct stat& old,
                         std::initializer_list<std::string_view> parts, const std::string& backup) {
    const std::string copyDir = DirOf(backup.empty() ? target : backup);
    std::string copy;
    if (const WriteResult copied = CopyToTempAsking(calls, target, copyDir, copy); copied != WriteResult::Ok)
        return copied;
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
        if (Restore(copy, target, old.st_size))
            unlink(copy.c_str());
        else if (!backup.empty())
            rename(copy.c_str(), backup.c_str()); // the only whole copy of the old text: keep it findable
        return WriteResult::WriteError;
    }
    if (backup.empty() || rename(copy.c_str(), backup.c_str()) != 0) unlink(copy.c_str());
    SyncDir(copyDir);
    return WriteResult::Ok;
}

// The new text goes to a temporary file that is renamed over the old name once it is on disk; a
// retry starts again with a new temporary file, so the old file is never touched before the rename.
WriteResult WriteReplacing(const SaveCalls& calls, const std::string& target, const struct stat* old,
                           std::initializer_list<std::string_view> parts, const std::string& backup) {
    const std::string dir = DirOf(target);
    for (;;) {
        Fault fault;
        std::string temp;
        const int fd = MakeTemp(calls, dir, temp);
        if (fd < 0) {
            Failed(fault);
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
                  (fchmod(fd, old ? old->st_mode & 07777 : NewFileMode()) == 0 || Failed(fault)) &&
                  (calls.Fsync(fd) == 0 || Failed(fault));
        if (calls.Close(fd) != 0 && ok) ok = Failed(fault);
        if (!ok) {
            unlink(temp.c_str());
            if (Retry(fault)) continue;
            return WriteResult::WriteError;
        }
        // The old contents get their second name before the new file takes the old name.
        const std::string held =
            backup.empty() ? std::string() : HoldOldContents(calls, target, DirOf(backup));
        if (rename(temp.c_str(), target.c_str()) != 0) {
            Failed(fault);
            unlink(temp.c_str());
            if (!held.empty()) unlink(held.c_str());
            if (Retry(fault)) continue;
            return WriteResult::WriteError;
        }
        // A backup that cannot be made does not undo the save.
        if (!held.empty() && rename(held.c_str(), backup.c_str()) != 0) unlink(held.c_str());
        SyncDir(dir);
        if (!backup.empty() && DirOf(backup) != dir) SyncDir(DirOf(backup));
        return WriteResult::Ok;
    }
}

} // namespace

ReadResult ReadWholeFile(std::string_view dosPath, std::size_t limit, std::string& bytes) {
    const SaveCalls& calls = detail::Calls;
    bytes.clear();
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
        bytes.resize(std::min(cap, static_cast<std::size_t>(st.st_size) + 1));
        std::size_t got = 0;
        while (result == ReadResult::Ok) {
            if (got == bytes.size()) {
                if (got >= cap) break;
                bytes.resize(std::min(cap, std::max<std::size_t>(got * 2, 4096)));
            }
            const ssize_t n = calls.Read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && (errno == EINTR || RetryDiskError(errno, false))) continue;
            if (n < 0) result = ReadResult::ReadError;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        if (got > limit) result = ReadResult::TooLarge;
        bytes.resize(got);
    }
    close(fd);
    if (result != ReadResult::Ok) bytes.clear();
    return result;
}

WriteResult WriteFileSafely(std::string_view dosPath, std::initializer_list<std::string_view> parts,
                            std::string_view backupDosPath) {
    const SaveCalls& calls = detail::Calls;
    // NUL swallows everything; printers and ports are no files to be replaced.
    if (IsDeviceName(dosPath))
        return DeviceName(dosPath) == "NUL" ? WriteResult::Ok : WriteResult::CreateError;
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return WriteResult::CreateError;
    const std::string target = FollowLinks(*host);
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
    if (exists && !backupDosPath.empty() && !IsDeviceName(backupDosPath)) {
        const std::optional<std::string> backupHost = ToHostPath(backupDosPath);
        struct stat existing {};
        // Saving FOO.BAK itself with a backup name FOO.BAK must not turn the file into its own backup.
        if (backupHost && !(stat(backupHost->c_str(), &existing) == 0 && SameFile(existing, old)))
            backup = *backupHost;
    }
    if (exists && old.st_nlink > 1) return WriteInPlace(calls, target, old, parts, backup);
    return WriteReplacing(calls, target, exists ? &old : nullptr, parts, backup);
}

} // namespace dos
