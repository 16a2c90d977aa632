#include "platform/term/TtyTerminal.h"

#define NCURSES_NOMACROS
#include <curses.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/term/Glyph.h"
#include "platform/term/HostClipboard.h"
#include "platform/term/InputModes.h"
#include "platform/term/Signals.h"
#include "platform/term/TerminalCapabilities.h"
#include "platform/term/TerminalModes.h"
#include "platform/term/Terminfo.h"
#include "platform/term/TerminfoKeys.h"

namespace term {
namespace {

// There is only ever one terminal.
TtyTerminal* Active = nullptr;
termios ShellModes;

void WriteAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(STDOUT_FILENO, bytes, length);
        // A terminal that takes nothing more does not keep the program from ending.
        if (n < 0 && errno == EINTR && EndSignal() == 0) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void WriteAll(const std::string& bytes) {
    WriteAll(bytes.data(), bytes.size());
}

// A terminfo string without its padding marks ($<5>), or empty when the terminal lacks it.
std::string Capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

// Waits at most waitMs for the answers to the questions of the start that have not come yet: a
// terminal that answers nothing must not hold up the end. What was typed meanwhile goes to decoder.
void AwaitModeAnswers(ModeAnswers& answers, KeyDecoder& decoder, int longestWaitMs) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (answers.Complete() || waited >= longestWaitMs) break;
        pollfd terminal{STDIN_FILENO, POLLIN, 0};
        if (poll(&terminal, 1, static_cast<int>(longestWaitMs - waited)) <= 0) continue;
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) break;
        answers.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
    }
    decoder.Feed(answers.TakeRest());
}

} // namespace

TtyTerminal::TtyTerminal() : back_(80, 25), front_(80, 25) {
    if (Active) throw std::runtime_error("Das Terminal wird schon benutzt.");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("Die Standardein- oder -ausgabe ist kein Terminal. Starten Sie Velumar in "
                                 "einem Terminal, ohne Ein- oder Ausgabe umzuleiten.");
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0')
        throw std::runtime_error("Die Umgebungsvariable TERM ist nicht gesetzt. Setzen Sie sie auf den "
                                 "Typ Ihres Terminals, etwa TERM=xterm-256color.");
    if (tcgetattr(STDIN_FILENO, &ShellModes) != 0)
        throw std::runtime_error("Das Terminal lässt sich nicht einstellen.");
    if (!terminfo::Load(nullptr))
        throw std::runtime_error(std::string("Unbekannter Terminaltyp \"") + name +
                                 "\". Installieren Sie seine "
                                 "terminfo-Beschreibung (Paket ncurses-term) oder setzen Sie TERM auf "
                                 "einen bekannten Typ, etwa xterm-256color.");
    const TerminalCapabilities caps = TerminalCapabilities::FromTerminfo();
    // Without cursor addressing no screen can be drawn, whatever else the terminal offers.
    if (caps.cup.empty())
        throw std::runtime_error(std::string("Der Terminaltyp \"") + name +
                                 "\" kann den Cursor nicht setzen. Setzen Sie TERM auf den Typ "
                                 "Ihres Terminals, etwa xterm-256color.");
    SaveSignalHandlers();
    Active = this;

    // No flow control, no signal keys, no CR translation: Ctrl-S/Q/Z/C and Enter arrive as they are;
    // the output goes out byte for byte as composed.
    programModes_ = ShellModes;
    programModes_.c_iflag &=
        ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
    programModes_.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    programModes_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    programModes_.c_cc[VMIN] = 1;
    programModes_.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &programModes_);

    const char* noColor = std::getenv("NO_COLOR");
    int colorCount = caps.ColorCount();
    if (!caps.HasColors() || (noColor != nullptr && *noColor != '\0')) {
        colors_ = ColorMode::Monochrome;
        colorCount = 0;
    } else {
        colors_ = colorCount == 0 ? ColorMode::BlackWhite : ColorMode::Color;
    }
    // A terminal whose locale is not UTF-8 gets its own charset, with stand-ins for what it lacks.
    SetTerminalCharset(TerminalCharsetFor(text::CharsetOfEnvironment()));
    encoder_.emplace(caps, colorCount);
    decoder_.SetTerminalKeys(TerminfoKeys());
    hostClipboard_ = HostClipboardSequence(caps, name);
    caps_ = caps;
    // The terminal is asked how its modes are before they change; the answers come with the input,
    // so the first frame does not wait for them, and leaving gives back what they said.
    WriteAll(ModeQuestions());
    ComposeLeaving();
    canHideCursor_ = !caps.civis.empty();
    enterBytes_ = caps.smcup + inputModes_.on;
    if (caps.rmcup.empty()) lastLine_ = caps.cup;

    TakeNewSize();
    SetLeaveBytes();
    // The signals give the terminal back without the move to the last line, which follows resizes.
    TakeSignals(leaveStart_ + leaveEnd_, ShellModes);
    SetProgramModes(true);
    WriteAll(enterBytes_);
}

