#pragma once
// The program from its start to its exit code.
#include <functional>

#include "app/TextScreen.h"
#include "platform/term/Terminal.h"

/// The start-up order after the command line was given to the DOS layer: the checks, the usage
/// text, the application on the terminal that openTerminal makes (only once the checks passed),
/// the arguments, the event loop and the end. Returns the exit code.
int StartUp(TextScreen& screen, const std::function<term::Terminal&()>& openTerminal);

/// The program's entry: the host's command line, the real terminal. Returns the exit code.
int RunVelumar(int argc, const char* const* argv);
