#pragma once
// The bytes that make up words for the editor and its searches.
#include <cstdint>

/// True for the bytes that make up words: digits, letters, underscore, and the CP437 accented and
/// Greek letters; every other byte separates words.
bool IsWordChar(std::uint8_t ch);
