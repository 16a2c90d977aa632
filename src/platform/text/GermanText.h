#pragma once
// German text as the program uses it: written as UTF-8 in the sources, used as CP437 bytes,
// upper-cased the German way.
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

/// The CP437 bytes of a text written in UTF-8 (umlauts, ß, box characters); the one conversion
/// of the program's own texts.
std::string Cp437Text(std::string_view utf8);

/// Upper case of a CP437 byte: a-z and the umlauts ä ö ü (84h 94h 81h into 8Eh 99h 9Ah); every
/// other byte is returned unchanged.
std::uint8_t UpperCaseGerman(std::uint8_t c);

/// text with every byte upper-cased as above; the length stays the same.
std::string UpperCaseGerman(std::string_view text);

} // namespace text
