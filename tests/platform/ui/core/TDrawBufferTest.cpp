/*
 * Checks the line buffer that views fill before writing it to the screen. Two helpers turn its
 * cells into strings, one of characters and one of attribute letters, so that a whole row can be
 * compared at once. The cases cover hot-key marks, zero as "leave unchanged", the right-hand limit
 * and cells that nobody wrote.
 */
#include "platform/ui/core/TDrawBuffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Chars(const TDrawBuffer& b, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>(b[i].ch);
    return s;
}

// Attribute 0x30 becomes n for normal, 0x34 becomes h for hot, and everything else a dot.
std::string Attrs(const TDrawBuffer& b, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += b[i].attr == 0x30 ? 'n' : (b[i].attr == 0x34 ? 'h' : '.');
    return s;
}

} // namespace

TEST(TDrawBuffer, HotMarksSwitchAttributesAndAreNotShown) {
    struct Case {
        const char* text;
        const char* chars;
        const char* attrs;
        int written;
    } cases[] = {
        {"~D~atei", "Datei  ", "hnnnn..", 5},
        {"Spei~c~hern", "Speichern", "nnnnhnnnn", 9},
        {"~F10~ Menü", "F10 Men", "hhhnnnn", 9},
        {"ohne", "ohne   ", "nnnn...", 4},
    };
    for (const auto& c : cases) {
        TDrawBuffer b;
        // The background attribute 0x07 reads as a dot, so cells that the text did not reach stand
        // out.
        b.MoveChar(0, ' ', 0x07, 10);
        // The low byte 0x30 is the normal attribute and the high byte 0x34 the one between the
        // marks. The result counts cells without the marks; ü takes two bytes in UTF-8, so "~F10~
        // Menü" gives 3 + 1 + 3 + 2 = 9.
        int n = b.MoveCStr(0, c.text, 0x3430);
        int width = static_cast<int>(std::string(c.chars).size());
        EXPECT_EQ(Chars(b, width), c.chars) << c.text;
        EXPECT_EQ(Attrs(b, width), c.attrs) << c.text;
        EXPECT_EQ(n, c.written) << c.text;
        EXPECT_EQ(CStrLen(c.text), c.written) << c.text;
    }
}

TEST(TDrawBuffer, ZeroKeepsWhatIsThereAndWritesPastTheEndAreDropped) {
    TDrawBuffer b;
    b.MoveChar(0, 'x', 0x30, 4);
    // Attribute 0 keeps the 0x30 already there, and character 0 in the next call keeps the x in
    // cell 3 and changes just its attribute.
    b.MoveStr(1, "ab", 0);
    b.MoveChar(3, 0, 0x34, 1);
    EXPECT_EQ(Chars(b, 4), "xabx");
    EXPECT_EQ(Attrs(b, 4), "nnnh");
    // Only two of the ten cells fit.
    b.MoveChar(maxViewWidth - 2, 'y', 0x30, 10);
    EXPECT_EQ(b.MoveStr(maxViewWidth - 1, "zz", 0x30), 1);
    EXPECT_EQ(b[maxViewWidth - 1].ch, 'z');
}

TEST(TDrawBuffer, CellsNotWrittenReadAsBlanks) {
    TDrawBuffer b;
    b.MoveChar(3, 'x', 0x30, 2); // whole cells behind a gap
    b.MoveStr(7, "ab", 0);       // characters only: the attribute stays the blank's
    b.PutCell(9, 'c', 0x34);
    // Twelve cells are asked for although the writes end at cell 9, so cells 10 and 11 must come
    // out blank as well.
    const term::Cell* cells = b.Data(12);
    for (int i : {0, 2, 5, 6, 10, 11})
        EXPECT_EQ(cells[i], (term::Cell{' ', 0x07})) << i;
    EXPECT_EQ(Chars(b, 12), "   xx  abc  ");
    EXPECT_EQ(Attrs(b, 12), "...nn....h..");
}
