#pragma once
// The note after a paste whose characters were not all in code page 437.
#include <cstdint>

/// Tells in an information box that count characters of a paste had no CP437 form and were
/// replaced by '?'; returns the box's answer.
std::uint16_t ReportReplacedCharacters(int count);

/// Tells in an information box that a character typed has no CP437 form, so a field of CP437
/// text cannot take it; returns the box's answer.
std::uint16_t ReportCharacterWithoutForm();
