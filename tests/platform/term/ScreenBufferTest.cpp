#include "platform/term/ScreenBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace term;

namespace {

std::vector<CellRun> Changes(const ScreenBuffer& wanted, const ScreenBuffer& shown,
                             ScreenBuffer::Rows rows = ScreenBuffer::Rows::Written) {
    std::vector<CellRun> runs;
    wanted.ChangesFrom(shown, runs, rows);
    return runs;
}

} // namespace

TEST(ScreenBuffer, DifferenceLooksOnlyAtRowsWrittenSinceShown) {
    ScreenBuffer back(6, 3);
    const ScreenBuffer shown(6, 3);
    back.Set(1, 1, {'x', 0x1E});
    back.Set(2, 1, {'y', 0x1E});
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{1, 1, 2}})) << "a new buffer counts as written";

    back.MarkShown();
    EXPECT_TRUE(Changes(back, shown).empty()) << "row 1 is taken as shown";
    EXPECT_EQ(Changes(back, shown, ScreenBuffer::Rows::All), (std::vector<CellRun>{{1, 1, 2}}));

    EXPECT_EQ(back.Row(1)[1].ch, 'x');
    EXPECT_EQ(back.At(2, 1).ch, 'y');
    EXPECT_TRUE(Changes(back, shown).empty()) << "reading a buffer that may be written writes nothing";

    back.WriteRow(2)[5] = {'z', 0x07};
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{2, 5, 1}}));

    back.MarkShown();
    back.Fill({'-', 0x07});
    EXPECT_EQ(Changes(back, shown).size(), 3u) << "a filled buffer counts as written";

    back.MarkShown();
    back.Resize(6, 4);
    EXPECT_EQ(Changes(back, ScreenBuffer(6, 4)).size(), 3u) << "a resized buffer counts as written";
}

// A wide character takes its cell and the next; the two go out together, and one that lost a half
// to a later write shows as a blank rather than as half a character.
TEST(ScreenBuffer, AWideCharacterStaysWholeOrGoes) {
    ScreenBuffer shown(6, 1);
    ScreenBuffer back(6, 1);
    back.Set(2, 0, {U'中', 0x07});
    back.Set(3, 0, {WideTail, 0x07});
    back.MendWideCharacters(shown);
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{0, 2, 2}}));
    shown = back;
    back.MarkShown();

    back.Set(3, 0, {WideTail, 0x07});
    back.Set(2, 0, {U'文', 0x07});
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{0, 2, 2}})) << "the tail goes out with its head";

    struct Case {
        const char* what;
        int x;
        Cell cell;
        const char32_t* row; // after mending
    };
    const Case cases[] = {
        {"the right half written over", 3, {U'x', 0x07}, U"  \u0020x  "},
        {"the left half written over", 2, {U'x', 0x07}, U"  x   "},
        {"a tail in another colour", 3, {WideTail, 0x1F}, U"      "},
    };
    for (const Case& c : cases) {
        ScreenBuffer row(6, 1);
        row.Set(2, 0, {U'中', 0x07});
        row.Set(3, 0, {WideTail, 0x07});
        row.Set(c.x, 0, c.cell);
        row.MendWideCharacters(ScreenBuffer(6, 1));
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(row.At(x, 0).ch, c.row[x]) << c.what << " at " << x;
    }

    // Where the terminal shows the row as it is but for one cell, only the change and the cells
    // beside it are looked at: a whole character beside the change stays, a half of it does not
    // ('~' stands for the tail).
    const Case besideShown[] = {
        {"a cell after the tail written", 4, {U'x', 0x07}, U"  中~x "},
        {"a cell before the head written", 1, {U'x', 0x07}, U" x中~  "},
        {"the tail written over", 3, {U'x', 0x07}, U"   x  "},
    };
    ScreenBuffer whole(6, 1);
    whole.Set(2, 0, {U'中', 0x07});
    whole.Set(3, 0, {WideTail, 0x07});
    for (const Case& c : besideShown) {
        ScreenBuffer row = whole;
        row.MarkShown();
        row.Set(c.x, 0, c.cell);
        row.MendWideCharacters(whole);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(row.At(x, 0).ch, c.row[x] == U'~' ? WideTail : c.row[x]) << c.what << " at " << x;
    }
}
