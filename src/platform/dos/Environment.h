#pragma once
// The program's command line, own path and environment as DOS offers them, in CP437.
#include <string>
#include <string_view>

namespace dos {

/// Keeps the command line for ParamCount and ParamStr; main calls it once at start-up.
void SetCommandLine(int argc, const char* const* argv);

/// The number of arguments after the program's name.
int ParamCount();

/// Argument index in CP437 (DosTextOf: characters CP437 lacks keep their exact form); 0 is the
/// program's own path; empty beyond the last argument.
std::string ParamStr(int index);

/// The program's executable in DOS form, found from /proc/self/exe (not from a link to it).
std::string ProgramPath();

/// An environment variable in CP437, empty when it is not set. PATH comes in DOS form
/// (';'-separated C:\ directories); COMSPEC falls back to SHELL, then to /bin/sh, in DOS form.
std::string GetEnv(std::string_view name);

} // namespace dos
