// The left-button rule of the event queue, seen from the views it protects.
#include "platform/ui/core/TEventQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "platform/ui/core/TScrollBar.h"
#include "platform/ui/dialogs/TButton.h"

using namespace core_test;

namespace {

// A window that notes the commands its views send.
class RecordingWindow : public TWindow {
public:
    using TWindow::TWindow;
    // The command is noted before the base class handles the event, so a handler that clears it
    // cannot hide it from the list.
    void HandleEvent(TEvent& event) override {
        if (event.what == evCommand) heard.push_back(event.message.command);
        TWindow::HandleEvent(event);
    }
    std::vector<std::uint16_t> heard;
};

// The snapshot holds the text of each row only, so a change of colour alone does not count as a
// change of the screen.
std::vector<std::string> Screen(const term::HeadlessTerminal& terminal) {
    std::vector<std::string> rows;
    for (int y = 0; y < terminal.Height(); ++y)
        rows.push_back(terminal.Row(y));
    return rows;
}

// Where a press lands, and where the mouse then moves with the buttons held.
struct Place {
    const char* what;
    TPoint press;
    TPoint moveTo;
};

} // namespace

TEST(LeftButtonOnly, RightMiddleAndChordPressesDoNothingWhereALeftPressActs) {
    const Place places[] = {
        {"scroll bar arrow", {33, 11}, {33, 11}},
        {"scroll bar page", {33, 8}, {33, 8}},
        {"close icon", {13, 3}, {13, 3}},
        {"title bar drag", {22, 3}, {17, 5}},
        {"button", {15, 5}, {15, 5}},
        {"window behind", {3, 4}, {3, 4}},
    };
    // The chord contains the left bit, so a rule that merely tested for that bit would let it
    // through.
    const std::uint8_t chord = mbLeftButton | mbRightButton;
    for (const Place& place : places) {
        for (std::uint8_t buttons : {mbRightButton, mbMiddleButton, chord, mbLeftButton}) {
            // Each combination gets a fresh application, so nothing an earlier press moved or
            // scrolled can reach the next one.
            CoreApp t(40, 14);
            t.AddWindow(TRect(1, 1, 12, 8), "A", 'a');
            // The desktop starts at screen row 1, so this window covers columns 10 to 33 and rows
            // 3 to 12. That puts its title at row 3, the lower scroll arrow at (33, 11) and the
            // button's left end at (12, 5).
            auto* front = new RecordingWindow(TRect(10, 2, 34, 12), "B", 0);
            // Value 0 in a range of 0 to 10 leaves room to scroll down, which both scroll bar
            // places need in order to show an effect.
            front->StandardScrollBar(sbVertical)->SetParams(0, 0, 10, 3, 1);
            front->Insert(new TButton(TRect(2, 2, 12, 4), "~Z~u", cmOK, bfNormal));
            TProgram::DeskTop->Insert(front);
            t.Show();
            const std::vector<std::string> before = Screen(t.terminal);
            t.Press(place.press.x, place.press.y, buttons);
            t.Mouse(term::MouseAction::Move, place.moveTo.x, place.moveTo.y, buttons);
            t.Release(place.moveTo.x, place.moveTo.y);
            t.Run();
            // A button can look the same again once it is released, so a command that reached the
            // window counts as an action too.
            bool acted = Screen(t.terminal) != before || !front->heard.empty();
            EXPECT_EQ(acted, buttons == mbLeftButton) << place.what << ", buttons " << int(buttons);
        }
    }
}
