#pragma once
// What tells that a file was changed by another program: its identity, size and modification time.
#include <cstdint>
#include <string_view>

namespace dos {

/// The state of a file at one moment; two equal stamps mean the file was left alone in between.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t seconds = 0;     ///< last modification
    std::int64_t nanoseconds = 0; ///< last modification, the part below a second
    bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at dosPath now; a link is followed to its file.
FileStamp StampOf(std::string_view dosPath);

} // namespace dos
