#pragma once
// DOS directory search (FindFirst/FindNext) over a host directory, with wildcards and attribute masks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// A local date and time as DOS keeps it for a directory entry.
struct DateTime {
    int Year = 0;  ///< four digits
    int Month = 0; ///< 1 to 12
    int Day = 0;   ///< 1 to 31
    int Hour = 0;  ///< 0 to 23
    int Min = 0;   ///< 0 to 59
    int Sec = 0;   ///< 0 to 59
};

/// One entry found by a directory search.
struct SearchRec {
    std::uint8_t Attr = 0;  ///< attribute byte (FileAttr.h); a directory is faDirectory plus hidden/read-only
    std::uint64_t Size = 0; ///< size in bytes
    DateTime Time;          ///< last modification, local time
    std::string Name;       ///< the name as the program sees it (CP437)
    std::string HostPath;   ///< the entry's host path, for opening it exactly
};

/// A directory search: all matches are collected at FindFirst, sorted by name ("." and ".." first).
class DirSearch {
public:
    /// Starts a search for pattern (drive and directories allowed, wildcards in the last part) with
    /// an attribute mask: normal files always match, hidden, system and directory entries only when
    /// the mask has their bits. 0 with the first entry in Current(), else 18 (nothing matches the
    /// wildcards), 2 (no file of that name), 3 (no such directory) or 5 (directory not readable).
    int FindFirst(std::string_view pattern, std::uint8_t attr);
    /// Steps to the next entry: 0, or 18 when there is none.
    int FindNext();
    /// The entry found last; only valid after a 0 from FindFirst or FindNext.
    const SearchRec& Current() const { return found_[current_]; }

private:
    std::vector<SearchRec> found_;
    std::size_t current_ = 0;
};

} // namespace dos
