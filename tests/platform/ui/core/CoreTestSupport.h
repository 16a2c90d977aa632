#pragma once
// A small application on a headless terminal, with helpers to script mouse and commands.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TWindow.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

namespace core_test {

/// A view that fills itself with one character in its owner's colour index 6 (normal text).
class Filler : public TView {
public:
    Filler(const TRect& bounds, std::uint8_t aCh) : TView(bounds), ch(aCh) {
        growMode = gfGrowHiX | gfGrowHiY;
    }
    void Draw() override {
        TDrawBuffer b;
        b.MoveChar(0, ch, MapColor(6), size.x);
        WriteLine(0, 0, size.x, size.y, b);
    }
    std::uint8_t ch;
};

struct CoreApp {
    explicit CoreApp(int width = 30, int height = 10, term::ColorMode colors = term::ColorMode::Color)
        : terminal(width, height, colors), app(terminal) {
        app.InitViews();
    }

    /// Runs the event loop until the script is used up, then brings the screen up to date.
    void Run() {
        try {
            app.Run();
        } catch (const term::ScriptExhausted&) {
        }
        app.UpdateScreen();
    }
    /// Draws everything inserted so far onto the terminal.
    void Show() { app.UpdateScreen(); }

    /// A window on the desktop holding a filler of ch (no filler when ch is 0).
    TWindow* AddWindow(const TRect& bounds, std::string_view title, std::uint8_t ch = 0, short number = 0) {
        auto* w = new TWindow(bounds, title, number);
        if (ch != 0) {
            TRect inside = w->GetExtent();
            inside.Grow(-1, -1);
            w->Insert(new Filler(inside, ch));
        }
        w->options |= ofTileable;
        TProgram::DeskTop->Insert(w);
        return w;
    }

    void Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons) {
        terminal.PushMouse({action, x, y, buttons, 0});
    }
    void Press(int x, int y, std::uint8_t buttons = mbLeftButton) {
        Mouse(term::MouseAction::Press, x, y, buttons);
    }
    void Release(int x, int y) { Mouse(term::MouseAction::Release, x, y, 0); }
    void DragTo(int x, int y) { Mouse(term::MouseAction::Move, x, y, mbLeftButton); }
    void Click(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    void Wheel(int x, int y, bool up) {
        Mouse(up ? term::MouseAction::WheelUp : term::MouseAction::WheelDown, x, y, 0);
    }
    /// A command at this point of the script, as the menu or status line would send it.
    void Command(std::uint16_t command, void* info = nullptr) {
        terminal.PushCallback([this, command, info] {
            TEvent event;
            event.what = evCommand;
            event.message.command = command;
            event.message.infoPtr = info;
            app.PutEvent(event);
        });
        terminal.PushWait(1);
    }
    void Keys(std::string_view script) { testing_support::Type(terminal, script); }

    term::HeadlessTerminal terminal;
    TApplication app;
};

} // namespace core_test
