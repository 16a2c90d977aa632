#pragma once
// The DOS search for a file in the current directory and then along a list of directories, as
// PATH searches go, or in one directory, as the program's own folder is searched.
#include <string>
#include <string_view>

namespace dos {

/// name itself when it is a file in the current directory, else the first member of dirList
/// (';'-separated) joined with '\' (none after ':' or '\') and name that is a file, as built; empty
/// when none is. An empty member stands for the root directory. Directories and volume labels do
/// not count as files.
std::string FSearch(std::string_view name, std::string_view dirList);

/// As FSearch with the one directory dir, whatever characters its name holds (';' too); an empty
/// dir is no directory, so only the current one is searched.
std::string FSearchIn(std::string_view name, std::string_view dir);

} // namespace dos
