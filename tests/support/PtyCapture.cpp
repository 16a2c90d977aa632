/*
 * Runs a child on a pseudo-terminal and collects its output in one buffer. Both constructors hand
 * Start a function that ends the child without returning. Pump is the one place that reads the
 * terminal; the Read methods call it until their condition holds and then take their part out of
 * the buffer. Waiting for the child's end or stop pumps too, since a child blocked on a full
 * terminal would never get there. Its end is recorded in ended_ and status_, because the system
 * reports it only once.
 */
#include "support/PtyCapture.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// An APC string: no terminal shows it, and no driver writes one.
std::string MarkText(std::string_view name) {
    return "\x1b_mark:" + std::string(name) + "\x1b\\";
}

// A steady clock, so that setting the system time does not stretch or cut a timeout.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

PtyCapture::PtyCapture(int width, int height, const std::function<int()>& body, const std::string& termName) {
    Start(width, height, [&] {
        setenv("TERM", termName.c_str(), 1);
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        // The child must end here, or it would go on running the parent's tests. _exit flushes no
        // stdio, so body has to flush what it prints.
        _exit(code);
    });
}

PtyCapture::PtyCapture(int width, int height, const std::vector<std::string>& argv,
                       const std::string& termName) {
    Start(width, height, [&] {
        setenv("TERM", termName.c_str(), 1);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; 127 is what a shell returns for a command not found.
        _exit(127);
    });
}

void PtyCapture::Start(int width, int height, const std::function<void()>& child) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    // The size is given at the fork, so the child sees it from its first instruction.
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) child();
}

PtyCapture::~PtyCapture() {
    // Once reaped, the pid may belong to another process and must not be killed.
    if (!ended_ && pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
}

// Writes past stdio's buffer: text printed before the mark must be flushed first, or it comes
// after it.
void PtyCapture::Mark(std::string_view name) {
    std::string text = MarkText(name);
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

void PtyCapture::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("writing to the pseudo-terminal failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

bool PtyCapture::Pump(int waitMs) {
    if (closed_) {
        // Sleeping for the time asked keeps callers that loop until a deadline from spinning.
        usleep(static_cast<useconds_t>(waitMs) * 1000);
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    int ready = ::poll(&fd, 1, waitMs);
    // True means that the terminal is still open, not that data came; a timeout gives true as
    // well.
    if (ready <= 0) return ready == 0 || errno == EINTR;
    char buf[4096];
    ssize_t n = ::read(master_, buf, sizeof buf);
    if (n > 0) {
        buffer_.append(buf, static_cast<std::size_t>(n));
        return true;
    }
    if (n < 0 && errno == EINTR) return true;
    closed_ = true; // EIO: every holder of the other side is gone
    return false;
}

std::string PtyCapture::ReadUntilMark(std::string_view name, int timeoutMs) {
    return ReadUntil(MarkText(name), timeoutMs);
}

std::string PtyCapture::ReadUntil(std::string_view text, int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    for (;;) {
        // The buffer is searched before the deadline is checked, so text that has already arrived
        // is found even after the child closed. Searching it from the start also finds text split
        // over two reads; what follows the text stays for the next call.
        if (auto at = buffer_.find(text); at != std::string::npos) {
            std::string before = buffer_.substr(0, at);
            buffer_.erase(0, at + text.size());
            return before;
        }
        std::int64_t left = end - NowMs();
        if (left <= 0 || closed_)
            throw std::runtime_error("waited in vain for \"" + std::string(text) +
                                     "\"; the child wrote: " + buffer_);
        Pump(static_cast<int>(std::min<std::int64_t>(left, 50)));
    }
}

// Bytes already buffered are returned too but do not count as activity. Reaching timeoutMs is no
// error here.
std::string PtyCapture::ReadUntilQuiet(int quietMs, int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    std::int64_t lastData = NowMs();
    std::size_t seen = buffer_.size();
    while (NowMs() < end && NowMs() - lastData < quietMs) {
        if (!Pump(10)) break;
        if (buffer_.size() != seen) {
            seen = buffer_.size();
            lastData = NowMs();
        }
    }
    return std::exchange(buffer_, {});
}

std::string PtyCapture::ReadToEnd(int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    for (;;) {
        std::size_t before = buffer_.size();
        // A process started by the child can hold the terminal open after the child's end, so
        // closing cannot be the only sign.
        Pump(20);
        // Done when the other side closed, or the child ended and nothing more came.
        if (closed_ || (Reap(WNOHANG) && buffer_.size() == before)) break;
        if (NowMs() >= end) throw std::runtime_error("the child did not end; it wrote: " + buffer_);
    }
    return std::exchange(buffer_, {});
}

pid_t PtyCapture::ForegroundGroup() const {
    return tcgetpgrp(master_);
}

void PtyCapture::Resize(int width, int height) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ioctl(master_, TIOCSWINSZ, &size);
}

bool PtyCapture::Reap(int flags) {
    if (ended_) return true;
    int status = 0;
    pid_t got = waitpid(pid_, &status, flags);
    if (got != pid_) return false;
    if (WIFSTOPPED(status)) return false;
    ended_ = true;
    status_ = status;
    return true;
}

bool PtyCapture::WaitStopped(int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    while (NowMs() < end) {
        int status = 0;
        pid_t got = waitpid(pid_, &status, WNOHANG | WUNTRACED);
        if (got == pid_ && WIFSTOPPED(status)) return true;
        // The child ended instead of stopping. waitpid has now used up its status, so it is kept
        // for Wait.
        if (got == pid_) {
            ended_ = true;
            status_ = status;
            return false;
        }
        Pump(10);
    }
    return false;
}

int PtyCapture::Wait(int timeoutMs) {
    const std::int64_t end = NowMs() + timeoutMs;
    while (!Reap(WNOHANG)) {
        if (NowMs() >= end) throw std::runtime_error("the child did not end");
        Pump(10);
    }
    return status_;
}

} // namespace testing_support
