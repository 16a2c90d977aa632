#pragma once
// Finding a text forward from an editor's cursor, with the case and whole-word options.
#include <cstdint>
#include <optional>
#include <string_view>

class GapBuffer;

/// Offset of the first occurrence of text from the editor's cursor to the end of the text (no wrap).
/// Without efCaseSensitive the letters a to z match A to Z (nothing else, umlauts included); with
/// efWholeWordsOnly an occurrence counts only without word characters right before and after it. An
/// empty text is never found.
std::optional<unsigned> FindText(const GapBuffer& editor, std::string_view text, std::uint16_t options);

/// FindText, then selects the occurrence with the cursor after it and scrolls it into view (to the
/// middle when the cursor was off the screen); false when there is none, with nothing changed.
bool SearchAndSelect(GapBuffer& editor, std::string_view text, std::uint16_t options);
