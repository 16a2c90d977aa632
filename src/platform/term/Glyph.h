#pragma once
// What a cell shows on a UTF-8 terminal: its character, a stand-in for a control character, nothing
// for the right half of a wide character, or a character with its combining marks.
#include <cstddef>
#include <string>
#include <string_view>

namespace term {

/// The code of a cell that shows chars (a base character and the combining marks that join it):
/// the character itself when there is only one, else a cluster code, the same for the same chars
/// for the rest of the run.
char32_t ClusterCode(std::u32string_view chars);

/// Columns the cell code ch takes: 2 for a wide character (its next cell is a WideTail), 0 for
/// WideTail itself, else 1.
int CellWidth(char32_t ch);

/// Appends what cell code ch shows, as UTF-8. Control characters (C0, DEL, C1) never reach the
/// terminal: C0 shows its PC glyph, DEL a house, C1 and codes that are no character a '?'.
void AppendGlyph(std::string& out, char32_t ch);

/// Writes what a cell code below FirstCluster shows (at most 4 bytes) to to; returns how many.
std::size_t PutGlyph(char32_t ch, char* to);

/// The bytes AppendGlyph appends for ch.
std::size_t GlyphSize(char32_t ch);

} // namespace term
