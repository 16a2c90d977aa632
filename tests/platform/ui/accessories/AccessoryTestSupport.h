#pragma once
// A bare application on a headless terminal for the accessory windows, with scripted keys,
// mouse and screen checks.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

namespace accessory_test {

struct AccessoryApp {
    explicit AccessoryApp(int width = 40, int height = 18) : terminal(width, height), app(terminal) {
        app.InitViews();
    }

    /// Passes the window through ValidView into the desktop, as the program does.
    template <class Window> Window* Open(Window* window) {
        return static_cast<Window*>(app.InsertWindow(window));
    }
    /// Runs the event loop until the script is used up, then brings the screen up to date.
    void Run() {
        try {
            app.Run();
        } catch (const term::ScriptExhausted&) {
        }
        app.UpdateScreen();
    }
    void Keys(std::string_view script) { testing_support::Type(terminal, script); }
    void Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons) {
        terminal.PushMouse({action, x, y, buttons, 0});
    }
    void Click(int x, int y, std::uint8_t buttons = mbLeftButton) {
        Mouse(term::MouseAction::Press, x, y, buttons);
        Mouse(term::MouseAction::Release, x, y, 0);
    }
    /// Runs step when the program next waits for input (the screen is up to date then).
    void Then(std::function<void()> step) { terminal.PushCallback(std::move(step)); }

    term::HeadlessTerminal terminal;
    TApplication app;
};

} // namespace accessory_test
