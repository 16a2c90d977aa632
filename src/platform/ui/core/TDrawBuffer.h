#pragma once
// One line of cells that a view fills before writing it to the screen.
#include <cstdint>
#include <string_view>

#include "platform/term/ScreenBuffer.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/TPalette.h"

/// Widest line a view can write at once.
constexpr int maxViewWidth = 1024;

/// Cells of characters and attributes, written from CP437 bytes (the framework's strings) or as
/// cells a view laid out itself; writes past maxViewWidth are dropped. A cell that was
/// never written reads as a blank in 0x07. Cells are blanked only once something reaches them,
/// so a buffer costs what its views use of it, not its full width.
class TDrawBuffer {
public:
    TDrawBuffer() = default;

    /// Writes count copies of ch from indent on; ch 0 keeps the characters, attr 0 keeps the attributes.
    void MoveChar(int indent, std::uint8_t ch, std::uint8_t attr, int count);
    /// Writes the bytes of str from indent on; attr 0 keeps the attributes. Returns the cells written.
    int MoveStr(int indent, std::string_view str, std::uint8_t attr);
    /// Writes the UTF-8 text utf8 from indent on, at most columns columns of it: a wide character
    /// in two cells (a blank where only one is left), a byte that is not UTF-8 as its CP437 glyph,
    /// characters that take no column left out; attr 0 keeps the attributes. Returns the columns
    /// written.
    int MoveText(int indent, std::string_view utf8, std::uint8_t attr, int columns);
    /// Writes str from indent on; '~' switches between the low (normal) and high (hot) attribute
    /// of attrs and is not shown. Returns the cells written.
    int MoveCStr(int indent, std::string_view str, TAttrPair attrs);
    /// Writes count bytes of source from indent on; attr 0 keeps the attributes.
    void MoveBuf(int indent, const std::uint8_t* source, std::uint8_t attr, int count);
    /// Sets the character of one cell.
    void PutChar(int indent, std::uint8_t ch) {
        if (indent >= 0 && indent < maxViewWidth) At(indent).ch = text::Cp437ToUnicode(ch);
    }
    /// Sets the attribute of one cell.
    void PutAttribute(int indent, std::uint8_t attr) {
        if (indent >= 0 && indent < maxViewWidth) At(indent).attr = attr;
    }
    /// Sets character and attribute of one cell; a NUL byte is a glyph here, not "keep".
    void PutCell(int indent, std::uint8_t ch, std::uint8_t attr) {
        if (indent >= 0 && indent < maxViewWidth) At(indent) = {text::Cp437ToUnicode(ch), attr};
    }

    /// The first count cells (at most maxViewWidth) to be written in place, for views that lay out
    /// a whole line themselves.
    term::Cell* Cells(int count) {
        Blank(count);
        return storage_.cells;
    }
    /// The first count cells (at most maxViewWidth), for WriteBuf and WriteLine.
    const term::Cell* Data(int count) const {
        Blank(count);
        return storage_.cells;
    }
    /// One cell (0 .. maxViewWidth - 1).
    const term::Cell& operator[](int index) const {
        Blank(index + 1);
        return storage_.cells[index];
    }

private:
    term::Cell& At(int index) {
        Blank(index + 1);
        return storage_.cells[index];
    }
    /// Makes cells 0 .. count - 1 readable: those not reached yet become blanks.
    void Blank(int count) const {
        if (count > blanked_) BlankUpTo(count);
    }
    void BlankUpTo(int count) const;

    // Storage left uninitialised on construction: a cell gets its first value from Blank or a write.
    union Storage {
        Storage() {}
        term::Cell cells[maxViewWidth];
    };
    mutable Storage storage_;
    mutable int blanked_ = 0; // cells 0 .. blanked_ - 1 hold blanks or what was written
};

/// Length of a ~hot~ string as shown, without its '~' marks.
int CStrLen(std::string_view str);
