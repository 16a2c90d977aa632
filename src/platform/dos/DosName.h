#pragma once
// Rules for single DOS names (CP437 bytes): case-insensitive comparison, wildcards, device names,
// and the exact form of host characters that a DOS name cannot hold.
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

/// Opens and closes the exact form of a host character that a DOS name cannot hold (shown as the
/// arrow glyph of code page 437; no key types it).
constexpr char ForeignMark = '\x1A';

/// The DOS form of host text (UTF-8): ASCII and the characters code page 437 has become their
/// bytes; any other character, a control byte, an invalid byte and each byte of alsoExact become
/// ForeignMark, the code point in upper-case hex and ForeignMark again ("€uro" is "→20AC→uro",
/// an invalid byte b takes the code point DC00h + b). HostTextOf turns it back exactly.
std::string DosTextOf(std::string_view hostText, std::string_view alsoExact = {});

/// The host text (UTF-8) of DOS text: exact forms give back their host bytes, every other byte
/// its code page 437 character.
std::string HostTextOf(std::string_view dosText);

/// The number of bytes of the character at text[at]: a whole exact form, else one.
std::size_t CharLength(std::string_view text, std::size_t at);

/// True when two names are equal ignoring case (ASCII letters and umlauts).
bool SameName(std::string_view a, std::string_view b);

/// True when any of '*' and '?' occurs in name.
bool HasWildcards(std::string_view name);

/// DOS wildcard match of one name, ignoring case: '?' is one character (an exact form is one),
/// '*' any run; a run of '?' before a dot or at the end may also match fewer characters
/// (BRIEF?.TXT finds BRIEF.TXT); a pattern ending in a dot and only '?' and '*' (".*", ".???")
/// also matches names without a dot, one ending in '.' only names without a dot.
bool MatchWildcard(std::string_view pattern, std::string_view name);

/// The device that the last part of path names, in any directory and with any extension ("NUL",
/// "CON", "PRN", "AUX", "LPT1"-"LPT3", "COM1"-"COM4", upper case), or empty for a file name.
std::string_view DeviceName(std::string_view path);

/// True when the last part of path names a DOS device.
bool IsDeviceName(std::string_view path);

} // namespace dos
