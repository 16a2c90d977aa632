#pragma once
// A child process on a pseudo-terminal of its own, with every byte it writes captured:
// for checking what a terminal driver or the real binary sends ("bytes written").
//
//   PtyCapture pty(80, 25, [] { ...; PtyCapture::Mark("drawn"); return 0; });
//   std::string bytes = pty.ReadUntilMark("drawn");
//   pty.Send("\x1b[A");
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class PtyCapture {
public:
    /// Runs body in a forked child whose standard input, output and error are a new pseudo-terminal
    /// of width x height, with TERM set to termName; the child ends with body's return value (99 when
    /// body throws).
    PtyCapture(int width, int height, const std::function<int()>& body,
               const std::string& termName = "xterm-256color");
    /// Runs a program the same way; argv[0] is looked up in PATH.
    PtyCapture(int width, int height, const std::vector<std::string>& argv,
               const std::string& termName = "xterm-256color");
    /// Kills the child if it still runs.
    ~PtyCapture();
    PtyCapture(const PtyCapture&) = delete;
    PtyCapture& operator=(const PtyCapture&) = delete;

    /// Written by the child to its standard output: a mark that ReadUntilMark finds.
    static void Mark(std::string_view name);

    /// Sends bytes to the child as if typed.
    void Send(std::string_view bytes);
    /// Everything the child wrote before the text, which is consumed too; throws std::runtime_error
    /// (with what came so far) when the text does not come within timeoutMs.
    std::string ReadUntil(std::string_view text, int timeoutMs = 5000);
    /// ReadUntil for what Mark(name) wrote.
    std::string ReadUntilMark(std::string_view name, int timeoutMs = 5000);
    /// Everything the child writes until it has been quiet for quietMs, at most timeoutMs in all.
    std::string ReadUntilQuiet(int quietMs, int timeoutMs = 5000);
    /// Everything the child writes until its end; throws when it does not end within timeoutMs.
    std::string ReadToEnd(int timeoutMs = 5000);
    /// Sets a new terminal size; the child gets SIGWINCH.
    void Resize(int width, int height);
    /// Waits, reading its output meanwhile, until the child stopped (true) or timeoutMs passed.
    bool WaitStopped(int timeoutMs = 5000);
    /// The child's wait status after its end (see WIFEXITED and friends); throws after timeoutMs.
    int Wait(int timeoutMs = 5000);
    pid_t Pid() const { return pid_; }
    /// The process group that has the terminal in the foreground (a program started by a shell).
    pid_t ForegroundGroup() const;

private:
    void Start(int width, int height, const std::function<void()>& child);
    /// Reads what is there, waiting up to waitMs; false when the pseudo-terminal is closed.
    bool Pump(int waitMs);
    bool Reap(int flags);

    int master_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    bool closed_ = false;
    int status_ = 0;
    std::string buffer_;
};

} // namespace testing_support
