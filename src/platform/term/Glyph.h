#pragma once
// What a cell shows on the terminal: its character, a stand-in for a control character, nothing for
// the right half of a wide character, or a character with its combining marks. A terminal whose
// locale is not UTF-8 gets the bytes of its own charset, and a stand-in for what that lacks.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/Locale.h"

namespace term {

/// The code of a cell that shows chars (a base character and the combining marks that join it):
/// the character itself when there is only one, else a cluster code, the same for the same chars
/// for the rest of the run.
char32_t ClusterCode(std::u32string_view chars);

/// Columns the cell code ch takes: 2 for a wide character (its next cell is a WideTail), 0 for
/// WideTail itself, else 1.
int CellWidth(char32_t ch);

/// The characters a terminal shows: every one (UTF-8), or those of its one-byte charset.
enum class TerminalCharset { Utf8, Latin1, Latin9, Ascii };

/// The charset the glyphs are written in (UTF-8 until set): for the real terminal, as its locale says.
void SetTerminalCharset(TerminalCharset charset);

/// The charset to write for a locale's: UTF-8 also for a locale that names none (terminals mostly
/// are UTF-8 today), ASCII for one without a table here.
TerminalCharset TerminalCharsetFor(text::LocaleCharset charset);

/// Appends what cell code ch shows, in the terminal's charset (UTF-8 unless set otherwise). Control
/// characters (C0, DEL, C1) never reach the terminal: C0 shows its PC glyph, DEL a house, C1 and codes that
/// are no character a '?'.
void AppendGlyph(std::string& out, char32_t ch);

/// Writes what a cell code below FirstCluster shows (at most 4 bytes) to to; returns how many. In
/// a one-byte charset a character it lacks is a stand-in: ASCII for frame lines, corners, blocks
/// and arrows, '?' for anything else, "??" for a wide character.
std::size_t PutGlyph(char32_t ch, char* to);

/// The bytes AppendGlyph appends for ch.
std::size_t GlyphSize(char32_t ch);

} // namespace term
