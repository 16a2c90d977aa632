#pragma once
// Going to a line and column asked for through EditorDialog.
#include <optional>
#include <string_view>

class GapBuffer;

/// The number in a go-to field: leading blanks, then an optional sign and decimal digits or a $ and
/// hexadecimal digits; anything else (an empty text, trailing blanks) is 0. Numbers above largest
/// give none: they lie beyond the text (32767 for a DOS text, which never has more lines or columns).
std::optional<int> GotoNumber(std::string_view text, int largest = 32767);

/// Puts the cursor, with nothing selected, at display column `column` of line `line` (both from 1;
/// at the line's end when it is shorter, before a tab that spans the column, at the text's end for a
/// line beyond the last or none; numbers below 1 count as 1) and scrolls its line to the middle of
/// the view.
void PlaceCursor(GapBuffer& editor, std::optional<int> line, std::optional<int> column);

/// Offers the cursor's line and column (from 1) in a TGotoData through edGotoLine; on cmOK places
/// the cursor there (PlaceCursor).
void GotoLineColumn(GapBuffer& editor);
