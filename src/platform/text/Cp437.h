#pragma once
// Code page 437 and UTF-8: every byte has a glyph on the screen; text on the host is UTF-8.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace text {

/// The Unicode code points of the glyphs that the 256 bytes show on a PC screen.
extern const std::array<char32_t, 256> Cp437Glyphs;

/// The Unicode code point of the glyph that byte b shows on a PC screen.
inline char32_t Cp437ToUnicode(std::uint8_t b) {
    return Cp437Glyphs[b];
}

/// The CP437 byte whose glyph is code point c; control characters map to themselves.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

/// Appends code point c to out as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

/// Decodes one UTF-8 sequence at the front of bytes; returns the code point and its length,
/// or nullopt (with length 1) for a byte that does not start a valid sequence.
struct Utf8Char {
    std::optional<char32_t> code;
    std::size_t length;
};
Utf8Char DecodeUtf8(std::string_view bytes);

/// CP437 bytes as UTF-8 glyphs (every byte, control bytes included, becomes its glyph).
std::string Cp437ToUtf8(std::string_view cp437);

/// UTF-8 text as CP437 bytes; characters CP437 lacks, and invalid bytes, are dropped.
/// Bytes below 0x20 pass through as themselves.
std::string Utf8ToCp437(std::string_view utf8);

/// CP437 bytes as host text (names, arguments, environment): the bytes below 80h stay ASCII.
std::string Cp437ToHost(std::string_view cp437);

/// Host UTF-8 text as CP437 bytes: ASCII stays, and one '?' stands for each character without
/// a byte of 80h..FFh and for each invalid sequence, so every host name has a form to show and type.
std::string HostToCp437(std::string_view utf8);

} // namespace text
