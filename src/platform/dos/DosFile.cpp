/*
 * Carries out DOS file calls on host descriptors, for disk files and devices alike. Open settles
 * the kind: disk files and NUL become plain descriptors, other devices are remembered by name, and
 * a spooled one only gathers bytes until Close hands them over as one job. Critical errors of disk
 * opens, reads and writes are put to the handler, which may have the step repeated before a DOS
 * error is returned. The free functions work on paths alone.
 */
#include "platform/dos/DosFile.h"

#include "platform/dos/CriticalError.h"
#include "platform/dos/DosError.h"
#include "platform/dos/DosName.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/SaveCalls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace dos {

namespace {

// The DOS error of a failed step on a disk file: that of the critical error once the handler has
// answered Fail, else the ordinary one.
int DiskError(int hostErrno, bool writing, const std::string& hostPath) {
    // EIO on a write gives code 10 and so DOS error 29; ENOENT gives -1 and takes the ordinary
    // mapping.
    const int code = DiskCriticalErrorOf(hostErrno, writing);
    return code >= 0 ? DosErrorOfCritical(code) : DosErrorOf(hostErrno, hostPath);
}

} // namespace

DosFile::~DosFile() {
    // Closes the descriptor but starts no spooler and reports no error; a caller who needs the job
    // printed or the result known must call Close first.
    if (fd_ >= 0) close(fd_);
}

// The source is left with -1 and not spooling, so its destructor cannot close the descriptor that
// now belongs here.
DosFile::DosFile(DosFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), hostPath_(std::move(other.hostPath_)),
      device_(std::move(other.device_)), route_(std::move(other.route_)), spooled_(std::move(other.spooled_)),
      spooling_(std::exchange(other.spooling_, false)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    // Assigning an object to itself would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        hostPath_ = std::move(other.hostPath_);
        device_ = std::move(other.device_);
        route_ = std::move(other.route_);
        spooled_ = std::move(other.spooled_);
        spooling_ = std::exchange(other.spooling_, false);
    }
    return *this;
}

// Leaves hostPath_ alone, because Close still maps its error with it after this call.
void DosFile::Reset() {
    device_.clear();
    spooled_.clear();
    spooling_ = false;
}

int DosFile::Open(std::string_view dosPath, OpenMode mode) {
    if (IsOpen()) Close();
    Reset();
    int flags = mode == OpenMode::Read     ? O_RDONLY
                : mode == OpenMode::Create ? O_WRONLY | O_CREAT | O_TRUNC
                                           : O_RDWR;
    bool disk = true;
    if (IsDeviceName(dosPath)) {
        // A device, never a file named after it.
        const std::string_view device = DeviceName(dosPath);
        int fd = -1;
        // Every mode but Create counts as reading here, so only NUL can be opened with the others.
        const int error = OpenDevice(device, mode != OpenMode::Create, route_, fd);
        if (error != deOk) return error;
        if (route_.kind != DeviceRoute::Kind::Discard) {
            device_ = device;
            hostPath_ = route_.hostPath;
            fd_ = fd;
            spooling_ = route_.kind == DeviceRoute::Kind::Spooler;
            return deOk;
        }
        // NUL goes on through the ordinary open below, so later reads and writes treat it like a
        // file.
        hostPath_ = "/dev/null";
        flags &= ~(O_CREAT | O_TRUNC);
        disk = false;
    } else {
        const std::optional<std::string> host = ToHostPath(dosPath);
        if (!host) return deInvalidDrive;
        hostPath_ = *host;
    }
    int fd = -1;
    for (;;) {
        // Non-blocking so that opening a named pipe cannot hang the program.
        fd = detail::Calls.Open(hostPath_.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) break;
        // Kept at once, since the handler's own calls may change errno.
        const int error = errno;
        const bool writing = mode != OpenMode::Read;
        // An interrupted call is repeated without asking anyone.
        if (error == EINTR || (disk && RetryDiskError(error, writing))) continue;
        return disk ? DiskError(error, writing, hostPath_) : DosErrorOf(error, hostPath_);
    }
    struct stat st {};
    // The host lets a directory be opened for reading, so it is turned away here, before fd_ is
    // set.
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return deAccessDenied;
    }
    // Non-blocking mode was for the open alone; Read and Write have no case for EAGAIN and would
    // report it as a general failure.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    return deOk;
}

int DosFile::Read(void* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    if (fd_ < 0) return deInvalidHandle;
    ssize_t n;
    while ((n = detail::Calls.Read(fd_, buffer, count)) < 0) {
        const int error = errno;
        if (error == EINTR || RetryDiskError(error, false)) continue;
        return DiskError(error, false, hostPath_);
    }
    // One successful read is enough, so got may be less than count; 0 with deOk is the end of the
    // file.
    got = static_cast<std::size_t>(n);
    return deOk;
}

