/*
 * Fills one line of cells from CP437 bytes or UTF-8 text, clipping each write to cells 0 ..
 * maxViewWidth - 1. The cells start uninitialised, and blanked_ marks how far they are valid. A
 * writer therefore extends that range through Blank or At before it touches a cell, or raises
 * blanked_ itself after writing whole cells.
 */
#include "platform/ui/core/TDrawBuffer.h"

#include <algorithm>

#include "platform/text/Unicode.h"

// Filling starts at blanked_, so cells written earlier survive: with blanked_ at 10, a count of 25
// blanks cells 10 to 24.
void TDrawBuffer::BlankUpTo(int count) const {
    count = std::min(count, maxViewWidth);
    std::fill(storage_.cells + blanked_, storage_.cells + count, term::Cell{' ', 0x07});
    blanked_ = count;
}

void TDrawBuffer::MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count) {
    const int begin = std::max(indent, 0);
    const int end = std::min(indent + count, maxViewWidth);
    if (begin >= end) return;
    term::Cell* cells = storage_.cells;
    const char32_t glyph = text::Cp437ToUnicode(ch);
    // With blanked_ at 5, filling cells 20 to 29 blanks only 5 to 19 and then sets blanked_ to 30.
    // It must not shrink here, or a later Blank would wipe cells already written.
    if (ch != 0 && attr != 0) {
        // Cells written whole need no blanks first, only those in front of them.
        if (begin > blanked_) Blank(begin);
        std::fill(cells + begin, cells + end, term::Cell{glyph, attr});
        blanked_ = std::max(blanked_, end);
        return;
    }
    // Here one half of each cell is kept, so it needs a defined value first.
    Blank(end);
    for (int i = begin; i < end; ++i) {
        if (ch != 0) cells[i].ch = glyph;
        if (attr != 0) cells[i].attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
    const int end = static_cast<int>(std::min<long>(indent + static_cast<long>(str.size()), maxViewWidth));
    if (end <= indent) return 0;
    Blank(end);
    for (int i = std::max(indent, 0); i < end; ++i) {
        term::Cell& cell = storage_.cells[i];
        cell.ch = text::Cp437ToUnicode(static_cast<std::uint8_t>(str[static_cast<std::size_t>(i - indent)]));
        if (attr != 0) cell.attr = attr;
    }
    // Cells cut off on the left count too: "abcde" at indent -2 fills cells 0 to 2 but returns 5,
    // so indent plus the result is the column after the text.
    return end - indent;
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
            term::Cell& cell = At(i);
            cell.ch = text::Cp437ToUnicode(static_cast<std::uint8_t>(c));
            // For attrs 0x4E4F normal text gets 0x4F and hot text 0x4E. Unlike in the other
            // writers, an attribute of 0 is written, not skipped.
            cell.attr = static_cast<std::uint8_t>(hot ? attrs >> 8 : attrs & 0xFF);
        }
        ++written;
    }
    return written;
}

void TDrawBuffer::MoveBuf(int indent, const std::uint8_t* source, std::uint8_t attr, int count) {
    const int end = std::min(indent + count, maxViewWidth);
    Blank(end);
    // A negative indent skips the start of source: at -2 the first byte read is source[2].
    for (int i = std::max(indent, 0); i < end; ++i) {
        term::Cell& cell = storage_.cells[i];
        cell.ch = text::Cp437ToUnicode(source[i - indent]);
        if (attr != 0) cell.attr = attr;
    }
}

int TDrawBuffer::MoveText(int indent, std::string_view utf8, std::uint8_t attr, int columns) {
    int written = 0;
    // Counts a column even when it lies outside the buffer, so the limit of columns holds for
    // clipped text as well.
    const auto put = [&](char32_t ch) {
        const int i = indent + written++;
        if (i < 0 || i >= maxViewWidth) return;
        term::Cell& cell = At(i);
        cell.ch = ch;
        if (attr != 0) cell.attr = attr;
    };
    while (!utf8.empty() && written < columns) {
        const text::Utf8Char ch = text::DecodeUtf8(utf8);
        const int width = ch.code ? text::CharWidth(*ch.code) : 1;
        if (!ch.code) {
            put(text::Cp437ToUnicode(static_cast<std::uint8_t>(utf8.front())));
        } else if (width == 2 && written + 2 <= columns) {
            put(*ch.code);
            put(term::WideTail);
        } else if (width == 2) {
            put(U' ');
        } else if (width == 1) {
            put(*ch.code < 0x20 ? text::Cp437ToUnicode(static_cast<std::uint8_t>(*ch.code)) : *ch.code);
        }
        utf8.remove_prefix(ch.length);
    }
    return written;
}

// Agrees with what MoveCStr shows: "~O~K" has 4 bytes and 2 marks, so 2.
int CStrLen(std::string_view str) {
    return static_cast<int>(str.size() - static_cast<std::size_t>(std::count(str.begin(), str.end(), '~')));
}
