#pragma once
// Rules for single DOS names (CP437 bytes): case-insensitive comparison, wildcards, device names.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

/// True when two names are equal ignoring case (ASCII letters and umlauts).
bool SameName(std::string_view a, std::string_view b);

/// True when any of '*' and '?' occurs in name.
bool HasWildcards(std::string_view name);

/// DOS wildcard match of one name, ignoring case: '?' is one character, '*' any run; a pattern
/// ending in ".*" also matches names without a dot, one ending in '.' only names without a dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);

/// The device that the last part of path names, in any directory and with any extension ("NUL",
/// "CON", "PRN", "AUX", "LPT1"-"LPT3", "COM1"-"COM4", upper case), or empty for a file name.
std::string_view DeviceName(std::string_view path);

/// True when the last part of path names a DOS device.
bool IsDeviceName(std::string_view path);

} // namespace dos
