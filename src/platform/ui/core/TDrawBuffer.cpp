#include "platform/ui/core/TDrawBuffer.h"

#include <algorithm>

namespace {

std::array<term::Cell, maxViewWidth> BlankLine() {
    std::array<term::Cell, maxViewWidth> cells;
    cells.fill(term::Cell{' ', 0x07});
    return cells;
}

} // namespace

// Views make a buffer for every line they draw: a copy of one blank line is the cheapest start.
TDrawBuffer::TDrawBuffer() {
    static const std::array<term::Cell, maxViewWidth> blank = BlankLine();
    cells_ = blank;
}

void TDrawBuffer::MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count) {
    int end = std::min(indent + count, maxViewWidth);
    for (int i = std::max(indent, 0); i < end; ++i) {
        if (ch != 0) cells_[static_cast<std::size_t>(i)].ch = ch;
        if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
    int written = 0;
    for (char c : str) {
        int i = indent + written;
        if (i >= maxViewWidth) break;
        if (i >= 0) {
            cells_[static_cast<std::size_t>(i)].ch = static_cast<std::uint8_t>(c);
            if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
        }
        ++written;
    }
    return written;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, TAttrPair attrs) {
    bool hot = false;
    int written = 0;
    for (char c : str) {
        if (c == '~') {
            hot = !hot;
            continue;
        }
        int i = indent + written;
        if (i >= maxViewWidth) break;
        if (i >= 0) {
            auto& cell = cells_[static_cast<std::size_t>(i)];
            cell.ch = static_cast<std::uint8_t>(c);
            cell.attr = static_cast<std::uint8_t>(hot ? attrs >> 8 : attrs & 0xFF);
        }
        ++written;
    }
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const std::uint8_t* source, std::uint8_t attr, int count) {
    for (int n = 0; n < count; ++n) {
        int i = indent + n;
        if (i >= maxViewWidth) break;
        if (i < 0) continue;
        cells_[static_cast<std::size_t>(i)].ch = source[n];
        if (attr != 0) cells_[static_cast<std::size_t>(i)].attr = attr;
    }
}

int CStrLen(std::string_view str) {
    return static_cast<int>(str.size() - static_cast<std::size_t>(std::count(str.begin(), str.end(), '~')));
}
