#pragma once
// A headless application for the framework's tests: scripted keys, mouse and steps, a run until
// the script is used up, and checks of a screen area as a text picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/term/HeadlessTerminal.h"
#include "platform/text/GermanText.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

namespace ui_testing {

/// A headless terminal and what the user does on it, queued in order.
class TestInput {
public:
    /// A terminal of width x height cells.
    TestInput(int width, int height, term::ColorMode colors);

    /// Queues a key script (notation of support/KeyScript.h).
    void Keys(std::string_view script);
    /// Queues one mouse action at screen cell (x, y).
    void Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons, std::uint8_t shiftState = 0);
    /// Queues a press of buttons at (x, y), with shiftState held.
    void Press(int x, int y, std::uint8_t buttons = mbLeftButton, std::uint8_t shiftState = 0);
    /// Queues a move to (x, y) with the left button held.
    void DragTo(int x, int y);
    /// Queues letting go of the buttons at (x, y).
    void Release(int x, int y);
    /// Queues a press and release of buttons at (x, y).
    void Click(int x, int y, std::uint8_t buttons = mbLeftButton);
    /// Queues two left clicks within the double-click interval.
    void DoubleClick(int x, int y);
    /// Queues a wheel notch at (x, y), up when up is true.
    void Wheel(int x, int y, bool up);
    /// Queues a wait of ms milliseconds without input.
    void Wait(std::uint64_t ms);
    /// Runs step when the program next waits for input (the screen is up to date then).
    void Then(std::function<void()> step);

    term::HeadlessTerminal terminal; ///< the screen and the script
};

/// Runs app's event loop until the script is used up, then brings the screen up to date.
void RunScript(TProgram& app);

/// A test input with an application of type App on it, its views made (InitViews).
template <class App = TApplication> class TestApp : public TestInput {
public:
    /// An application on a terminal of width x height; args go to App after the terminal.
    template <class... Args>
    TestApp(int width, int height, term::ColorMode colors, Args&&... args)
        : TestInput(width, height, colors), app(terminal, std::forward<Args>(args)...) {
        app.InitViews();
    }
    /// An application on a colour terminal of width x height.
    explicit TestApp(int width = 80, int height = 25) : TestApp(width, height, term::ColorMode::Color) {}

    /// Runs the event loop until the script is used up, then brings the screen up to date.
    void Run() { RunScript(app); }
    /// Draws everything inserted so far onto the terminal.
    void Show() { app.UpdateScreen(); }
    /// Queues a command at this point of the script, as a menu or the status line would send it.
    void Command(std::uint16_t command, void* info = nullptr) {
        Then([this, command, info] {
            TEvent event;
            event.what = evCommand;
            event.message.command = command;
            event.message.infoPtr = info;
            app.PutEvent(event);
        });
        Wait(1);
    }
    /// Runs view modally on the desktop until the script ends it; returns its end command.
    std::uint16_t Exec(TView* view) {
        app.UpdateScreen();
        std::uint16_t result = TProgram::DeskTop->ExecView(view);
        app.UpdateScreen();
        return result;
    }
    /// Passes window through ValidView into the desktop, as the program does.
    template <class Window> Window* Open(Window* window) {
        return static_cast<Window*>(app.InsertWindow(window));
    }

    App app; ///< the application
};

/// The cells of area (screen coordinates) as rows ending in '|'.
std::string AreaPicture(const term::HeadlessTerminal& terminal, const TRect& area);

/// A picture of width x height cells that all show glyph (UTF-8), such as the desktop's "░".
std::string Filled(int width, int height, std::string_view glyph);

/// Success when area shows the picture (which starts after its first newline).
testing::AssertionResult AreaIs(const term::HeadlessTerminal& terminal, const TRect& area,
                                std::string_view picture);

/// True when some row of the screen shows text (UTF-8).
bool ScreenShows(const term::HeadlessTerminal& terminal, std::string_view text);

} // namespace ui_testing
