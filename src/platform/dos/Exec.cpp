#include "platform/dos/Exec.h"

#include "platform/dos/DosError.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/EndRequest.h"
#include "platform/text/Cp437.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace dos {

namespace {

// The controlling terminal, when this process is in its foreground and so may hand it on.
class ForegroundTerminal {
public:
    ForegroundTerminal() : fd_(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        // A background process has no foreground to give; with fd_ at -1, HandTo and the
        // destructor do nothing.
        if (fd_ >= 0 && tcgetpgrp(fd_) != getpgrp()) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~ForegroundTerminal() {
        if (fd_ >= 0) {
            tcsetpgrp(fd_, getpgrp());
            close(fd_);
        }
    }
    ForegroundTerminal(const ForegroundTerminal&) = delete;
    ForegroundTerminal& operator=(const ForegroundTerminal&) = delete;

    bool Owned() const { return fd_ >= 0; }
    // Called in both processes, so the child is in front whichever runs first.
    void HandTo(pid_t group) const {
        if (fd_ >= 0) tcsetpgrp(fd_, group);
    }

private:
    int fd_;
};

// Only async-signal-safe calls between fork and execve.
[[noreturn]] void RunChild(const ForegroundTerminal& terminal, const char* path, char* const* argv,
                           char* const* envp, int errorPipe) {
    if (terminal.Owned()) {
        // The group must exist before the terminal can go to it; its number is the child's pid.
        setpgid(0, 0);
        terminal.HandTo(getpid());
    }
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // execve resets caught signals by itself, but ignored ones would stay ignored in the new
    // program.
    for (int sig = 1; sig < NSIG; ++sig)
        if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &standard, nullptr);
    sigset_t none;
    sigemptyset(&none);
    // The mask survives execve too, so SIGTTOU, blocked in Spawn, is released here, after the
    // terminal has been handed over.
    sigprocmask(SIG_SETMASK, &none, nullptr);
#ifdef CLOSE_RANGE_CLOEXEC
    // Files the program has open are none of the child's business.
    close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
    execve(path, argv, envp);
    const int error = errno;
    ssize_t ignored = write(errorPipe, &error, sizeof error);
    (void)ignored;
    // _exit skips the exit handlers and stdio buffers copied from the parent, which must not run
    // or be flushed twice.
    _exit(127);
}

// Waits for the child's end; a child stopped from the keyboard goes on, as DOS knows no stopping.
// When the program is asked to end meanwhile, the hang-up is passed on to the child and the wait
// given up, so that the texts are copied now and not when the child happens to end.
// How often the wait for a child looks whether it ended, when no signal says so sooner.
constexpr int ChildPollMs = 50;

int WaitForChild(pid_t pid, const ForegroundTerminal& terminal) {
    const pid_t target = terminal.Owned() ? -pid : pid;
    int status = 0;
    for (;;) {
        // Looked at before every wait: a request to end may come before the wait begins, and a
        // blocking wait would then last as long as the child.
        if (ProgramIsEnding()) {
            kill(target, SIGHUP);
            kill(target, SIGCONT); // a stopped child sees its hang-up
            return 128 + SIGHUP;
        }
        const pid_t ended = waitpid(pid, &status, WUNTRACED | WNOHANG);
        if (ended < 0) {
            if (errno == EINTR) continue;
            return 0;
        }
        if (ended == 0) {
            poll(nullptr, 0, ChildPollMs); // a signal cuts the nap short
            continue;
        }
        if (WIFSTOPPED(status)) {
            terminal.HandTo(pid);
            kill(target, SIGCONT);
            continue;
        }
        if (WIFEXITED(status)) return WEXITSTATUS(status);
        if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    }
}

ExecResult Spawn(const std::string& path, std::vector<std::string> argv, std::vector<std::string> envp) {
    std::vector<char*> argPointers;
    for (std::string& arg : argv)
        argPointers.push_back(arg.data());
    argPointers.push_back(nullptr);
    std::vector<char*> envPointers;
    for (std::string& entry : envp)
        envPointers.push_back(entry.data());
    envPointers.push_back(nullptr);

    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return {DosErrorOf(errno, path), 0};
    // Handing the terminal on from the background would stop us without this.
    sigset_t ttyOutput, previous;
    sigemptyset(&ttyOutput);
    sigaddset(&ttyOutput, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttyOutput, &previous);
    ExecResult result;
    {
        // This scope ends before the old mask is restored, so the destructor reclaims the terminal
        // while SIGTTOU is still blocked.
        const ForegroundTerminal terminal;
        const pid_t pid = fork();
        if (pid == 0) RunChild(terminal, path.c_str(), argPointers.data(), envPointers.data(), errorPipe[1]);
        // While the parent held this end open, the read below would never see end of file.
        close(errorPipe[1]);
        if (pid < 0) {
            result.error = DosErrorOf(errno, path);
        } else {
            if (terminal.Owned()) {
                setpgid(pid, pid);
                terminal.HandTo(pid);
            }
            int execError = 0;
            ssize_t n;
            do
                n = read(errorPipe[0], &execError, sizeof execError);
            while (n < 0 && errno == EINTR);
            result.exitCode = WaitForChild(pid, terminal);
            // The child is reaped even after a failed execve; its status 127 then gives way to the
            // DOS error.
            if (n == static_cast<ssize_t>(sizeof execError)) result = {DosErrorOf(execError, path), 0};
        }
        close(errorPipe[0]);
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

} // namespace

ExecResult Exec(std::string_view program, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const ExecHooks& hooks) {
    const std::optional<std::string> path = ToHostPath(program);
    std::vector<std::string> argv;
    if (path) argv.push_back(*path);
    for (const std::string& argument : arguments)
        argv.push_back(text::Cp437ToHost(argument));
    if (hooks.suspend) hooks.suspend();
    const ExecResult result = path ? Spawn(*path, argv, environment) : ExecResult{deInvalidDrive, 0};
    if (hooks.resume) hooks.resume();
    return result;
}

} // namespace dos
