#pragma once
// The checks of the command line before anything is shown: forbidden characters, switches, /?
// (also --help and -h, as Linux programs take them) and --version.
#include <string_view>

#include "app/TextScreen.h"

/// Ends the program from start-up with an exit code; start-up catches it and returns the code.
struct ProgramExit {
    int code; ///< the exit code
};

/// True when one argument (CP437) has none of , ; ~ + " ( ) ` and every / in it is followed by one
/// of ? B S W X in either case.
bool ArgumentAcceptable(std::string_view argument);

/// Returns when every argument is acceptable; otherwise ParameterError.
void CheckCommandLine(TextScreen& screen);

/// Writes the program's name and the error line to standard error, then ends the program with exit
/// code 1.
[[noreturn]] void ParameterError(TextScreen& screen);

/// When argument 1 is exactly "/?", "--help" or "-h": writes the usage text to standard output and
/// ends the program with exit code 0.
void ShowUsage(TextScreen& screen);

/// When argument 1 is exactly "--version": writes "Velumar V1.5" to standard output and ends the
/// program with exit code 0.
void ShowVersion(TextScreen& screen);
