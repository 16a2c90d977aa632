#pragma once
// Conversion between the program's CP437 bytes and the host's UTF-8 text (names, arguments, environment).
#include <string>
#include <string_view>

namespace dos {

/// CP437 form of host UTF-8 text: one '?' for each character CP437 lacks and for each invalid
/// UTF-8 sequence, so every host name has a form the program can show and type.
std::string ToCp437(std::string_view utf8);

/// UTF-8 form of CP437 bytes; the bytes below 80h are ASCII.
std::string ToUtf8(std::string_view cp437);

} // namespace dos
