#include "platform/term/Signals.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace term {
namespace {

int WakePipe[2] = {-1, -1};
volatile sig_atomic_t ProgramModes = 0; // the tty is in the program's modes and must be given back
volatile sig_atomic_t Requested = 0;    // the signal that asked the program to end
char RestoreBytes[512];
std::size_t RestoreLength = 0;
termios ShellModes;
EndHook Hook = nullptr;

// Signals sent from outside whose default action ends the process: the program writes its
// emergency copies before it ends (the real-time ones are added below), so nothing typed is lost.
constexpr int EndSignals[] = {SIGHUP,  SIGTERM, SIGINT,  SIGQUIT,   SIGUSR1,
                              SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF,
#ifdef __linux__
                              SIGIO,   SIGPWR
#endif
};
// Signals raised by the faulting instruction itself: returning from the handler raises them again.
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// The other signals whose default action ends the process: the program's own state is in doubt.
constexpr int FatalSignals[] = {SIGABRT,
#ifdef __linux__
                                SIGSTKFLT
#endif
};
constexpr int WakeSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};
// A write to a closed pipe or over the file size limit fails with EPIPE or EFBIG instead. A handler
// that does nothing, not SIG_IGN, so that child programs start with the default again.
constexpr int QuietSignals[] = {SIGPIPE, SIGXFSZ};

struct sigaction OldActions[NSIG];
bool Installed[NSIG];

void WriteAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

template <typename F> void ForEachEnd(F f) {
    for (int sig : EndSignals)
        f(sig);
#ifdef SIGRTMIN
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig)
        f(sig);
#endif
}

template <typename F> void ForEachFatal(F f) {
    for (int sig : FaultSignals)
        f(sig);
    for (int sig : FatalSignals)
        f(sig);
}

template <typename F> void ForEachHandled(F f) {
    ForEachEnd(f);
    ForEachFatal(f);
    for (int sig : WakeSignals)
        f(sig);
    for (int sig : QuietSignals)
        f(sig);
}

bool IsFault(int sig) {
    return std::find(std::begin(FaultSignals), std::end(FaultSignals), sig) != std::end(FaultSignals);
}

// Ends the process by sig with the action it had before the program took it (the default, as a
// rule); the terminal is given back first.
[[noreturn]] void DieBy(int sig) {
    RestoreTerminalNow();
    sigaction(sig, &OldActions[sig], nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
    _exit(128 + sig); // an earlier handler that returned
}

void OnEndSignal(int sig) {
    const int saved = errno;
    // Asked again (kill -HUP, then -TERM; logind's TERM after the hang-up): the first request
    // ends the program as soon as its texts are copied, and no later one may end it before.
    if (Requested == 0) {
        Requested = sig;
        [[maybe_unused]] const ssize_t n = ::write(WakePipe[1], "E", 1);
    }
    errno = saved;
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // A fault raised by the instruction strikes again on return, now with the earlier action.
    if (IsFault(sig) && info != nullptr && info->si_code > 0) {
        RestoreTerminalNow();
        sigaction(sig, &OldActions[sig], nullptr);
        return;
    }
    DieBy(sig);
}

void OnWakeSignal(int sig) {
    const int saved = errno;
    const char c = sig == SIGWINCH ? 'W' : sig == SIGTSTP ? 'Z' : 'C';
    [[maybe_unused]] const ssize_t n = ::write(WakePipe[1], &c, 1);
    errno = saved;
}

void OnQuietSignal(int) {}

void RestoreAtExit() {
    RestoreTerminalNow();
}

void Install(int sig, const struct sigaction& action) {
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (!(OldActions[sig].sa_flags & SA_SIGINFO) && OldActions[sig].sa_handler == SIG_IGN) return;
    sigaction(sig, &action, nullptr);
    Installed[sig] = true;
}

struct sigaction Action(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    return action;
}

void MakeWakePipe() {
    if (WakePipe[0] >= 0 || pipe(WakePipe) != 0) return;
    for (int fd : WakePipe) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

} // namespace

void SaveSignalHandlers() {
    ForEachHandled([](int sig) { sigaction(sig, nullptr, &OldActions[sig]); });
}

void SetRestoreBytes(std::string_view restoreBytes) {
    // No handler may read them half written.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    RestoreLength = std::min(restoreBytes.size(), sizeof RestoreBytes);
    std::memcpy(RestoreBytes, restoreBytes.data(), RestoreLength);
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void TakeSignals(std::string_view restoreBytes, const termios& shellModes) {
    SetRestoreBytes(restoreBytes);
    ShellModes = shellModes;
    MakeWakePipe();
    static const bool atExitRegistered = std::atexit(RestoreAtExit) == 0;
    (void)atExitRegistered;
    // Without SA_RESTART, so that a write to a stalled device or a wait returns EINTR and can give up.
    // The others wait while one is noted, so the one sent first is the one the program ends by.
    struct sigaction end = Action(OnEndSignal, 0);
    ForEachEnd([&](int sig) { sigaddset(&end.sa_mask, sig); });
    ForEachEnd([&](int sig) { Install(sig, end); });
    struct sigaction fatal {};
    fatal.sa_sigaction = OnFatalSignal;
    fatal.sa_flags = SA_SIGINFO;
    sigemptyset(&fatal.sa_mask);
    ForEachFatal([&](int sig) { Install(sig, fatal); });
    const struct sigaction wake = Action(OnWakeSignal, SA_RESTART);
    for (int sig : WakeSignals)
        Install(sig, wake);
    const struct sigaction quiet = Action(OnQuietSignal, SA_RESTART);
    for (int sig : QuietSignals)
        Install(sig, quiet);
}

void GiveSignalsBack() {
    for (int sig = 1; sig < NSIG; ++sig)
        if (Installed[sig]) {
            sigaction(sig, &OldActions[sig], nullptr);
            Installed[sig] = false;
        }
}

void SetProgramModes(bool on) {
    ProgramModes = on ? 1 : 0;
}

// Only write and tcsetattr, so that a handler may call it.
void RestoreTerminalNow() {
    if (!ProgramModes) return;
    ProgramModes = 0;
    WriteAll(RestoreBytes, RestoreLength);
    tcsetattr(STDIN_FILENO, TCSANOW, &ShellModes);
}

int WakeFd() {
    return WakePipe[0];
}

void DrainWakePipe() {
    char buffer[64];
    while (WakePipe[0] >= 0 && ::read(WakePipe[0], buffer, sizeof buffer) > 0) {
    }
}

int EndSignal() {
    return Requested;
}

void SetEndHook(EndHook hook) {
    Hook = hook;
}

void EndProgram(int sig) {
    if (Requested == 0) Requested = sig;
    if (const EndHook hook = std::exchange(Hook, nullptr)) hook();
    DieBy(sig);
}

} // namespace term
