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

class ScreenBuffer {
public:
    ScreenBuffer(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The cell at column x, row y; both must lie inside the buffer.
    Cell& At(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const Cell& At(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    /// New size; the cells that stay inside keep their contents, new ones are blank.
    void Resize(int width, int height);
    void Fill(Cell cell);

private:
    int width_;
    int height_;
    std::vector<Cell> cells_;
};

} // namespace term