int DosFile::Write(std::string_view bytes) {
    if (spooling_) {
        // Nothing reaches the printer yet, so errors of the spooler show only in the result of
        // Close.
        spooled_ += bytes;
        return deOk;
    }
    if (fd_ < 0) return deInvalidHandle;
    if (!device_.empty()) return WriteDevice(fd_, device_, bytes);
    while (!bytes.empty()) {
        const ssize_t n = detail::Calls.Write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the
            // other 6.
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        const int error = n == 0 ? EIO : errno; // a disk that takes nothing has a write fault
        if (error == EINTR || RetryDiskError(error, true)) continue;
        return DiskError(error, true, hostPath_);
    }
    return deOk;
}

int DosFile::Seek(std::uint64_t position) {
    if (spooling_ || !device_.empty()) return IsOpen() ? deOk : deInvalidHandle; // devices have no position
    if (fd_ < 0) return deInvalidHandle;
    if (lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return DosErrorOf(errno, hostPath_);
    return deOk;
}

int DosFile::Size(std::uint64_t& size) const {
    size = 0;
    // A spooled device has no descriptor and would otherwise count as not open.
    if (spooling_) return deOk;
    if (fd_ < 0) return deInvalidHandle;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return DosErrorOf(errno, hostPath_);
    size = static_cast<std::uint64_t>(st.st_size);
    return deOk;
}

bool DosFile::IsRegularFile() const {
    struct stat st {};
    return fd_ >= 0 && !spooling_ && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
}

int DosFile::Close() {
    if (spooling_) {
        const int error = SpoolJob(route_, device_, spooled_);
        // The job is dropped whether it was printed or not, and a second Close gives
        // deInvalidHandle.
        Reset();
        return error;
    }
    if (fd_ < 0) return deInvalidHandle;
    // fd_ is cleared even when close fails, because Linux has usually released the number by then
    // and another file may be using it.
    const int result = close(std::exchange(fd_, -1));
    // Noted before Reset clears the name.
    const bool device = !device_.empty();
    Reset();
    if (result == 0) return deOk;
    return device         ? DosErrorOfCritical(CriticalErrorOf(errno))
           : errno == EIO ? deWriteFault
                          : DosErrorOf(errno, hostPath_);
}

int Rename(std::string_view oldDosPath, std::string_view newDosPath) {
    if (IsDeviceName(oldDosPath) || IsDeviceName(newDosPath)) return deAccessDenied;
    const std::optional<std::string> oldHost = ToHostPath(oldDosPath);
    const std::optional<std::string> newResolved = ToHostPath(newDosPath);
    if (!oldHost || !newResolved) return deInvalidDrive;
    struct stat oldSt {
    }, newSt{};
    // lstat looks at a link itself, as rename moves the link and not its target.
    if (lstat(oldHost->c_str(), &oldSt) != 0) return DosErrorOf(errno, *oldHost);
    // DOS never renames over another file; only a change of case may hit the same entry.
    if (lstat(newResolved->c_str(), &newSt) == 0 &&
        (newSt.st_dev != oldSt.st_dev || newSt.st_ino != oldSt.st_ino))
        return deAccessDenied;
    // The new name keeps the spelling typed for it, so a change of case is a real rename.
    const PathParts parts = FSplit(FExpand(newDosPath));
    const std::optional<std::string> newDir = ToHostPath(parts.Dir);
    // The root adds nothing in front, so the path does not start with two slashes: in the root X
    // becomes /X, in /d it becomes /d/X.
    std::string newHost = (*newDir == "/" ? "" : *newDir) + "/" + HostTextOf(parts.Name + parts.Ext);
    if (rename(oldHost->c_str(), newHost.c_str()) != 0) {
        const int error = DosErrorOf(errno, newHost);
        // A name that is taken gets the same answer here as from the check above.
        return error == deFileExists ? deAccessDenied : error;
    }
    return deOk;
}

int Delete(std::string_view dosPath) {
    if (IsDeviceName(dosPath)) return deAccessDenied;
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return deInvalidDrive;
    // unlink removes a link, not its target. On Linux it refuses a directory with EISDIR, which
    // becomes deAccessDenied.
    if (unlink(host->c_str()) != 0) return DosErrorOf(errno, *host);
    return deOk;
}

int MakeDirectories(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(dosPath);
    if (!host) return deInvalidDrive;
    // Starts behind the leading slash and makes one level at a time: /a/b gives /a, then, with no
    // slash left, /a/b itself.
    for (std::size_t end = host->find('/', 1);; end = host->find('/', end + 1)) {
        const std::string part = host->substr(0, end);
        struct stat st {};
        // EEXIST is no failure, as another program may have made the directory between the two
        // calls. New directories are open to the user alone.
        if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return DosErrorOf(errno, part);
        if (end == std::string::npos) break;
    }
    struct stat st {};
    // Catches a last part that exists but is a file, which the loop passes over.
    if (stat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dePathNotFound;
    return deOk;
}

bool Exists(std::string_view dosPath) {
    const std::optional<std::string> host = ToHostPath(dosPath);
    struct stat st {};
    // stat follows links, so a broken link counts as missing; a directory counts as existing.
    return host && stat(host->c_str(), &st) == 0;
}

} // namespace dos
