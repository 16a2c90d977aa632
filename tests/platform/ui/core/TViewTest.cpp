/*
 * Checks what views share with their owners and the application: the set of enabled commands,
 * colours looked up through palettes, the terminal cursor and the clipping of output. The tests
 * put small views or windows into a 30 column application, change one thing and compare the
 * terminal's characters, attributes or cursor. Screen rows are one more than desktop rows, because
 * the desktop begins on row 1. The command functions are called without a view, so their state
 * belongs to no single one.
 */
#include "platform/ui/core/TView.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/ui/core/TFrame.h"

using namespace core_test;
using testing_support::ScreenIs;

namespace {

// Shows whether cmCut is enabled, the way a menu entry greys, and redraws when the set changes.
class CutIndicator : public TView {
public:
    // Adds broadcasts to the events the view accepts and keeps the bits the base class set; the
    // indicator learns of a change only through a broadcast.
    explicit CutIndicator(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }
    void Draw() override {
        TDrawBuffer b;
        // Fills the whole width first, so that the three letters leave no stale cells beside them.
        b.MoveChar(0, ' ', 0x70, size.x);
        b.MoveStr(0, CommandEnabled(cmCut) ? "Cut" : "---", 0);
        WriteLine(0, 0, size.x, 1, b);
    }
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
            ++redraws;
            DrawView();
        }
    }
    // Counts broadcasts, not Draw calls, so a repaint for another reason does not disturb the
    // test.
    int redraws = 0;
};

} // namespace

TEST(TView, DisabledCommandGreysAfterTheCommandSetChangedBroadcast) {
    CoreApp t;
    auto* indicator = new CutIndicator(TRect(0, 0, 5, 1));
    t.app.Insert(indicator);
    t.Show();
    ASSERT_TRUE(ScreenIs(t.terminal, 0, "\nCut                           |\n"));
    // The change is made from inside the running loop, and the short wait keeps the loop going
    // long enough for the indicator to hear of it.
    t.terminal.PushCallback([] { TView::DisableCommands({cmCut, cmCopy}); });
    t.terminal.PushWait(1);
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 0, "\n---                           |\n"));
    EXPECT_FALSE(TView::CommandEnabled(cmCopy));
    // Setting the same set again broadcasts nothing.
    int redraws = indicator->redraws;
    // cmCut is already disabled, so the set stays equal and the count must not move.
    t.terminal.PushCallback([] { TView::DisableCommand(cmCut); });
    t.terminal.PushWait(1);
    t.Run();
    EXPECT_EQ(indicator->redraws, redraws);
    TView::EnableCommand(cmCut);
    t.Show();
    EXPECT_TRUE(ScreenIs(t.terminal, 0, "\nCut                           |\n"));
}

TEST(TView, CommandsAbove255AreAlwaysEnabledAndWindowCommandsFollowTheActiveWindow) {
    CoreApp t;
    // Disabling has no effect on a number this high, as the next check shows.
    TView::DisableCommand(300);
    EXPECT_TRUE(TView::CommandEnabled(300));
    // No window is open yet, so there is nothing to close.
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
    TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
    for (std::uint16_t command : {cmClose, cmZoom, cmResize, cmNext, cmPrev})
        EXPECT_TRUE(TView::CommandEnabled(command)) << command;
    TView::Destroy(w);
    EXPECT_FALSE(TView::CommandEnabled(cmClose));
}

TEST(TView, ChangingOneApplicationEntryRecoloursExactlyTheViewsMappedToIt) {
    CoreApp t;
    t.AddWindow(TRect(0, 0, 14, 8), "B", 'b');
    TWindow* gray = t.AddWindow(TRect(15, 0, 29, 8), "G", 'g');
    gray->palette = wpGrayWindow;
    // The window was inserted with its default palette, so it has to be drawn again before the
    // colours are recorded.
    t.app.Redraw();
    t.Show();
    std::vector<std::uint8_t> before;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x)
            before.push_back(t.terminal.AttrAt(x, y));
    // Entry 13: normal text of blue windows.
    TPalette& palette = t.app.GetPalette();
    std::uint8_t saved = palette[13];
    palette[13] = 0x4E;
    t.app.Redraw();
    t.Show();
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 30; ++x) {
            // The blue window spans columns 0 to 13 and screen rows 1 to 8; without its frame that
            // leaves columns 1 to 12 and rows 2 to 7, or 72 cells.
            bool inBlueText = x >= 1 && x < 13 && y >= 2 && y < 8;
            std::uint8_t now = t.terminal.AttrAt(x, y);
            // The attributes were stored row by row, so column 5 of row 3 is at 3 * 30 + 5 = 95.
            if (now != before[static_cast<std::size_t>(y * 30 + x)]) ++changed;
            EXPECT_EQ(now, inBlueText ? 0x4E : before[static_cast<std::size_t>(y * 30 + x)]) << x << "," << y;
        }
    EXPECT_EQ(changed, 12 * 6);
    palette[13] = saved;
}

