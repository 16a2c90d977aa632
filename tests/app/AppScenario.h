#pragma once
// Runs the whole program on a headless terminal: a command line in, keys in, exit code, the
// texts written before the desktop, and the screen out.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/term/HeadlessTerminal.h"

class TEditWindow;

namespace testing_support {

/// What one run of the program left.
struct AppRun {
    int exitCode = -1;                   ///< what start-up returned
    std::vector<std::string> textLines;  ///< lines written before the desktop to standard output, as UTF-8
    std::vector<std::string> errorLines; ///< lines written before the desktop to standard error, as UTF-8
    bool terminalOpened = false;         ///< whether start-up got as far as the terminal
};

/// Starts the program with arguments (UTF-8, without the program's name) on terminal, whose script
/// must end the run (usually with <Alt-X>); the current directory is folder while it runs.
AppRun RunApp(const std::vector<std::string>& arguments, term::HeadlessTerminal& terminal,
              const std::filesystem::path& folder = std::filesystem::current_path());

/// The desktop's visible editor windows, front to back.
std::vector<TEditWindow*> VisibleEditWindows();

/// The file names of the visible editor windows, front to back, each relative to folder when it
/// lies below it ("SUB\A.TXT"), else the full DOS path.
std::vector<std::string> OpenFileNames(const std::filesystem::path& folder);

} // namespace testing_support
