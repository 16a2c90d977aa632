/*
 * Tests windows on a small desktop by what the user sees and does: overlap and shadows, moving and
 * resizing by mouse or keys, zooming and closing. Each test inserts windows, queues commands or
 * gestures and lets Run deliver them, then compares bounds, state or the screen picture. Bounds
 * are relative to the desktop while mouse positions and pictures use screen rows, so a window at
 * desktop row 1 has its title on screen row 2.
 */
#include "platform/ui/core/TWindow.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/ui/core/TFrame.h"

using namespace core_test;
using testing_support::AttrsAre;
using testing_support::ScreenIs;

namespace {

// A window that refuses to close while it holds unsaved work.
class StubbornWindow : public TWindow {
public:
    using TWindow::TWindow;
    // Refuses cmClose alone; other commands are still answered with true.
    bool Valid(std::uint16_t command) override { return command != cmClose || mayClose; }
    bool mayClose = false;
};

} // namespace

TEST(TWindow, FrontWindowCoversTheOneBehindAndClosingUncoversIt) {
    CoreApp t;
    t.AddWindow(TRect(1, 1, 16, 6), "A", 'a');
    // The window added last is in front and active, which gives it the double frame and icons; A
    // is left with a single line. The 2 is the number shown in the title.
    t.AddWindow(TRect(8, 3, 26, 8), "B", 'b', 2);
    t.Show();
    EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░┌───── A ─────┐░░░░░░░░░░░░░░|
░│aaaaaaaaaaaaa│░░░░░░░░░░░░░░|
░│aaaaaa╔═[■]══ B ═2═[↑]═╗░░░░|
░│aaaaaa║bbbbbbbbbbbbbbbb║░░░░|
░└──────║bbbbbbbbbbbbbbbb║░░░░|
░░░░░░░░║bbbbbbbbbbbbbbbb║░░░░|
░░░░░░░░╚═══════════════─┘░░░░|
)"));
    // Goes to the active window B. Once it is closed, A becomes active and gets the double frame.
    t.Command(cmClose);
    t.Run();
    EXPECT_TRUE(ScreenIs(t.terminal, 1, R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░╔═[■]═ A ═[↑]═╗░░░░░░░░░░░░░░|
░║aaaaaaaaaaaaa║░░░░░░░░░░░░░░|
░║aaaaaaaaaaaaa║░░░░░░░░░░░░░░|
░║aaaaaaaaaaaaa║░░░░░░░░░░░░░░|
░╚════════════─┘░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|
)"));
}

