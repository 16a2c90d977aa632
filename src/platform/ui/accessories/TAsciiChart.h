#pragma once
// The ASCII table: all 256 glyphs in a grid of 32 x 8 with a cursor, and a line below that
// tells the character under the cursor in decimal and hexadecimal.
#include <cstdint>
#include <string>

#include "platform/ui/core/TWindow.h"

/// Broadcast of the table to its window: the cursor is on another character (infoPtr: its code).
constexpr std::uint16_t cmAsciiCharFocused = 701;

/// Glyphs per row of the table.
constexpr int asciiColumns = 32;
/// Rows of the table.
constexpr int asciiRows = 8;

/// The information line for ch: "Zeichen: A Dezimal:  65 Hex: 41  " (CP437 bytes).
std::string AsciiReportLine(std::uint8_t ch);

/// The grid of every byte as its glyph, byte 0 included, with the text cursor on one of them.
class TAsciiTable : public TView {
public:
    /// A table over bounds (32 x 8) with the cursor on byte 0.
    explicit TAsciiTable(const TRect& bounds);

    /// Every byte in its cell, row by row.
    void Draw() override;
    /// Arrows, Home, End, PgUp, PgDn, Ctrl-Home, Ctrl-End and a typed character move the cursor;
    /// so do a click and a drag.
    void HandleEvent(TEvent& event) override;
    /// The byte under the cursor.
    std::uint8_t Selected() const { return selected_; }
    /// Puts the cursor on ch and tells the owner (cmAsciiCharFocused).
    void SetSelected(std::uint8_t ch);

private:
    std::uint8_t selected_ = 0;
};

/// The information line under the table.
class TAsciiReport : public TView {
public:
    /// A line over bounds telling byte 0.
    explicit TAsciiReport(const TRect& bounds);

    std::uint8_t asciiChar = 0; ///< the byte it tells

    /// AsciiReportLine of asciiChar, cut to the view's width.
    void Draw() override;
    /// Follows cmAsciiCharFocused.
    void HandleEvent(TEvent& event) override;
};

class TAsciiChart : public TWindow {
public:
    /// A gray window of 34 x 12 cells titled "ASCII Tabelle" at the point at.
    explicit TAsciiChart(TPoint at = {5, 4});

    TAsciiTable* table;   ///< the grid (a subview)
    TAsciiReport* report; ///< the information line (a subview)
};
