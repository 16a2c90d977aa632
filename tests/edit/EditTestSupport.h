#pragma once
// The application of the dialog tests: a desktop on a headless terminal, with key scripts run
// through whatever modal dialog the test opens and pictures of screen areas taken meanwhile.
#include <functional>
#include <string>
#include <string_view>

#include "platform/term/Cp437.h"
#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "support/KeyScript.h"

namespace edit_testing {

/// The cells of area (screen coordinates) as UTF-8 rows, each ending in '|', after a newline.
inline std::string Area(const term::HeadlessTerminal& terminal, const TRect& area) {
    std::string out = "\n";
    for (int y = area.a.y; y < area.b.y; ++y) {
        for (int x = area.a.x; x < area.b.x; ++x)
            term::AppendUtf8(out, term::Cp437ToUnicode(terminal.CharAt(x, y)));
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

/// Puts text into a length-prefixed string field of a record.
template <std::size_t N> void SetField(std::uint8_t (&field)[N], std::string_view text) {
    field[0] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size() && i + 1 < N; ++i)
        field[i + 1] = static_cast<std::uint8_t>(text[i]);
}

/// The text of a length-prefixed string field.
template <std::size_t N> std::string Field(const std::uint8_t (&field)[N]) {
    return std::string(reinterpret_cast<const char*>(field + 1), field[0]);
}

} // namespace edit_testing
