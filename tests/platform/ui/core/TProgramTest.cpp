#include "platform/ui/core/TProgram.h"

#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "platform/ui/core/Memory.h"

using namespace core_test;
using testing_support::ScreenIs;

namespace {

// Notes its own deletion; Valid as told.
class Probe : public TView {
public:
    Probe(bool* aDeleted, bool aValid) : TView(TRect(0, 0, 4, 1)), deleted(aDeleted), valid(aValid) {}
    ~Probe() override { *deleted = true; }
    bool Valid(std::uint16_t) override { return valid; }
    bool* deleted;
    bool valid;
};

class CountingApp : public TApplication {
public:
    using TApplication::TApplication;
    void OutOfMemory() override { ++outOfMemory; }
    int outOfMemory = 0;
};

// A window that refuses to let the program end.
class KeepWindow : public TWindow {
public:
    using TWindow::TWindow;
    bool Valid(std::uint16_t command) override { return command != cmQuit || mayQuit; }
    bool mayQuit = false;
};

// Counts the letters k typed and shows the count.
class KeyCounter : public TView {
public:
    KeyCounter() : TView(TRect(0, 0, 6, 1)) { options |= ofPreProcess; }
    void HandleEvent(TEvent& event) override {
        if (event.what != evKeyDown || event.keyDown.CharCode() != 'k') return;
        ++count;
        DrawView();
        ClearEvent(event);
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveStr(0, std::to_string(count), 0x07);
        WriteLine(0, 0, size.x, 1, b);
    }
    int count = 0;
};

} // namespace

TEST(TProgram, ValidViewDestroysViewsWhenMemoryIsLowOrTheyAreInvalid) {
    struct Case {
        bool low;
        bool valid;
        bool kept;
        int outOfMemory;
    } cases[] = {{false, true, true, 0}, {false, false, false, 0}, {true, true, false, 1}};
    for (const auto& c : cases) {
        term::HeadlessTerminal terminal(30, 10);
        CountingApp app(terminal);
        app.InitViews();
        SetLowMemory(c.low);
        bool deleted = false;
        auto* probe = new Probe(&deleted, c.valid);
        TView* result = app.ValidView(probe);
        SetLowMemory(false);
        EXPECT_EQ(result != nullptr, c.kept);
        EXPECT_EQ(deleted, !c.kept);
        EXPECT_EQ(app.outOfMemory, c.outOfMemory);
        if (result) delete result;
    }
}

TEST(TProgram, QuitEndsRunOnlyWhenEveryWindowAgrees) {
    CoreApp t;
    auto* w = new KeepWindow(TRect(0, 0, 20, 8), "K", 0);
    TProgram::DeskTop->Insert(w);
    t.Keys("<Alt-X>");
    EXPECT_THROW(t.app.Run(), term::ScriptExhausted);
    w->mayQuit = true;
    t.Command(cmQuit);
    EXPECT_NO_THROW(t.app.Run());
}

TEST(TProgram, AltDigitSelectsTheNumberedWindow) {
    CoreApp t;
    TWindow* one = t.AddWindow(TRect(0, 0, 20, 8), "1", 0, 1);
    t.AddWindow(TRect(5, 0, 25, 8), "2", 0, 2);
    t.Keys("<Alt-1>");
    t.Run();
    EXPECT_EQ(TProgram::DeskTop->current, one);
}

TEST(TProgram, UnchangedScreenSendsNoCells) {
    CoreApp t;
    t.AddWindow(TRect(0, 0, 20, 8), "A", 'a');
    t.AddWindow(TRect(5, 2, 25, 8), "B", 'b');
    t.Show();
    t.terminal.ResetCellsSent();
    t.app.Redraw();
    t.Keys("q<F9>");
    t.Run();
    EXPECT_EQ(t.terminal.CellsSent(), 0u);
    // A real change sends only the cells that changed.
    t.Command(cmNext);
    t.Run();
    EXPECT_GT(t.terminal.CellsSent(), 0u);
    EXPECT_LT(t.terminal.CellsSent(), 30u * 10u);
}

