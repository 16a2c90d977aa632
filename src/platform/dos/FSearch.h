#pragma once
// The DOS search for a file along a list of directories, as PATH searches go.
#include <string>
#include <string_view>

namespace dos {

/// name itself when it is a file in the current directory, else the first member of dirList
/// (';'-separated) joined with '\' (none after ':' or '\') and name that is a file, as built; empty
/// when none is. An empty member stands for the root directory. Directories and volume labels do
/// not count as files.
std::string FSearch(std::string_view name, std::string_view dirList);

} // namespace dos
