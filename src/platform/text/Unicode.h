#pragma once
// Properties of Unicode characters, from utf8proc: widths on a terminal, letters, simple case mapping.
#include <string>
#include <string_view>

namespace text {

/// Columns c takes on a terminal: 0 for combining marks and other characters that join the one
/// before, 2 for East Asian wide characters and emoji, else 1 (control characters too: they are
/// shown as a stand-in).
int CharWidth(char32_t c);

/// True for letters and digits of any script.
bool IsLetterOrDigit(char32_t c);

/// The simple (one-to-one) upper- and lower-case mappings; c itself where there is none.
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);

/// A character and the marks that follow it in composed form (NFC): "e" and U+0301 become "é".
std::u32string Composed(std::u32string_view chars);

} // namespace text
