#pragma once
// The program's texts: written as UTF-8 in the sources, used as CP437 bytes, upper-cased the German way.
#include <string>
#include <string_view>

/// The CP437 bytes of a text written in UTF-8 (umlauts, ß, box characters).
std::string Cp437Text(std::string_view utf8);

/// text with a to z upper-cased and, in CP437, ä ö ü (84h 94h 81h) turned into Ä Ö Ü (8Eh 99h 9Ah);
/// every other byte stays, so the length is the same.
std::string UpperCaseGerman(std::string_view text);
