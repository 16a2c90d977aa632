/*
 * Plays mouse and keyboard input to scroll bars in a window and checks the resulting value, the
 * broadcasts the window hears and the thumb drawn on screen. The vertical bar of BarInWindow
 * serves all the tests; each gesture case gets a fresh one, so no value or broadcast carries over.
 */
#include "platform/ui/core/TScrollBar.h"
#include "platform/term/Glyph.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "CoreTestSupport.h"

using namespace core_test;
using testing_support::ScreenIs;

namespace {

// A window that notes the scroll-bar broadcasts it receives.
class ListeningWindow : public TWindow {
public:
    using TWindow::TWindow;
    void HandleEvent(TEvent& event) override {
        if (event.what == evBroadcast &&
            (event.message.command == cmScrollBarChanged || event.message.command == cmScrollBarClicked))
            heard.push_back(event.message.command);
        // The event still goes on to the window, so listening does not change how it behaves.
        TWindow::HandleEvent(event);
    }
    std::vector<std::uint16_t> heard;
};

struct BarInWindow {
    // The application member is built before this body runs, so the desktop exists by the time the
    // window is inserted.
    BarInWindow() {
        window = new ListeningWindow(TRect(0, 0, 20, 8), "S", 0);
        bar = window->StandardScrollBar(sbVertical);
        // Value 0 in the range 0 to 10, with a page step of 3 and an arrow step of 1.
        bar->SetParams(0, 0, 10, 3, 1);
        TProgram::DeskTop->Insert(window);
        t.Show();
    }
    CoreApp t;
    ListeningWindow* window;
    TScrollBar* bar;
};

// The bar is column 19, rows 2 (up arrow) to 7 (down arrow) of the screen.
struct Gesture {
    const char* what;
    int startValue;
    std::function<void(CoreApp&)> script;
    int expected;
};

} // namespace

TEST(TScrollBar, ArrowsPagesThumbAndWheelChangeTheValue) {
    const Gesture cases[] = {
        {"down arrow", 0, [](CoreApp& t) { t.Click(19, 7); }, 1},
        {"up arrow at the minimum", 0, [](CoreApp& t) { t.Click(19, 2); }, 0},
        {"page below the thumb", 0, [](CoreApp& t) { t.Click(19, 5); }, 3},
        {"page above the thumb", 10, [](CoreApp& t) { t.Click(19, 3); }, 7},
        {"thumb dragged to the end", 0,
         [](CoreApp& t) {
             t.Press(19, 3);
             t.DragTo(19, 6);
             t.Release(19, 6);
         },
         10},
        {"thumb dragged halfway", 0,
         [](CoreApp& t) {
             t.Press(19, 3);
             // The thumb has rows 3 to 6, so three steps cover the range of 10; one step down is
             // 10 / 3, which gives 3.
             t.DragTo(19, 4);
             t.Release(19, 4);
         },
         3},
        {"thumb dragged off the bar snaps back", 0,
         [](CoreApp& t) {
             t.Press(19, 3);
             t.DragTo(10, 6);
             t.Release(10, 6);
         },
         0},
        {"wheel down", 0, [](CoreApp& t) { t.Wheel(19, 4, false); }, 3},
        {"wheel up", 5, [](CoreApp& t) { t.Wheel(19, 4, true); }, 2},
        {"arrow held 300 ms", 0,
         [](CoreApp& t) {
             t.Press(19, 7);
             t.terminal.PushWait(300);
             t.Release(19, 7);
         },
         1},
        {"arrow held 500 ms repeats after 400 ms, then every 50 ms", 0,
         [](CoreApp& t) {
             t.Press(19, 7);
             // One step comes with the press, then one each at 400, 450 and 500 ms, which makes 4.
             t.terminal.PushWait(500);
             t.Release(19, 7);
         },
         4},
    };
    for (const auto& c : cases) {
        BarInWindow s;
        s.bar->SetValue(c.startValue);
        // Drops whatever was heard while the start value was set, so that the checks below see the
        // gesture's broadcasts alone.
        s.window->heard.clear();
        c.script(s.t);
        s.t.Run();
        EXPECT_EQ(s.bar->value, c.expected) << c.what;
        // Stops the test here when nothing was heard, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(s.window->heard.empty()) << c.what;
        EXPECT_EQ(s.window->heard.front(), cmScrollBarClicked) << c.what;
        // A gesture that leaves the value as it was, such as the up arrow at the minimum, must
        // send no change broadcast.
        bool changed = std::count(s.window->heard.begin(), s.window->heard.end(), cmScrollBarChanged) > 0;
        EXPECT_EQ(changed, c.expected != c.startValue) << c.what;
    }
}

TEST(TScrollBar, ThumbShowsTheValueAndAnEmptyRangeShowsNoThumb) {
    BarInWindow s;
    auto column = [&] {
        std::string cells;
        for (int y = 2; y <= 7; ++y)
            term::AppendGlyph(cells, s.t.terminal.CharAt(19, y));
        return cells;
    };
    s.bar->SetValue(10);
    s.t.Show();
    EXPECT_EQ(column(), "▲▒▒▒■▼");
    s.bar->SetValue(5);
    s.t.Show();
    EXPECT_EQ(column(), "▲▒▒■▒▼");
    s.bar->SetRange(0, 0);
    s.t.Show();
    EXPECT_EQ(column(), "▲▓▓▓▓▼");
}

TEST(TScrollBar, KeyboardWorksOnlyForABarThatHandlesIt) {
    BarInWindow s;
    TScrollBar* keyed = s.window->StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    keyed->SetParams(0, 0, 20, 5, 1);
    // Two arrow steps and a page step of 5 bring the horizontal bar to 7; Down leaves the vertical
    // bar at 0, as it was made without sbHandleKeyboard.
    s.t.Keys("<Right><Right><Ctrl-Right><Down>");
    s.t.Run();
    EXPECT_EQ(keyed->value, 7);
    EXPECT_EQ(s.bar->value, 0);
}
