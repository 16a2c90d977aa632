#include "platform/dos/Devices.h"

#include "platform/dos/CriticalError.h"
#include "platform/dos/DosError.h"
#include "platform/dos/EndRequest.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace detail {
std::string DeviceDirectory = "/dev";
int DeviceTimeoutMs = 10000;
} // namespace detail

namespace {

// How often a wait looks at the user; short enough that a resized screen is redrawn at once.
constexpr int WaitSliceMs = 50;

using Clock = std::chrono::steady_clock;

bool TimeIsUp(Clock::time_point start) {
    return Clock::now() - start >= std::chrono::milliseconds(detail::DeviceTimeoutMs);
}

// Waits until fd can take data (or reports an error); false when it took nothing for the time-out
// or the user asked to stop waiting.
bool WaitUntilWritable(int fd) {
    for (const Clock::time_point start = Clock::now(); !TimeIsUp(start);) {
        pollfd ready{fd, POLLOUT, 0};
        const int n = poll(&ready, 1, WaitSliceMs);
        if (n > 0 || (n < 0 && errno != EINTR)) return true; // the next write tells what it is
        if (ProgramIsEnding() || UserStopsWaiting()) return false;
    }
    return false;
}

// Writes all of bytes to a non-blocking fd; a device that takes nothing for the time-out is not
// ready, and the hook decides whether to wait again. A DOS error once the answer is Fail; with
// stopOnError any other error gives a write fault at once, without asking.
int WriteWaiting(int fd, std::string_view device, std::string_view bytes, bool stopOnError) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) {
            if (ProgramIsEnding()) return DosErrorOfCritical(ceNotReady);
            continue;
        }
        const bool full = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (full && WaitUntilWritable(fd)) continue;
        if (!full && stopOnError) return DosErrorOfCritical(ceWriteFault);
        const int code = full ? ceNotReady : n == 0 ? ceWriteFault : CriticalErrorOf(errno);
        if (AskCriticalError(code, device) == CriticalAnswer::Fail) return DosErrorOfCritical(code);
    }
    return deOk;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The spooler program along the host's PATH; empty entries are skipped so that a program named lp in
// whatever folder is current never receives the user's text.
std::string FindSpooler() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (dir.empty() || dir.front() != '/') continue;
        const std::string candidate = std::string(dir) + "/lp";
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

bool Exists(const std::string& hostPath) {
    struct stat st {};
    return stat(hostPath.c_str(), &st) == 0;
}

// Waits for the child to end within the time-out; false when it is still running then or the
// user asked to stop waiting.
bool ChildEnded(pid_t child, int& status) {
    for (const Clock::time_point start = Clock::now(); !TimeIsUp(start);) {
        const pid_t got = waitpid(child, &status, WNOHANG);
        if (got == child) return true;
        if (got < 0 && errno != EINTR) {
            status = -1; // no word from the spooler: the job did not get through
            return true;
        }
        if (ProgramIsEnding() || UserStopsWaiting()) return false;
        poll(nullptr, 0, WaitSliceMs);
    }
    return false;
}

// A spooler that the user gave up on goes, so that it cannot print half a job later on.
void StopChild(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// Closes every descriptor from 3 up in the child, so the spooler gets its input and output alone.
void CloseOtherDescriptors() {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
#endif
    const long last = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (last > 0 ? last : 1024); ++fd)
        close(fd);
}

// How one run of the spooler went.
enum class SpoolRun { Printed, Failed, GivenUp };