TEST(TWindow, ShadowDarkensWhatLiesBelowAndRightOfIt) {
    CoreApp t;
    t.AddWindow(TRect(1, 1, 16, 6), "A", 'a');
    t.AddWindow(TRect(8, 3, 26, 7), "B", 'b');
    t.Show();
    // d: desktop, p: passive frame, a: active frame, t: text, s: shadow.
    std::map<std::uint8_t, char> marks{{0x71, 'd'}, {0x17, 'p'}, {0x1F, 'a'},
                                       {0x1A, 'i'}, {0x1E, 't'}, {0x08, 's'}};
    EXPECT_TRUE(AttrsAre(t.terminal, marks, 1, R"(
dddddddddddddddddddddddddddddd|
dpppppppppppppppdddddddddddddd|
dptttttttttttttpssdddddddddddd|
dpttttttaaaiaaaaaaaaaaiaaadddd|
dpttttttattttttttttttttttassdd|
dpppppppattttttttttttttttassdd|
dddsssssaaaaaaaaaaaaaaaaiissdd|
ddddddddddssssssssssssssssssdd|
)"));
}

namespace {

// Press and target are screen positions; the expected rectangle is in desktop coordinates.
struct MouseDrag {
    const char* what;
    TPoint press;
    TPoint to;
    TRect expected;
};

} // namespace

TEST(TWindow, MouseMovesByTheTopLineAndResizesByTheCorner) {
    // A move shifts both corners: from (15, 2) to (10, 1) is 5 left and 1 up, so (8, 1, 26, 7)
    // becomes (3, 0, 21, 6). A resize shifts the lower right corner only, and stops at 16 columns
    // by 6 rows.
    const MouseDrag cases[] = {
        {"move by the title line", {15, 2}, {10, 1}, TRect(3, 0, 21, 6)},
        {"not above the desktop", {15, 2}, {15, 0}, TRect(8, 0, 26, 6)},
        {"grow by the corner", {25, 7}, {28, 8}, TRect(8, 1, 29, 8)},
        {"not below the minimum size", {25, 7}, {15, 4}, TRect(8, 1, 24, 7)},
        {"a press inside does nothing", {15, 4}, {10, 3}, TRect(8, 1, 26, 7)},
    };
    for (const auto& c : cases) {
        CoreApp t;
        TWindow* w = t.AddWindow(TRect(8, 1, 26, 7), "W");
        t.Press(c.press.x, c.press.y);
        t.DragTo(c.to.x, c.to.y);
        t.Release(c.to.x, c.to.y);
        t.Run();
        EXPECT_EQ(w->GetBounds(), c.expected) << c.what;
        EXPECT_FALSE(w->GetState(sfDragging)) << c.what;
    }
}

TEST(TWindow, PressOnAPassiveWindowActivatesAndDragsItAtOnce) {
    CoreApp t;
    TWindow* back = t.AddWindow(TRect(0, 0, 18, 6), "A");
    TWindow* front = t.AddWindow(TRect(10, 2, 28, 8), "B");
    // A point on A's title line that B does not cover. The drag goes 2 right and 1 down, so the
    // press that activates A also begins the move.
    t.Press(5, 1);
    t.DragTo(7, 2);
    t.Release(7, 2);
    t.Run();
    EXPECT_EQ(TProgram::DeskTop->current, back);
    EXPECT_EQ(back->GetBounds(), TRect(2, 1, 20, 7));
    EXPECT_FALSE(front->GetState(sfActive));
}

namespace {

struct KeyDrag {
    const char* keys;
    TRect expected;
};

} // namespace

TEST(TWindow, ResizeCommandMovesWithArrowsAndResizesWithShiftArrows) {
    // The window starts 18 columns wide, so three steps narrower would be 15 and it stops at 16.
    // Esc undoes both the move and the resize made before it, and Home goes to the left edge
    // without changing the row.
    const KeyDrag cases[] = {
        {"<Left><Left><Up><Enter>", TRect(6, 0, 24, 6)},
        {"<Shift-Right><Shift-Down><Enter>", TRect(8, 1, 27, 8)},
        {"<Shift-Left><Shift-Left><Shift-Left><Enter>", TRect(8, 1, 24, 7)},
        {"<Left><Shift-Right><Esc>", TRect(8, 1, 26, 7)},
        {"<Home><Enter>", TRect(0, 1, 18, 7)},
    };
    for (const auto& c : cases) {
        CoreApp t;
        TWindow* w = t.AddWindow(TRect(8, 1, 26, 7), "W");
        t.Command(cmResize);
        bool singleWhileDragged = false;
        // Queued between the command and the keys, so it looks at the window while it is being
        // dragged and its frame is single. The 1 turns the desktop row into a screen row.
        t.terminal.PushCallback(
            [&] { singleWhileDragged = t.terminal.Row(w->origin.y + 1).find("┌") != std::string::npos; });
        t.Keys(c.keys);
        t.Run();
        EXPECT_EQ(w->GetBounds(), c.expected) << c.keys;
        EXPECT_TRUE(singleWhileDragged) << c.keys;
    }
}

TEST(TWindow, ZoomFillsTheDesktopAndZoomsBack) {
    CoreApp t;
    TWindow* w = t.AddWindow(TRect(8, 1, 26, 7), "W");
    t.Command(cmZoom);
    t.Run();
    EXPECT_EQ(w->GetBounds(), TRect(0, 0, 30, 8));
    EXPECT_TRUE(ScreenIs(t.terminal, 1, "\n╔═[■]════════ W ═════════[↕]═╗|\n"));
    // A double click on the title line zooms back.
    t.Click(12, 1);
    t.Click(12, 1);
    t.Run();
    EXPECT_EQ(w->GetBounds(), TRect(8, 1, 26, 7));
    EXPECT_TRUE(ScreenIs(t.terminal, 2, "\n░░░░░░░░╔═[■]══ W ═══[↑]═╗░░░░|\n"));
}

TEST(TWindow, CloseIconClosesOnReleaseOverIt) {
    CoreApp t;
    t.AddWindow(TRect(8, 1, 26, 7), "W");
    // Released away from the icon: nothing happens.
    t.Press(11, 2);
    t.DragTo(15, 2);
    t.Release(15, 2);
    t.Run();
    EXPECT_NE(TProgram::DeskTop->current, nullptr);
    t.Click(11, 2);
    t.Run();
    EXPECT_EQ(TProgram::DeskTop->current, nullptr);
    EXPECT_TRUE(ScreenIs(t.terminal, 2, "\n░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░|\n"));
}

TEST(TWindow, CloseAsksValidFirst) {
    CoreApp t;
    auto* w = new StubbornWindow(TRect(8, 1, 26, 7), "W", 0);
    TProgram::DeskTop->Insert(w);
    t.Command(cmClose);
    t.Run();
    // Has to stop the test on failure, because w is used next and would be gone had the window
    // closed.
    ASSERT_EQ(TProgram::DeskTop->current, w);
    w->mayClose = true;
    t.Command(cmClose);
    t.Run();
    EXPECT_EQ(TProgram::DeskTop->current, nullptr);
}
