/*
 * Tests how ScreenBuffer lists the runs of cells that differ from another buffer while it passes
 * over rows not written since MarkShown. One buffer is written, marked, read, filled and resized
 * in turn, so each step builds on the state the one before it left.
 */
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
    back.At(1, 1) = {'x', 0x1E};
    back.At(2, 1) = {'y', 0x1E};
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{1, 1, 2}})) << "a new buffer counts as written";

    back.MarkShown();
    EXPECT_TRUE(Changes(back, shown).empty()) << "row 1 is taken as shown";
    EXPECT_EQ(Changes(back, shown, ScreenBuffer::Rows::All), (std::vector<CellRun>{{1, 1, 2}}));

    // A const object offers only const members, so these reads use the forms of Row and At that
    // leave the record of written rows alone.
    const ScreenBuffer& read = back;
    EXPECT_EQ(read.Row(1)[1].ch, 'x');
    EXPECT_EQ(read.At(2, 1).ch, 'y');
    EXPECT_TRUE(Changes(back, shown).empty()) << "reading writes nothing";

    // A run gives row, first column and length, while At takes the column first.
    back.Row(2)[5] = {'z', 0x07};
    EXPECT_EQ(Changes(back, shown), (std::vector<CellRun>{{2, 5, 1}}));

    back.MarkShown();
    back.Fill({'-', 0x07});
    EXPECT_EQ(Changes(back, shown).size(), 3u) << "a filled buffer counts as written";

    back.MarkShown();
    back.Resize(6, 4);
    // Three runs for four rows: the filled rows keep their dashes, and the added row equals one of
    // a new buffer.
    EXPECT_EQ(Changes(back, ScreenBuffer(6, 4)).size(), 3u) << "a resized buffer counts as written";
}
