#pragma once
// DOS paths (drive C:, '\' separators, case-insensitive names) mapped onto the host's file tree.
#include <string>
#include <string_view>

namespace dos {

/// Full DOS path with drive: the current directory before a relative path, "." and ".." resolved,
/// '/' accepted as a separator, '\' in the result; never cut to any length.
std::string FExpand(std::string_view path);

} // namespace dos