TEST(TView, ColourIndicesMapThroughEveryOwnerUpToTheApplication) {
    struct Case {
        term::ColorMode mode;
        int appPalette;
        std::uint8_t background, activeFrame;
    } cases[] = {{term::ColorMode::Color, apColor, 0x71, 0x1F},
                 {term::ColorMode::BlackWhite, apBlackWhite, 0x70, 0x0F},
                 {term::ColorMode::Monochrome, apMonochrome, 0x70, 0x0F}};
    for (const auto& c : cases) {
        // The application is built anew for each mode, since its palette is expected to follow the
        // terminal's colour mode.
        CoreApp t(30, 10, c.mode);
        EXPECT_EQ(TProgram::AppPalette, c.appPalette);
        TWindow* w = t.AddWindow(TRect(0, 0, 14, 8), "W");
        t.Show();
        // Column 20 lies well to the right of the 14 column window, so this is bare desktop.
        EXPECT_EQ(t.terminal.AttrAt(20, 5), c.background);
        EXPECT_EQ(w->frame->MapColor(3), c.activeFrame);
        // An index beyond a palette shows the error attribute instead of garbage.
        EXPECT_EQ(w->frame->MapColor(9), errorAttr);
    }
}

TEST(TView, CursorOfTheFocusedViewShowsItsShapeUnlessCovered) {
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(0, 0, 20, 8), "W");
    auto* field = new TView(TRect(1, 1, 19, 2));
    // Set before the insertion, so that the window can give the field the focus.
    field->options |= ofSelectable;
    w->Insert(field);
    field->ShowCursor();
    field->SetCursor(4, 0);
    t.Show();
    // Column 5 is the field's column 1 plus the cursor's 4. Row 2 is the desktop's first row 1
    // plus the field's row 1.
    EXPECT_EQ(t.terminal.Cursor().x, 5);
    EXPECT_EQ(t.terminal.Cursor().y, 2);
    EXPECT_EQ(t.terminal.Cursor().shape, term::CursorShape::Insert);
    field->BlockCursor();
    t.Show();
    EXPECT_EQ(t.terminal.Cursor().shape, term::CursorShape::Overwrite);
    // A modal window over the cursor hides it; the cursor goes with the focus.
    auto* over = new TWindow(TRect(2, 0, 22, 6), "O", 0);
    // ExecView does not return until the window is ended, so the inner callback and the key must
    // be queued before it. The modal loop then plays them: the callback checks the cursor and ends
    // the window, and the key lets the loop notice.
    t.terminal.PushCallback([&] {
        t.terminal.PushCallback([&] {
            EXPECT_EQ(t.terminal.Cursor().shape, term::CursorShape::Hidden);
            over->EndModal(cmCancel);
        });
        t.Keys("x"); // the modal loop looks at its end state after the next event
        TProgram::DeskTop->ExecView(over);
    });
    t.Run();
    EXPECT_EQ(t.terminal.Cursor().shape, term::CursorShape::Overwrite);
    // The window is still the test's after ExecView returns, so it is deleted here.
    delete over;
}

TEST(TView, WritesAreClippedByEveryOwner) {
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(2, 1, 18, 7), "W");
    // A view that sticks out of its window on every side.
    w->Insert(new Filler(TRect(-3, 2, 30, 4), 'x'));
    t.app.Redraw();
    t.Show();
    EXPECT_TRUE(ScreenIs(t.terminal, 2, R"(
░░╔═[■]═ W ══[↑]═╗░░░░░░░░░░░░|
░░║              ║░░░░░░░░░░░░|
░░xxxxxxxxxxxxxxxx░░░░░░░░░░░░|
░░xxxxxxxxxxxxxxxx░░░░░░░░░░░░|
)"));
}
