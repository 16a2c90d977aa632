/*
 * Keeps the wanted screen as one row-major array of cells and finds the runs in which it differs
 * from another buffer. Resize, Fill and the writable accessors flag rows as written; ChangesFrom
 * by default skips unflagged rows and hands the others to RowChangesFrom. MarkShown clears the
 * flags, so it has to come after the changes were taken, or the default comparison finds nothing.
 */
#include "platform/term/ScreenBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace term {

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      cells_(static_cast<std::size_t>(width_ * height_)), written_(static_cast<std::size_t>(height_), true) {}

void ScreenBuffer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<Cell> cells(static_cast<std::size_t>(width * height));
    // At still indexes with the old width_, so the copy has to finish before the members take the
    // new size.
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            cells[static_cast<std::size_t>(y * width + x)] = At(x, y);
    width_ = width;
    height_ = height;
    cells_ = std::move(cells);
    written_.assign(static_cast<std::size_t>(height_), true);
}

void ScreenBuffer::Fill(Cell cell) {
    std::fill(cells_.begin(), cells_.end(), cell);
    written_.assign(written_.size(), true);
}

void ScreenBuffer::RowChangesFrom(const Cell* shown, int y, std::vector<CellRun>& runs) const {
    const Cell* wanted = Row(y);
    if (std::memcmp(wanted, shown, sizeof(Cell) * static_cast<std::size_t>(width_)) == 0) return;
    // Equal cells are passed four at a time, as one 8-byte number.
    auto fourEqual = [&](int x) {
        std::uint64_t a, b;
        std::memcpy(&a, wanted + x, sizeof a);
        std::memcpy(&b, shown + x, sizeof b);
        return a == b;
    };
    int x = 0;
    // With width 10 and cells 5 and 6 changed, cells 0 to 3 pass as a block, 4 passes singly and
    // the run is {y, 5, 2}; the bound x + 4 keeps the 8-byte reads inside the row.
    while (x < width_) {
        while (x + 4 <= width_ && fourEqual(x))
            x += 4;
        while (x < width_ && wanted[x] == shown[x])
            ++x;
        if (x == width_) break;
        const int start = x;
        while (x < width_ && !(wanted[x] == shown[x]))
            ++x;
        runs.push_back({y, start, x - start});
    }
}

void ScreenBuffer::ChangesFrom(const ScreenBuffer& shown, std::vector<CellRun>& runs, Rows rows) const {
    for (int y = 0; y < height_; ++y)
        if (rows == Rows::All || written_[static_cast<std::size_t>(y)]) RowChangesFrom(shown.Row(y), y, runs);
}

void ScreenBuffer::MarkShown() {
    written_.assign(written_.size(), false);
}

} // namespace term
