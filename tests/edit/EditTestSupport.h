#pragma once
// The application of the dialog tests: a desktop on a headless terminal, with key scripts run
// through whatever modal dialog the test opens and pictures of screen areas taken meanwhile.
#include <functional>
#include <string>
#include <string_view>

#include "platform/term/Glyph.h"
#include "platform/term/HeadlessTerminal.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/TApplication.h"
#include "support/KeyScript.h"

namespace edit_testing {

/// The cells of area (screen coordinates) as UTF-8 rows, each ending in '|', after a newline.
inline std::string Area(const term::HeadlessTerminal& terminal, const TRect& area) {
    std::string out = "\n";
    for (int y = area.a.y; y < area.b.y; ++y) {
        for (int x = area.a.x; x < area.b.x; ++x)
            term::AppendGlyph(out, terminal.CharAt(x, y));
        out += "|\n";
    }
    return out;
}

struct DialogApp {
    explicit DialogApp(int width = 80, int height = 25) : terminal(width, height), app(terminal) {
        app.InitViews();
    }

    /// Types the script into the next modal dialog.
    void Keys(std::string_view script) { testing_support::Type(terminal, script); }
    /// Runs step when the program waits for input at this point of the script.
    void Then(std::function<void()> step) { terminal.PushCallback(std::move(step)); }
    /// Keeps a picture of area (screen coordinates) as the screen is at this point of the script.
    void Snap(std::string& picture, const TRect& area) {
        Then([this, &picture, area] {
            app.UpdateScreen();
            picture = Area(terminal, area);
        });
    }

    term::HeadlessTerminal terminal;
    TApplication app;
};

} // namespace edit_testing
