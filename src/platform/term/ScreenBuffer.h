#pragma once
// The screen as cells of a CP437 byte and an attribute byte (background high nibble, foreground low).
#include <cstdint>
#include <vector>

namespace term {

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    bool operator==(const Cell&) const = default;
};
static_assert(sizeof(Cell) == 2, "cells compare as bytes");

/// Cells next to each other in one row that differ from what the terminal shows.
struct CellRun {
    int y = 0;
    int x = 0;
    int length = 0;
};

class ScreenBuffer {
public:
    ScreenBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The cell at column x, row y; both must lie inside the buffer.
    Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    /// The Width() cells of row y.
    Cell* Row(int y) { return &At(0, y); }
    const Cell* Row(int y) const { return &At(0, y); }
    /// New size; the cells that stay inside keep their contents, new ones are blank.
    void Resize(int width, int height);
    void Fill(Cell cell);

    /// The difference of this buffer (what is wanted) and what a terminal shows: appends the runs of
    /// cells where row y differs from shown (Width() cells), left to right.
    void RowChangesFrom(const Cell* shown, int y, std::vector<CellRun>& runs) const;
    /// Appends every run where this buffer differs from shown (of the same size), row by row;
    /// none at all when the two are equal. Every terminal driver sends what this finds.
    void ChangesFrom(const ScreenBuffer& shown, std::vector<CellRun>& runs) const;

private:
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

} // namespace term
