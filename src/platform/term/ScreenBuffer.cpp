#include "platform/term/ScreenBuffer.h"

#include <algorithm>
#include <cstring>

namespace term {

ScreenBuffer::ScreenBuffer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      cells_(static_cast<std::size_t>(width_ * height_)) {}

void ScreenBuffer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<Cell> cells(static_cast<std::size_t>(width * height));
    for (int y = 0; y < std::min(height, height_); ++y)
        for (int x = 0; x < std::min(width, width_); ++x)
            cells[static_cast<std::size_t>(y * width + x)] = At(x, y);
    width_ = width;
    height_ = height;
    cells_ = std::move(cells);
}

void ScreenBuffer::Fill(Cell cell) {
    std::fill(cells_.begin(), cells_.end(), cell);
}

void ScreenBuffer::RowChangesFrom(const Cell* shown, int y, std::vector<CellRun>& runs) const {
    const Cell* wanted = Row(y);
    if (std::memcmp(wanted, shown, sizeof(Cell) * static_cast<std::size_t>(width_)) == 0) return;
    int x = 0;
    while (x < width_) {
        if (wanted[x] == shown[x]) {
            ++x;
            continue;
        }
        const int start = x;
        while (x < width_ && !(wanted[x] == shown[x]))
            ++x;
        runs.push_back({y, start, x - start});
    }
}

void ScreenBuffer::ChangesFrom(const ScreenBuffer& shown, std::vector<CellRun>& runs) const {
    for (int y = 0; y < height_; ++y)
        RowChangesFrom(shown.Row(y), y, runs);
}

} // namespace term
