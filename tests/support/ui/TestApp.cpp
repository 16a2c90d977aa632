/*
 * Turns simulated user actions into entries on a headless terminal's input queue, runs an
 * application against them and compares the resulting screen with text pictures. Queuing methods
 * only append, so a test queues its whole script before RunScript lets the event loop consume it
 * in order. Screen checks read the terminal's cells and are meaningful only after a screen update.
 */
#include "support/ui/TestApp.h"
#include "platform/term/Glyph.h"

#include <sstream>

#include "platform/text/GermanText.h"

#include "platform/text/Cp437.h"
#include "support/ScreenPicture.h"

namespace ui_testing {

TestInput::TestInput(int width, int height, term::ColorMode colors) : terminal(width, height, colors) {}

void TestInput::Keys(std::string_view script) {
    testing_support::Type(terminal, script);
}

void TestInput::Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons, std::uint8_t shiftState) {
    terminal.PushMouse({action, x, y, buttons, shiftState});
}

void TestInput::Press(int x, int y, std::uint8_t buttons, std::uint8_t shiftState) {
    Mouse(term::MouseAction::Press, x, y, buttons, shiftState);
}

void TestInput::DragTo(int x, int y) {
    Mouse(term::MouseAction::Move, x, y, mbLeftButton);
}

void TestInput::Release(int x, int y) {
    Mouse(term::MouseAction::Release, x, y, 0);
}

void TestInput::Click(int x, int y, std::uint8_t buttons) {
    Press(x, y, buttons);
    Release(x, y);
}

void TestInput::DoubleClick(int x, int y) {
    Click(x, y);
    // The pause keeps the clicks distinct in time yet, per the header, within the double-click
    // interval.
    Wait(50);
    Click(x, y);
}

void TestInput::Wheel(int x, int y, bool up) {
    Mouse(up ? term::MouseAction::WheelUp : term::MouseAction::WheelDown, x, y, 0);
}

void TestInput::Wait(std::uint64_t ms) {
    terminal.PushWait(ms);
}

void TestInput::Then(std::function<void()> step) {
    terminal.PushCallback(std::move(step));
}

void RunScript(TProgram& app) {
    try {
        app.Run();
    } catch (const term::ScriptExhausted&) {
        // The script is used up: the program waits for the next key.
    }
    // Changes made by the last input may not be drawn yet when the exception leaves the loop, so
    // checks would see a stale screen.
    app.UpdateScreen();
}

// The area's b corner is exclusive: (2,1)-(5,3) gives two rows of three glyphs.
std::string AreaPicture(const term::HeadlessTerminal& terminal, const TRect& area) {
    std::string out;
    for (int y = area.a.y; y < area.b.y; ++y) {
        for (int x = area.a.x; x < area.b.x; ++x)
            term::AppendGlyph(out, terminal.CharAt(x, y));
        out += "|\n";
    }
    return out;
}

std::string Filled(int width, int height, std::string_view glyph) {
    // Pictures start after their first newline, so this one leads with it, unlike AreaPicture's
    // result.
    std::string out = "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            out += glyph;
        out += "|\n";
    }
    return out;
}

testing::AssertionResult AreaIs(const term::HeadlessTerminal& terminal, const TRect& area,
                                std::string_view picture) {
    std::ostringstream what;
    what << "area (" << area.a.x << "," << area.a.y << ")-(" << area.b.x << "," << area.b.y << ")";
    // Passing area.a.y makes a reported row number a screen row.
    return testing_support::ComparePictures(AreaPicture(terminal, area), picture, area.a.y, what.str());
}

// Rows are searched separately, so text running over a row's end is not found.
bool ScreenShows(const term::HeadlessTerminal& terminal, std::string_view text) {
    for (int y = 0; y < terminal.Height(); ++y)
        if (terminal.Row(y).find(text) != std::string::npos) return true;
    return false;
}

} // namespace ui_testing
