#pragma once
// Where the cursor was in the files edited last: $XDG_STATE_HOME/velumar/positions (else
// ~/.local/state/velumar/positions), one line per file, the newest first, at most 500 files, 0600,
// replaced whole under a temporary name so that a crash never leaves half a list. Files in
// world-writable sticky folders (other programs' temporary copies) are never recorded.
// VLM_POSITIONS=N turns the memory off.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dos {

/// Files the list remembers.
constexpr std::size_t MaxFilePositions = 500;

/// How a file was left.
struct FilePosition {
    int line = 0;           ///< the cursor's line, from 0
    int column = 0;         ///< the cursor's display column, from 0
    int topLine = 0;        ///< the first line in view, from 0
    bool wrapped = false;   ///< long lines were wrapped on screen
    std::uint64_t size = 0; ///< the file's size then, in bytes
    bool operator==(const FilePosition&) const = default;
};

/// The file of the list.
std::string FilePositionsPath();
/// What the list holds for the file at dosPath; none when it holds nothing, the memory is off or
/// the file lies where nothing is recorded.
std::optional<FilePosition> RecalledPosition(std::string_view dosPath);
/// Puts the file at dosPath first in the list with position; false when it could not be written
/// (the list stays as it was). Does nothing, successfully, where nothing is recorded.
bool RecordPosition(std::string_view dosPath, const FilePosition& position);

} // namespace dos
