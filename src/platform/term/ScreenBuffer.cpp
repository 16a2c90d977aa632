/*
 * Keeps a grid of cells, row after row in one vector, and finds the runs where it differs from a
 * second grid that stands for what the terminal shows. A flag per row, set by writing and cleared
 * by MarkShown, lets both the mending and the default search pass over untouched rows. A frame is
 * therefore drawn, mended, compared and only then marked as shown: clearing the flags earlier
 * would hide the drawn rows from the other steps.
 */
#include "platform/term/ScreenBuffer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/term/Glyph.h"

namespace term {

// Sizes below 1 become 1, so there is at least one cell. The vectors are sized from width_ and
// height_, which the class declares, and so initialises, before them.
ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      cells_(static_cast<std::size_t>(width_ * height_)), written_(static_cast<std::size_t>(height_), true) {}

void ScreenBuffer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<Cell> cells(static_cast<std::size_t>(width * height));
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            cells[static_cast<std::size_t>(y * width + x)] = At(x, y);
    // At finds cells by width_, so the old size stays in place until the copy is done.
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
    // Equal cells are passed two at a time, as one 8-byte number.
    auto twoEqual = [&](int x) {
        std::uint64_t a, b;
        std::memcpy(&a, wanted + x, sizeof a);
        std::memcpy(&b, shown + x, sizeof b);
        return a == b;
    };
    int x = 0;
    while (x < width_) {
        // Stops at a pair that differs or when fewer than two cells are left, which keeps the
        // 8-byte reads inside the row; the next loop finds the exact cell.
        while (x + 2 <= width_ && twoEqual(x))
            x += 2;
        while (x < width_ && wanted[x] == shown[x])
            ++x;
        if (x == width_) break;
        int start = x;
        while (x < width_ && !(wanted[x] == shown[x]))
            ++x;
        // Both halves of a wide character go out together, and one that is half overwritten on the
        // terminal is written again whole.
        if (start > 0 && (wanted[start].ch == WideTail || shown[start].ch == WideTail)) --start;
        // x is the first cell after the run, so a tail there belongs to the run's last cell.
        if (x < width_ && (wanted[x].ch == WideTail || shown[x].ch == WideTail)) ++x;
        // Widened runs can touch: if cells 3, 4 and 6 differ and 6 is a tail, the second run
        // starts at 5, where the first ends, and both become one of length 4.
        if (!runs.empty() && runs.back().y == y && runs.back().x + runs.back().length >= start) {
            runs.back().length = x - runs.back().x;
            continue;
        }
        runs.push_back({y, start, x - start});
    }
}

void ScreenBuffer::ChangesFrom(const ScreenBuffer& shown, std::vector<CellRun>& runs, Rows rows) const {
    for (int y = 0; y < height_; ++y)
        if (rows == Rows::All || written_[static_cast<std::size_t>(y)]) RowChangesFrom(shown.Row(y), y, runs);
}

void ScreenBuffer::MendWideCharacters(const ScreenBuffer& shown) {
    const bool sameSize = shown.width_ == width_ && shown.height_ == height_;
    for (int y = 0; y < height_; ++y) {
        if (!written_[static_cast<std::size_t>(y)]) continue;
        Cell* row = &cells_[static_cast<std::size_t>(y * width_)];
        int from = 0, to = width_;
        if (sameSize) {
            const Cell* before = shown.Row(y);
            while (from < width_ && row[from] == before[from])
                ++from;
            if (from == width_) continue;
            // Needs no bound, as row[from] is known to differ.
            while (row[to - 1] == before[to - 1])
                --to;
            // The cells next to the change may be the other halves of changed ones; the mending
            // starts on a whole character's first cell.
            from = std::max(from - 1, 0);
            while (from > 0 && row[from].ch == WideTail)
                --from;
            to = std::min(to + 1, width_);
        }
        for (int x = from; x < to; ++x) {
            // A wide character and its tail stand together, in one colour.
            if (row[x].ch == WideTail) {
                row[x].ch = U' ';
            } else if (row[x].ch >= 0x1100 && CellWidth(row[x].ch) == 2) {
                // Stepping over a matching tail here means that a tail the loop does meet has lost
                // its character. A wide character in the last column has no room for a tail and
                // becomes a blank too.
                if (x + 1 < width_ && row[x + 1].ch == WideTail && row[x + 1].attr == row[x].attr)
                    ++x;
                else
                    row[x].ch = U' ';
            }
        }
    }
}

void ScreenBuffer::MarkShown() {
    written_.assign(written_.size(), false);
}

} // namespace term
