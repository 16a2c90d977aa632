/*
 * Runs the whole program in-process on a terminal the test supplies and collects what it leaves.
 * RunApp sets the command line and the current directory first, then gives StartUp a screen that
 * records text lines and a callback that yields the terminal. The window queries read the live
 * TProgram::DeskTop, so they need a desktop that exists, as in a callback of the key script during
 * the run.
 */
#include "app/AppScenario.h"

#include "app/StartUp.h"
#include "app/TextScreen.h"
#include "editor/EditWindow.h"
#include "editor/FileEditor.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/Environment.h"
#include "platform/text/Cp437.h"
#include "platform/ui/core/TDeskTop.h"
#include "platform/ui/core/TProgram.h"

namespace testing_support {
namespace {

class RecordingScreen final : public TextScreen {
public:
    explicit RecordingScreen(AppRun& run) : run_(run) {}
    void WriteLine(TextStream stream, std::string_view cp437) override {
        (stream == TextStream::Output ? run_.textLines : run_.errorLines).push_back(text::Cp437ToUtf8(cp437));
    }

private:
    AppRun& run_;
};

// The run's current directory, restored even when the run throws.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path()) {
        // If folder cannot be entered this throws, the destructor never runs, and the directory is
        // still the old one.
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(saved_); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path saved_;
};

} // namespace

AppRun RunApp(const std::vector<std::string>& arguments, term::HeadlessTerminal& terminal,
              const std::filesystem::path& folder) {
    // The first entry stands for the program's name; the others point into the caller's strings,
    // which must outlive the run.
    std::vector<const char*> argv = {"velumar"};
    for (const auto& argument : arguments)
        argv.push_back(argument.c_str());
    dos::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    WorkingFolder working(folder);
    AppRun run;
    RecordingScreen screen(run);
    // Called only when start-up wants the terminal, so terminalOpened stays false for a run that
    // ends with text alone.
    run.exitCode = StartUp(screen, [&]() -> term::Terminal& {
        run.terminalOpened = true;
        return terminal;
    });
    return run;
}

std::vector<TEditWindow*> VisibleEditWindows() {
    std::vector<TEditWindow*> windows;
    TProgram::DeskTop->ForEach([&](TView* view) {
        if (auto* window = dynamic_cast<TEditWindow*>(view); window != nullptr && window->GetState(sfVisible))
            windows.push_back(window);
    });
    return windows;
}

std::vector<std::string> OpenFileNames(const std::filesystem::path& folder) {
    // The closing backslash keeps sibling folders apart: with "C:\T\" the name "C:\T\SUB\A.TXT"
    // becomes "SUB\A.TXT", while "C:\TX\A.TXT" stays whole.
    const std::string prefix = dos::ToDosPath(std::filesystem::canonical(folder).string()) + "\\";
    std::vector<std::string> names;
    for (TEditWindow* window : VisibleEditWindows()) {
        const std::string& name = window->editor->fileName;
        names.push_back(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
    }
    return names;
}

} // namespace testing_support
