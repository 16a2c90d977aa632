#pragma once
// The command line before anything is shown: which arguments are switches, names and cursor
// positions, the parameter error, the usage text (/?, also --help and -h, as Linux programs take
// them) and --version.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/TextScreen.h"

/// Ends the program from start-up with an exit code; start-up catches it and returns the code.
struct ProgramExit {
    int code; ///< the exit code
};

/// One argument as the program takes it.
struct Argument {
    enum class Kind { Switch, Name };
    Kind kind = Kind::Name;
    std::string text; ///< as typed (CP437): the switch ("/b"), or the file name or pattern
    int line = 0;     ///< for a name after +N: the cursor's line there (from 1), else 0
    int column = 0;   ///< for a name after +N,C or +N:C: the cursor's column there (from 1), else 0
};

/// The arguments (CP437, without the program's name) in order. Exactly /? /B /S /W /X in either case
/// are switches, and --help, -h and --version as the first argument; "--" ends the switches and is
/// dropped; +N, +N,C and +N:C are dropped too and put the cursor of the name after them. Every other
/// argument is a name, whatever it holds; /? after the first argument is a pattern, as it always was.
/// None for an argument that looks like a switch and is none (-v, /Q), and for a cursor position
/// with no name after it.
std::optional<std::vector<Argument>> ReadArguments(const std::vector<std::string>& arguments);

/// The program's arguments (dos::ParamStr 1 to the last) as ReadArguments takes them.
std::vector<std::string> CommandLineArguments();

/// Returns when ReadArguments takes the command line; otherwise ParameterError.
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
