#pragma once
// An application on a headless terminal for running the standard dialogs modally, inside a
// temporary current directory with files of known sizes and times.
#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/dos/DosPath.h"
#include "platform/term/Cp437.h"
#include "platform/term/HeadlessTerminal.h"
#include "platform/ui/core/TApplication.h"
#include "platform/ui/core/TDeskTop.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"
#include "support/TempDir.h"

namespace std_test {

inline std::string Cp(std::string_view utf8) {
    return term::Utf8ToCp437(utf8);
}

/// True when some row of the screen shows text (UTF-8).
inline bool ScreenShows(const term::HeadlessTerminal& terminal, std::string_view text) {
    for (int y = 0; y < terminal.Height(); ++y)
        if (terminal.Row(y).find(text) != std::string::npos) return true;
    return false;
}

/// Gives a file or directory the local time 5 March 2024, hour:minute.
inline void SetTime(const std::filesystem::path& path, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 5;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    timespec times[2];
    times[0].tv_sec = times[1].tv_sec = std::mktime(&tm);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

/// A temporary folder that is the current directory while the fixture lives.
struct InTempDir {
    InTempDir() : saved(std::filesystem::current_path()) { std::filesystem::current_path(dir.Path()); }
    ~InTempDir() { std::filesystem::current_path(saved); }
    /// The folder in DOS form, ending in '\'.
    std::string Dos() const { return dos::ToDosPath(dir.Path().string()) + "\\"; }

    testing_support::TempDir dir;
    std::filesystem::path saved;
};

struct StdFixture {
    explicit StdFixture(int width = 80, int height = 25) : terminal(width, height), app(terminal) {
        app.InitViews();
    }

    /// Runs dialog modally on the desktop until the script ends it; returns its end command.
    std::uint16_t Exec(TView* dialog) {
        app.UpdateScreen();
        std::uint16_t result = TProgram::DeskTop->ExecView(dialog);
        app.UpdateScreen();
        return result;
    }
    void Keys(std::string_view script) { testing_support::Type(terminal, script); }
    void Mouse(term::MouseAction action, int x, int y, std::uint8_t buttons) {
        terminal.PushMouse({action, x, y, buttons, 0});
    }
    void Click(int x, int y, std::uint8_t buttons = mbLeftButton) {
        Mouse(term::MouseAction::Press, x, y, buttons);
        Mouse(term::MouseAction::Release, x, y, 0);
    }
    /// Runs check at this point of the script, with the screen as it is then.
    void Then(std::function<void()> check) { terminal.PushCallback(std::move(check)); }

    term::HeadlessTerminal terminal;
    TApplication app;
};

} // namespace std_test
