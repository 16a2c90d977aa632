#include "platform/dos/Devices.h"

#include "platform/dos/CriticalError.h"
#include "platform/dos/DosError.h"
#include "platform/dos/EndRequest.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace dos {

namespace detail {
std::string DeviceDirectory = "/dev";
} // namespace detail

namespace {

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

// Waits for the child, also when a signal interrupts the wait.
bool ChildSucceeded(pid_t child) {
    int status = 0;
    pid_t got;
    do
        got = waitpid(child, &status, 0);
    while (got < 0 && errno == EINTR && !ProgramIsEnding());
    return got == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR && !ProgramIsEnding()) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// One run of the spooler: a fixed argument list, the printer name one element of it, never a shell.
bool RunSpooler(const DeviceRoute& route, std::string_view bytes) {
    std::vector<std::string> args = {"lp", "-o", "raw"};
    if (!route.printer.empty()) args.push_back("-d" + route.printer);
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls here; the spooler's own messages must not reach the screen.
        const int quiet = open("/dev/null", O_WRONLY);
        if (dup2(pipeFds[0], STDIN_FILENO) < 0 || quiet < 0 || dup2(quiet, STDOUT_FILENO) < 0 ||
            dup2(quiet, STDERR_FILENO) < 0)
            _exit(127);
        execv(route.hostPath.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFds[0]);
    // A spooler that ends early must fail the job, not end the program by SIGPIPE.
    struct sigaction ignore {
    }, saved{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &saved);
    const bool written = WriteAll(pipeFds[1], bytes);
    close(pipeFds[1]);
    sigaction(SIGPIPE, &saved, nullptr);
    return ChildSucceeded(child) && written;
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
        // Non-blocking so that a serial port without carrier cannot hang the open.
        fd = open(route.hostPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (fd >= 0) break;
        if (errno == EINTR) continue;
        if (errno == EACCES || errno == EPERM) return deAccessDenied;
        const int code = CriticalErrorOf(errno);
        if (AskCriticalError(code, device) == CriticalAnswer::Fail) return DosErrorOfCritical(code);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return deOk;
}

int WriteDevice(int fd, std::string_view device, std::string_view bytes) {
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
        const int code = n == 0 ? ceWriteFault : CriticalErrorOf(errno);
        if (AskCriticalError(code, device) == CriticalAnswer::Fail) return DosErrorOfCritical(code);
    }
    return deOk;
}

int SpoolJob(const DeviceRoute& route, std::string_view device, std::string_view bytes) {
    while (!RunSpooler(route, bytes))
        if (AskCriticalError(ceNotReady, device) == CriticalAnswer::Fail)
            return DosErrorOfCritical(ceNotReady);
    return deOk;
}

} // namespace dos
