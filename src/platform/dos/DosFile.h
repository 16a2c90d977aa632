#pragma once
// Files and character devices opened by DOS path, with DOS error codes; renaming, deleting, existence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/Devices.h"

namespace dos {

/// How DosFile::Open opens a file.
enum class OpenMode {
    Read,      ///< an existing file, for reading
    Create,    ///< a new or emptied file, for writing
    ReadWrite, ///< an existing file, for reading and writing
};

/// An open file or device; closed when destroyed. Every operation returns a DOS error code.
class DosFile {
public:
    DosFile() = default;
    ~DosFile();
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    /// Opens dosPath (resolved ignoring case). A device name in any directory and with any extension
    /// opens that device (Devices.h): NUL discards what is written and reads as empty, the printers and
    /// serial ports are for writing only, CON gives 5.
    int Open(std::string_view dosPath, OpenMode mode);
    /// Reads up to count bytes; got is 0 at the end of the file.
    int Read(void* buffer, std::size_t count, std::size_t& got);
    /// Writes all of bytes.
    int Write(std::string_view bytes);
    /// Moves to an absolute position.
    int Seek(std::uint64_t position);
    /// The file's size in bytes.
    int Size(std::uint64_t& size) const;
    /// Closes the file; a failed close means that written data may be lost. A printer on the spooler
    /// receives its job here; destroying the file without Close drops the job.
    int Close();
    /// True when what is open is a regular file, not a device, a pipe or a socket: only such a file
    /// has an end that reading reaches and a place that a replacement can take.
    bool IsRegularFile() const;
    /// True between a successful Open and Close.
    bool IsOpen() const { return fd_ >= 0 || spooling_; }

private:
    void Reset();

    int fd_ = -1;
    std::string hostPath_;
    std::string device_;
    DeviceRoute route_;
    std::string spooled_;
    bool spooling_ = false;
};

/// Renames a file or directory; the new name must not name another existing entry (5).
int Rename(std::string_view oldDosPath, std::string_view newDosPath);

/// Deletes a file (a directory or device gives 5).
int Delete(std::string_view dosPath);

/// Creates the directory at dosPath and every missing one above it, each readable by the user alone;
/// an existing directory is fine.
int MakeDirectories(std::string_view dosPath);

/// True when a file or directory of that name exists.
bool Exists(std::string_view dosPath);

} // namespace dos
