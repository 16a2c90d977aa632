#pragma once
// The sets of configuration files opened at once by /S (DOS start-up files) and /W (Windows files).
#include <string>
#include <string_view>

/// The DOS search for name: the bare name in the current directory, then each directory of dirList
/// (';'-separated) joined with '\' unless it ends in ':' or '\'. The first candidate whose attributes
/// can be read and that is neither a directory nor a volume label, as built; empty when none is.
std::string FSearch(std::string_view name, std::string_view dirList);

/// Opens the Windows set when WindowsFileSet is set (and clears it), else the system set for the
/// OS in the environment followed by the start-up files under their root paths, then cascades;
/// files not found are skipped without a message.
void OpenSystemFileSet();