TEST(TProgram, TerminalResizeLetsTheViewsFollowEvenDuringADrag) {
    CoreApp t;
    auto* bottomLine = new Filler(TRect(0, 9, 30, 10), 's');
    bottomLine->growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    t.app.Insert(bottomLine);
    TWindow* w = t.AddWindow(TRect(0, 0, 15, 8), "W", 'w');
    t.Press(5, 1);
    t.DragTo(8, 2);
    t.terminal.PushResize(40, 14);
    t.DragTo(20, 5);
    t.terminal.PushResize(12, 3); // smaller than any window
    t.DragTo(2, 1);
    t.terminal.PushResize(40, 14);
    t.Release(2, 1);
    t.Run();
    EXPECT_EQ(t.app.GetBounds(), TRect(0, 0, 40, 14));
    EXPECT_EQ(TProgram::DeskTop->GetBounds(), TRect(0, 1, 40, 13));
    EXPECT_EQ(bottomLine->GetBounds(), TRect(0, 13, 40, 14));
    EXPECT_FALSE(w->GetState(sfDragging));
    // The window stays reachable: part of it lies on the desktop.
    TRect reachable = w->GetBounds();
    reachable.Intersect(TProgram::DeskTop->GetExtent());
    EXPECT_FALSE(reachable.Empty());
    // Everything is drawn afresh at the new size.
    t.Show();
    EXPECT_TRUE(ScreenIs(t.terminal, 13, "\nssssssssssssssssssssssssssssssssssssssss|\n"));
}

// Squeezed into a terminal too small for them, windows would lose their places for good; they keep
// them and come back exactly when the terminal grows again. In a small terminal that still takes
// them they are made to fit.
TEST(TProgram, WindowsKeepAUsableSizeAndPlaceWhateverTheTerminalDidMeanwhile) {
    struct Case {
        const char* name;
        int width, height;
        bool exactlyBack;
    };
    const Case cases[] = {{"two rows", 80, 2, true},
                          {"one row", 80, 1, true},
                          {"too narrow", 10, 25, true},
                          {"small", 40, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreApp t(80, 25);
        TWindow* full = t.AddWindow(TRect(0, 0, 80, 23), "A", 'a');
        TWindow* part = t.AddWindow(TRect(50, 15, 80, 23), "B", 'b');
        const TRect fullBefore = full->GetBounds(), partBefore = part->GetBounds();
        auto usable = [&] {
            for (TWindow* w : {full, part}) {
                TRect r = w->GetBounds();
                EXPECT_EQ(r.MoveInside(TProgram::DeskTop->GetExtent()), w->GetBounds()) << w->title;
                EXPECT_GE(w->size.x, minWinSize.x);
                EXPECT_GE(w->size.y, minWinSize.y);
            }
        };
        t.terminal.PushResize(c.width, c.height);
        if (!c.exactlyBack) t.Then(usable);
        t.terminal.PushResize(80, 25);
        t.Run();
        usable();
        if (c.exactlyBack) {
            EXPECT_EQ(full->GetBounds(), fullBefore);
            EXPECT_EQ(part->GetBounds(), partBefore);
        }
        EXPECT_EQ(TProgram::DeskTop->GetBounds(), TRect(0, 1, 80, 24));
    }
}

// A resize while Ctrl-F5 waits for a key: the next step starts from the window as the resize laid
// it out, and Esc puts it back within the room there is now, so its bottom frame stays on the
// desktop.
TEST(TProgram, ResizeDuringKeyboardMoveKeepsTheWindowOnTheDesktop) {
    const std::pair<const char*, TRect> cases[] = {{"<Right><Enter>", TRect(1, 1, 31, 7)},
                                                   {"<Right><Esc>", TRect(0, 1, 30, 7)}};
    for (const auto& [keys, after] : cases) {
        SCOPED_TRACE(keys);
        CoreApp t(30, 10);
        // At the bottom of the desktop, which loses a row.
        TWindow* w = t.AddWindow(TRect(0, 2, 30, 8), "W", 'w');
        t.Command(cmResize);
        t.terminal.PushResize(30, 9);
        t.Keys(keys);
        t.Run();
        EXPECT_EQ(w->GetBounds(), after);
        EXPECT_FALSE(w->GetState(sfDragging));
    }
}

TEST(TProgram, KeysThatWaitTogetherAreDrawnInOneFrameAndAStreamStillShowsProgress) {
    CoreApp t;
    auto* counter = new KeyCounter;
    t.app.Insert(counter);
    t.Show();
    std::size_t frames = t.terminal.Frames();
    t.Keys(std::string(10, 'k'));
    t.Then([&] {
        EXPECT_EQ(t.terminal.Frames() - frames, 1u);
        EXPECT_EQ(t.terminal.Row(0).substr(0, 2), "10");
        frames = t.terminal.Frames();
    });
    // Each scripted key takes a millisecond: a frame follows every MaxFrameDelayMs of them.
    t.Keys(std::string(4 * TProgram::MaxFrameDelayMs, 'k'));
    t.Run();
    EXPECT_EQ(t.terminal.Frames() - frames, 4u);
    EXPECT_EQ(t.terminal.Row(0).substr(0, 3), "210");
}
