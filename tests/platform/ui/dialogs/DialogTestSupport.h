#pragma once
// An application on a headless terminal for dialog tests: scripted keys and mouse, checks of
// a screen area as a text picture, and a hook to look at the screen while a dialog runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

namespace dialog_test {

struct DialogApp {
    explicit DialogApp(int width = 80, int height = 25) : terminal(width, height), app(terminal) {
        app.InitViews();
    }

    void Keys(std::string_view script) { testing_support::Type(terminal, script); }
    void Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons) {
        terminal.PushMouse({action, x, y, buttons, 0});
    }
    void Press(int x, int y) { Mouse(term::MouseAction::Press, x, y, mbLeftButton); }
    void DragTo(int x, int y) { Mouse(term::MouseAction::Move, x, y, mbLeftButton); }
    void Release(int x, int y) { Mouse(term::MouseAction::Release, x, y, 0); }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    /// Two clicks within the double-click interval.
    void DoubleClick(int x, int y) {
        Click(x, y);
        terminal.PushWait(50);
        Click(x, y);
    }
    void Wheel(int x, int y, bool up) {
        Mouse(up ? term::MouseAction::WheelUp : term::MouseAction::WheelDown, x, y, 0);
    }
    /// Runs step when the program next waits for input (the screen is up to date then).
    void Then(std::function<void()> step) { terminal.PushCallback(std::move(step)); }

    term::HeadlessTerminal terminal;
    TApplication app;
};

/// The cells of area (screen coordinates) as rows ending in '|'.
std::string AreaPicture(const term::HeadlessTerminal& terminal, const TRect& area);

/// A picture of width x height cells that all show glyph (UTF-8), such as the desktop's "░".
std::string Filled(int width, int height, std::string_view glyph);

/// Success when area shows the picture (which starts after its first newline).
testing::AssertionResult AreaIs(const term::HeadlessTerminal& terminal, const TRect& area,
                                std::string_view picture);

} // namespace dialog_test
