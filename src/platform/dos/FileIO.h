#pragma once
// Whole-file reading and crash-safe saving with an optional backup copy.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace dos {

/// Outcome of ReadWholeFile.
enum class ReadResult { Ok, NotFound, TooLarge, ReadError };

/// Reads a whole file. NotFound only when no file of that name exists (a new file); a directory,
/// an unreadable file or an I/O error is ReadError; more than limit bytes is TooLarge (bytes empty).
ReadResult ReadWholeFile(std::string_view dosPath, std::size_t limit, std::string& bytes);

/// Gives memory for the first size bytes of a file, keeping the bytes an earlier call was given;
/// null when there is none.
using RoomForFile = std::function<std::uint8_t*(std::size_t size)>;
/// ReadWholeFile into memory that room gives, once for the file's size and again, larger, only if
/// the file grows while it is read; length tells the bytes read. No room is TooLarge.
ReadResult ReadWholeFileInto(std::string_view dosPath, std::size_t limit, const RoomForFile& room,
                             std::size_t& length);

/// Bytes done and bytes in all of a file being read or written.
using ByteProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

/// While it lives, ReadWholeFileInto and WriteFileSafely go in pieces of 8 MiB and tell progress
/// after each, so that a long read or write can be shown; one at a time.
class FileProgress {
public:
    explicit FileProgress(ByteProgress progress);
    ~FileProgress();
    FileProgress(const FileProgress&) = delete;
    FileProgress& operator=(const FileProgress&) = delete;
};

/// Outcome of WriteFileSafely.
enum class WriteResult {
    Ok,
    OkWithoutBackup, ///< saved, but the backup that was asked for could not be made
    CreateError,
    WriteError,
    Declined, ///< not saved: the backup could not be made and the caller would not go on without it
};

/// Asked before the old file goes when its backup cannot be made; true saves all the same.
using BackupQuestion = std::function<bool()>;

/// Makes `parts`, written one after the other, the new contents of the file at dosPath, without
/// ever damaging the old file; when backupDosPath is not empty the old file is kept under that name
/// (any older file of that name replaced) once the new contents are safely on disk.
/// As a rule a new file takes the old one's name, with its mode, owner and extended attributes
/// (ACLs among them). Where one of those cannot be kept, the file has several names, or its folder
/// takes no new file, the old file is written in place after a flushed copy of it exists (beside it
/// as NAME.SAV ..., else in the temporary folder), which puts it back if the write fails. A link of
/// another user in a sticky folder open to all is not followed (CreateError). Where the backup
/// cannot be made, goOnWithoutBackup (when given) is asked while the old file is still there, and
/// a disk too full for it refuses the save (WriteError).
WriteResult WriteFileSafely(std::string_view dosPath, std::initializer_list<std::string_view> parts,
                            std::string_view backupDosPath, const BackupQuestion& goOnWithoutBackup = {});

/// Clears up beside the file at dosPath after saves killed on the way (RemoveLeftovers): done at
/// every save, and when the file is opened.
void TidySaveLeftovers(std::string_view dosPath);

} // namespace dos
