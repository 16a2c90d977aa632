#pragma once
// One line of cells that a view fills before writing it to the screen.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/term/ScreenBuffer.h"
#include "platform/ui/core/TPalette.h"

/// Widest line a view can write at once.
constexpr int maxViewWidth = 1024;

/// Cells of CP437 bytes and attributes; writes past maxViewWidth are dropped.
class TDrawBuffer {
public:
    TDrawBuffer();

    /// Writes count copies of ch from indent on; ch 0 keeps the characters, attr 0 keeps the attributes.
    void MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count);
    /// Writes the bytes of str from indent on; attr 0 keeps the attributes. Returns the cells written.
    int MoveStr(int indent, std::string_view str, std::uint8_t attr);
    /// Writes str from indent on; '~' switches between the low (normal) and high (hot) attribute
    /// of attrs and is not shown. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, TAttrPair attrs);
    /// Writes count bytes of source from indent on; attr 0 keeps the attributes.
    void MoveBuf(int indent, const std::uint8_t* source, std::uint8_t attr, int count);
    /// Sets the character of one cell.
    void PutChar(int indent, std::uint8_t ch) {
        if (indent >= 0 && indent < maxViewWidth) cells_[static_cast<std::size_t>(indent)].ch = ch;
    }
    /// Sets the attribute of one cell.
    void PutAttribute(int indent, std::uint8_t attr) {
        if (indent >= 0 && indent < maxViewWidth) cells_[static_cast<std::size_t>(indent)].attr = attr;
    }
    /// Sets character and attribute of one cell; a NUL byte is a glyph here, not "keep".
    void PutCell(int indent, std::uint8_t ch, std::uint8_t attr) {
        if (indent >= 0 && indent < maxViewWidth) cells_[static_cast<std::size_t>(indent)] = {ch, attr};
    }

    /// The cells, for WriteBuf and WriteLine.
    const term::Cell* Data() const { return cells_.data(); }
    /// One cell (0 .. maxViewWidth - 1).
    const term::Cell& operator[](int index) const { return cells_[static_cast<std::size_t>(index)]; }

private:
    std::array<term::Cell, maxViewWidth> cells_;
};

/// Length of a ~hot~ string as shown, without its '~' marks.
int CStrLen(std::string_view str);