// One run of the spooler: a fixed argument list, the printer name one element of it, never a shell.
// The job is written while the spooler takes it and the run waits for it to end, each with the
// time-out of a device that is not ready.
SpoolRun RunSpooler(const DeviceRoute& route, std::string_view device, std::string_view bytes) {
    std::vector<std::string> args = {"lp", "-o", "raw"};
    if (!route.printer.empty()) args.push_back("-d" + route.printer);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return SpoolRun::Failed;
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = quiet < 0 ? -1 : fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (quiet >= 0) close(quiet);
        return SpoolRun::Failed;
    }
    if (child == 0) {
        // Only async-signal-safe calls here; the spooler's own messages must not reach the screen.
        if (dup2(pipeFds[0], STDIN_FILENO) < 0 || dup2(quiet, STDOUT_FILENO) < 0 ||
            dup2(quiet, STDERR_FILENO) < 0)
            _exit(127);
        CloseOtherDescriptors();
        execv(route.hostPath.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    close(quiet);
    fcntl(pipeFds[1], F_SETFL, fcntl(pipeFds[1], F_GETFL) | O_NONBLOCK);
    // A spooler that ends early must fail the job, not end the program by SIGPIPE.
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved);
    const int written = WriteWaiting(pipeFds[1], device, bytes, true);
    close(pipeFds[1]);
    sigaction(SIGPIPE, &saved, nullptr);
    if (written == DosErrorOfCritical(ceNotReady)) {
        StopChild(child);
        return SpoolRun::GivenUp;
    }
    int status = 0;
    while (!ChildEnded(child, status))
        if (AskCriticalError(ceNotReady, device) == CriticalAnswer::Fail) {
            StopChild(child);
            return SpoolRun::GivenUp;
        }
    return written == deOk && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? SpoolRun::Printed
                                                                            : SpoolRun::Failed;
}

} // namespace

DeviceRoute RouteOfDevice(std::string_view device) {
    DeviceRoute route;
    if (device == "NUL") {
        route.kind = DeviceRoute::Kind::Discard;
    } else if (device == "PRN" || device.starts_with("LPT")) {
        const char number = device == "PRN" ? '1' : device.back();
        route.hostPath = FindSpooler();
        if (!route.hostPath.empty()) {
            route.kind = DeviceRoute::Kind::Spooler;
            const std::string variable = std::string("VLM_LPT") + number;
            if (const char* printer = std::getenv(variable.c_str())) route.printer = printer;
        } else {
            route.kind = DeviceRoute::Kind::DeviceFile;
            const std::string index(1, static_cast<char>(number - 1));
            const std::string usb = detail::DeviceDirectory + "/usb/lp" + index;
            route.hostPath = Exists(usb) ? usb : detail::DeviceDirectory + "/lp" + index;
        }
    } else if (device == "AUX" || device.starts_with("COM")) {
        route.kind = DeviceRoute::Kind::DeviceFile;
        const char number = device == "AUX" ? '1' : device.back();
        route.hostPath = detail::DeviceDirectory + "/ttyS" + static_cast<char>(number - 1);
    }
    return route;
}

int OpenDevice(std::string_view device, bool forReading, DeviceRoute& route, int& fd) {
    fd = -1;
    route = RouteOfDevice(device);
    if (route.kind == DeviceRoute::Kind::Refused || (forReading && route.kind != DeviceRoute::Kind::Discard))
        return deAccessDenied;
    if (route.kind != DeviceRoute::Kind::DeviceFile) return deOk;
    for (;;) {
        // Non-blocking so that a serial port without carrier cannot hang the open, and a printer
        // that stops taking data cannot hang a write.
        fd = open(route.hostPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) break;
        if (errno == EINTR) continue;
        if (errno == EACCES || errno == EPERM) return deAccessDenied;
        const int code = CriticalErrorOf(errno);
        if (AskCriticalError(code, device) == CriticalAnswer::Fail) return DosErrorOfCritical(code);
    }
    return deOk;
}

int WriteDevice(int fd, std::string_view device, std::string_view bytes) {
    return WriteWaiting(fd, device, bytes, false);
}

int SpoolJob(const DeviceRoute& route, std::string_view device, std::string_view bytes) {
    for (;;) {
        const SpoolRun run = RunSpooler(route, device, bytes);
        if (run == SpoolRun::Printed) return deOk;
        if (run == SpoolRun::GivenUp || AskCriticalError(ceNotReady, device) == CriticalAnswer::Fail)
            return DosErrorOfCritical(ceNotReady);
    }
}

} // namespace dos
