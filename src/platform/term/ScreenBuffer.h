#pragma once
// The screen as cells of a character and an attribute byte (background high nibble, foreground low).
#include <bit>
#include <cstdint>
#include <vector>

namespace term {

/// The right half of a wide character: the cell before holds the character.
constexpr char32_t WideTail = 0x110000;
/// Codes from here on stand for a character with combining marks (Glyph.h).
constexpr char32_t FirstCluster = 0x110001;
/// The largest code a cell holds.
constexpr char32_t LastCellCode = 0xFFFFFF;

/// A Unicode character (or WideTail, or a cluster code) and its attribute, in one 32-bit word so that
/// cells compare as numbers and a screen row costs four bytes a cell.
struct Cell {
    std::uint32_t ch : 24 = U' ';
    std::uint32_t attr : 8 = 0x07;
    /// One comparison of two 32-bit numbers, not one for each field.
    bool operator==(const Cell& other) const {
        return std::bit_cast<std::uint32_t>(*this) == std::bit_cast<std::uint32_t>(other);
    }
};
static_assert(sizeof(Cell) == 4, "cells compare as bytes");

/// Cells next to each other in one row that differ from what the terminal shows.
struct CellRun {
    int y = 0;
    int x = 0;
    int length = 0;
    bool operator==(const CellRun&) const = default;
};

class ScreenBuffer {
public:
    ScreenBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The cell at column x, row y; both must lie inside the buffer.
    const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    /// The Width() cells of row y.
    const Cell* Row(int y) const { return &At(0, y); }
    /// Writes the cell at column x, row y: the row counts as written. Reading never does.
    void Set(int x, int y, Cell cell) { WriteRow(y)[x] = cell; }
    /// The Width() cells of row y, to be written: the row counts as written.
    Cell* WriteRow(int y) {
        written_[static_cast<std::size_t>(y)] = true;
        return &cells_[static_cast<std::size_t>(y * width_)];
    }
    /// New size; the cells that stay inside keep their contents, new ones are blank.
    void Resize(int width, int height);
    void Fill(Cell cell);

    /// The difference of this buffer (what is wanted) and what a terminal shows: appends the runs of
    /// cells where row y differs from shown (Width() cells), left to right. A run never splits a wide
    /// character, wanted or shown, so that writing it leaves the terminal's cursor where it counts.
    void RowChangesFrom(const Cell* shown, int y, std::vector<CellRun>& runs) const;
    /// Which rows a difference looks at: those written since the terminal was last brought up to
    /// this buffer (MarkShown), or all of them, when the terminal may show anything.
    enum class Rows { Written, All };
    /// Appends every run where this buffer differs from shown (of the same size), row by row;
    /// none at all when the two are equal. Every terminal driver sends what this finds.
    void ChangesFrom(const ScreenBuffer& shown, std::vector<CellRun>& runs, Rows rows = Rows::Written) const;
    /// A wide character that lost one of its halves to a later write (a view in front, a frame)
    /// becomes a blank in its colour, in the rows written since MarkShown: every driver does this
    /// before it looks for changes. Only where a row differs from shown, what the terminal shows
    /// (whole characters only), can a half be lost: the rest of the row is passed over.
    void MendWideCharacters(const ScreenBuffer& shown);
    /// The terminal now shows this buffer: no row counts as written until it is written again.
    void MarkShown();

private:
    int width_;
    int height_;
    std::vector<Cell> cells_;
    /// Per row; a new, resized or filled buffer counts as written everywhere.
    std::vector<bool> written_;
};

} // namespace term