void TtyTerminal::ComposeLeaving() {
    const FoundModes& before = modeAnswers_.Found();
    inputModes_ = InputModesFor(Capability("smkx"), Capability("rmkx"), !Capability("kmous").empty(), before);
    leaveStart_ = inputModes_.off;
    // After a resize tmux carries lines of the alternate screen over to the normal one: leave it empty.
    // Without an alternate screen the shell goes on below the picture, on the last line.
    if (!caps_.rmcup.empty()) leaveStart_ += caps_.sgr0 + caps_.clear;
    // The cursor's style as it was found, else the terminal's own reset; after cnorm, which may stop
    // a blinking cursor.
    std::string cursorStyle;
    if (!caps_.setShape.empty())
        cursorStyle =
            before.cursorStyle ? "\x1b[" + std::to_string(*before.cursorStyle) + " q" : caps_.resetShape;
    leaveEnd_ = caps_.sgr0 + caps_.cnorm + cursorStyle + caps_.rmcup;
    SetLeaveBytes();
}

void TtyTerminal::TakeModeAnswers(std::string_view bytes) {
    modeAnswers_.Feed(bytes);
    decoder_.Feed(modeAnswers_.TakeRest());
    if (!modeAnswers_.Complete()) return;
    ComposeLeaving();
    SetRestoreBytes(leaveStart_ + leaveEnd_);
}

TtyTerminal::~TtyTerminal() {
    LeaveScreen(); // the shell's screen comes back as it was, not cleared as for a child program
    GiveSignalsBack();
    DrainWakePipe();
    Active = nullptr;
}

void TtyTerminal::SetCursor(int x, int y, CursorShape shape) {
    // A terminal that cannot hide its cursor (vt100, xterm-mono) would show it wherever the last
    // write ended, inside a menu line say: it waits in the bottom right corner instead.
    if (shape == CursorShape::Hidden && !canHideCursor_)
        pending_ = {Width() - 1, Height() - 1, CursorShape::Insert};
    else
        pending_ = {x, y, shape};
}

void TtyTerminal::Flush() {
    if (suspended_) return;
    frame_.clear();
    encoder_->Frame(back_, front_, pending_, frame_);
    if (!frame_.empty()) WriteAll(frame_); // the whole frame in one write
}

void TtyTerminal::SetHostClipboard(std::string_view utf8) {
    if (suspended_ || hostClipboard_.empty()) return;
    WriteAll(HostClipboardBytes(hostClipboard_, utf8));
}

bool TtyTerminal::TakeNewSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (size.ws_col == back_.Width() && size.ws_row == back_.Height()) return false;
    back_.Resize(size.ws_col, size.ws_row);
    front_.Resize(size.ws_col, size.ws_row);
    encoder_->Forget();
    SetLeaveBytes();
    return true;
}

void TtyTerminal::SetLeaveBytes() {
    leaveBytes_ = leaveStart_;
    if (!lastLine_.empty()) leaveBytes_ += tiparm(lastLine_.c_str(), back_.Height() - 1, 0);
    leaveBytes_ += leaveEnd_;
}

void TtyTerminal::Suspend() {
    if (suspended_) return;
    LeaveScreen();
    // A child program starts on an empty screen with the cursor at the top, as DOS hands it over.
    WriteAll(Capability("clear"));
}

void TtyTerminal::LeaveScreen() {
    if (suspended_) return;
    if (!modeAnswers_.Complete()) {
        AwaitModeAnswers(modeAnswers_, decoder_, 200);
        ComposeLeaving();
    }
    WriteAll(leaveBytes_);
    tcsetattr(STDIN_FILENO, TCSANOW, &ShellModes);
    SetProgramModes(false);
    suspended_ = true;
    decoder_.Reset();
}

