#pragma once
// The names of a save's temporary files beside the file: ".BRIEF.TXT.sav~PID~XXXXXX" for the new
// text, ".BRIEF.TXT.bak~PID~N" for the old one on its way to the backup. The process number in the
// name lets a later save of the same file tell its own leftovers from a process that no longer
// runs, and remove them.
#include <string>

namespace dos::detail {

/// The mkostemp pattern for the new text of hostPath, in dir.
std::string NewTextPattern(const std::string& dir, const std::string& hostPath);

/// The attempt-th name for holding the old text of hostPath, in dir.
std::string HoldName(const std::string& dir, const std::string& hostPath, int attempt);

/// Removes from dir the temporary files of saves of hostPath by processes that no longer run (only
/// regular files of this user); an old text such a save had already replaced is given the first
/// free copy name beside the file instead (SaveCopy.h), where the next open tells of it.
void RemoveLeftovers(const std::string& dir, const std::string& hostPath);

/// The temporary folder: TMPDIR when it is a full path, else /tmp.
std::string TempFolder();

} // namespace dos::detail
