#pragma once
// Running a child program as DOS EXEC does: the caller hands the terminal over and takes it back
// through hooks, the program waits until the child has ended or the program itself is to end.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

/// What the caller does around the child; both are called once on every run, also when the
/// program cannot be started.
struct ExecHooks {
    std::function<void()> suspend; ///< before the child starts: give the terminal to the host
    std::function<void()> resume;  ///< after the child has ended: take the terminal back
};

/// How a run ended.
struct ExecResult {
    int error = 0;    ///< DOS error code: 0 when the program ran, else why it could not start
    int exitCode = 0; ///< the child's exit status; 128 + the signal's number when a signal ended it
};

/// Runs program (a DOS path in CP437, not searched along PATH) with arguments (CP437, without the
/// program's own name) and environment (UTF-8 "NAME=value"), in the terminal's foreground and
/// with the host's default signal handling, and waits until it has ended, or until the program is
/// asked to end (ProgramIsEnding): then the child's process group gets a hang-up and the result
/// says 128 + SIGHUP without waiting for it.
ExecResult Exec(std::string_view program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const ExecHooks& hooks);

} // namespace dos