void TtyTerminal::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    tcsetattr(STDIN_FILENO, TCSANOW, &programModes_);
    SetProgramModes(true);
    // Stops and size changes while the child had the terminal are settled here.
    DrainWakePipe();
    if (TakeNewSize()) resizePending_ = true;
    WriteAll(enterBytes_);
    encoder_->Forget();
    Flush();
}

void TtyTerminal::StopForJobControl() {
    // The shell's screen comes back as it was.
    LeaveScreen();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &standard, &ours);
    raise(SIGTSTP); // the process stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    Resume();
}

void TtyTerminal::HandleSignals() {
    bool resized = false, stop = false, continued = false;
    char buf[64];
    ssize_t n;
    while ((n = ::read(WakeFd(), buf, sizeof buf)) > 0)
        for (ssize_t i = 0; i < n; ++i) {
            resized |= buf[i] == 'W';
            stop |= buf[i] == 'Z';
            continued |= buf[i] == 'C';
        }
    if (stop) {
        StopForJobControl();
    } else if (continued) {
        // Stopped by someone else (SIGSTOP): the shell may have changed the modes meanwhile.
        tcsetattr(STDIN_FILENO, TCSANOW, &programModes_);
        WriteAll(inputModes_.on);
        encoder_->Forget();
        Flush();
    }
    if (resized && TakeNewSize()) resizePending_ = true;
}

void TtyTerminal::ReadTerminal() {
    char buf[4096];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        if (modeAnswers_.Complete()) {
            decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
        } else {
            // The answers to the questions of the start are no keys.
            TakeModeAnswers(std::string_view(buf, static_cast<std::size_t>(n)));
        }
        explicit_bzero(buf, static_cast<std::size_t>(n)); // what was typed may be a password
        lastByteMs_ = clock_.NowMs();
        readAll_ = static_cast<std::size_t>(n) < sizeof buf;
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    EndProgram(SIGHUP); // the terminal went away: as good as a hang-up
}

bool TtyTerminal::InputWaiting() {
    if (resizePending_ || decoder_.Ready()) return true;
    // A read that took all there was in the last millisecond or two leaves nothing worth asking
    // the kernel about: a typed key costs one system call less. After longer work keys may wait.
    if (readAll_ && clock_.NowMs() - lastByteMs_ < 2) return false;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN);
}

bool TtyTerminal::Poll(Input& input, int timeoutMs) {
    const bool untilInput = timeoutMs < 0;
    const std::uint64_t deadline = clock_.NowMs() + static_cast<std::uint64_t>(std::max(timeoutMs, 0));
    for (;;) {
        if (const int sig = EndSignal()) EndProgram(sig);
        if (resizePending_) {
            resizePending_ = false;
            input = Input{};
            input.kind = Input::Kind::Resize;
            return true;
        }
        if (decoder_.Next(input)) {
            if (input.kind == Input::Kind::Mouse) {
                input.mouse.x = std::min(input.mouse.x, Width() - 1);
                input.mouse.y = std::min(input.mouse.y, Height() - 1);
            }
            return true;
        }
        std::uint64_t now = clock_.NowMs();
        // The time-out runs from the read that brought the waiting ESC; it is over only when
        // nothing more has come since, so bytes that queued up while the program was busy count.
        const std::uint64_t escDeadline = lastByteMs_ + EscTimeoutMs;
        std::int64_t wait = untilInput ? -1 : static_cast<std::int64_t>(deadline > now ? deadline - now : 0);
        if (decoder_.Waiting()) {
            const auto escWait = static_cast<std::int64_t>(escDeadline > now ? escDeadline - now : 0);
            wait = wait < 0 ? escWait : std::min(wait, escWait);
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {WakeFd(), POLLIN, 0}};
        int ready = ::poll(fds, 2, static_cast<int>(wait));
        if (ready < 0) {
            if (errno == EINTR) continue;
            EndProgram(SIGHUP);
        }
        if (fds[1].revents & POLLIN) {
            HandleSignals();
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ReadTerminal();
            continue;
        }
        now = clock_.NowMs();
        if (decoder_.Waiting() && now >= escDeadline) {
            decoder_.TimeoutPassed();
            continue;
        }
        if (!untilInput && now >= deadline) return false;
    }
}

} // namespace term
