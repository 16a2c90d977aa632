#include "platform/term/NcursesTerminal.h"

#include <curses.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/term/InputModes.h"
#include "platform/term/Signals.h"
#include "platform/term/TerminfoKeys.h"
#include "platform/text/Cp437.h"

namespace term {
namespace {

// There is only ever one terminal.
NcursesTerminal* Active = nullptr;
SCREEN* CursesScreen = nullptr;
termios ShellModes;

// PC colour order (black blue green cyan red magenta brown grey) in curses numbers.
constexpr short CursesColors[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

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

// The glyphs go out as UTF-8, so the wide-character functions need a UTF-8 locale.
void UseUtf8Locale() {
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

NcursesTerminal::NcursesTerminal() : back_(80, 25), front_(80, 25) {
    if (Active) throw std::runtime_error("Das Terminal wird schon benutzt.");
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("Die Standardein- oder -ausgabe ist kein Terminal.");
    const char* name = std::getenv("TERM");
    if (name == nullptr || *name == '\0')
        throw std::runtime_error("Die Umgebungsvariable TERM ist nicht gesetzt.");
    UseUtf8Locale();
    if (tcgetattr(STDIN_FILENO, &ShellModes) != 0)
        throw std::runtime_error("Das Terminal lässt sich nicht einstellen.");
    SaveSignalHandlers();
    CursesScreen = newterm(nullptr, stdout, stdin);
    if (CursesScreen == nullptr)
        throw std::runtime_error(std::string("Unbekannter Terminaltyp \"") + name + "\".");
    if (Capability("cup").empty()) {
        // Without cursor addressing no screen can be drawn, whatever else the terminal offers.
        endwin();
        delscreen(CursesScreen);
        CursesScreen = nullptr;
        throw std::runtime_error(std::string("Der Terminaltyp \"") + name +
                                 "\" kann den Cursor nicht setzen.");
    }
    Active = this;

    raw();
    noecho();
    nonl();
    typeahead(-1); // never break off an update because keys are waiting
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    // No flow control, no signal keys, no CR translation: Ctrl-S/Q/Z/C and Enter arrive as they are.
    termios modes{};
    tcgetattr(STDIN_FILENO, &modes);
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
    modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
    def_prog_mode();

    SetUpColors();
    inputModes_ = InputModesFor(Capability("smkx"), Capability("rmkx"), !Capability("kmous").empty());
    decoder_.SetTerminalKeys(TerminfoKeys());
    setShape_ = Capability("Ss");
    resetShape_ = Capability("Se");

    // After a resize tmux carries lines of the alternate screen over to the normal one: leave it empty.
    if (!Capability("rmcup").empty()) clearAlternate_ = Capability("sgr0") + Capability("clear");
    std::string restore = inputModes_.off;
    restore += resetShape_ + clearAlternate_ + Capability("sgr0") + Capability("cnorm") + Capability("rmcup");
    TakeSignals(restore, ShellModes);
    SetProgramModes(true);

    back_.Resize(COLS, LINES);
    front_.Resize(COLS, LINES);
    TakeNewSize();
    SendModes(true);
}

NcursesTerminal::~NcursesTerminal() {
    Suspend();
    delscreen(CursesScreen);
    CursesScreen = nullptr;
    GiveSignalsBack();
    DrainWakePipe();
    Active = nullptr;
}

void NcursesTerminal::SetUpColors() {
    const char* noColor = std::getenv("NO_COLOR");
    if (!has_colors() || (noColor != nullptr && *noColor != '\0')) {
        colors_ = ColorMode::Monochrome;
        return;
    }
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS >= 256)
        colorCount_ = 16;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64)
        colorCount_ = 8;
    if (colorCount_ == 0) {
        colors_ = ColorMode::BlackWhite;
        return;
    }
    colors_ = ColorMode::Color;
    spareDefaultPair_ = COLOR_PAIRS <= colorCount_ * colorCount_;
    auto curses = [](int pc) { return static_cast<short>(CursesColors[pc & 7] + (pc & 8)); };
    for (int bg = 0; bg < colorCount_; ++bg)
        for (int fg = 0; fg < colorCount_; ++fg)
            if (short pair = PairOf(fg, bg); pair != 0) init_pair(pair, curses(fg), curses(bg));
}

short NcursesTerminal::PairOf(int fg, int bg) const {
    const int combinations = colorCount_ * colorCount_;
    const int index = bg * colorCount_ + fg;
    // Pair 0 is fixed at light grey on black; without a spare pair it serves that combination.
    return static_cast<short>(spareDefaultPair_ ? (index + combinations - 7) % combinations : index + 1);
}

void NcursesTerminal::DrawCell(int x, int y, Cell cell) {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    int fg = cell.attr & 0x0F;
    int bg = cell.attr >> 4;
    if (colorCount_ == 8) {
        if (fg & 8) attrs |= A_BOLD;
        fg &= 7;
        bg &= 7;
    }
    if (colorCount_ > 0) {
        pair = PairOf(fg, bg);
    } else {
        // The monochrome reading of a PC attribute: light on dark is normal, dark on light reverse.
        if ((bg & 7) > (fg & 7)) attrs |= A_REVERSE;
        if (fg & 8) attrs |= A_BOLD;
        if ((cell.attr & 0x77) == 0x01) attrs |= A_UNDERLINE;
    }
    wchar_t glyph[2] = {static_cast<wchar_t>(text::Cp437ToUnicode(cell.ch)), L'\0'};
    cchar_t wide;
    setcchar(&wide, glyph, attrs, pair, nullptr);
    // The bottom right cell reports an error because the cursor cannot move on; it is drawn all the same.
    mvwadd_wch(stdscr, y, x, &wide);
}

void NcursesTerminal::SetCursor(int x, int y, CursorShape shape) {
    pending_ = {x, y, shape};
}

void NcursesTerminal::ShowCursor() {
    bool visible = pending_.shape != CursorShape::Hidden && pending_.x >= 0 && pending_.y >= 0 &&
                   pending_.x < Width() && pending_.y < Height();
    if (!visible) {
        curs_set(0);
        return;
    }
    wmove(stdscr, pending_.y, pending_.x);
    // Without DECSCUSR the terminal's "very visible" cursor stands for the block.
    curs_set(setShape_.empty() && pending_.shape == CursorShape::Overwrite ? 2 : 1);
}

void NcursesTerminal::Flush() {
    if (suspended_) return;
    bool changed = repaintAll_;
    for (int y = 0; y < back_.Height(); ++y)
        for (int x = 0; x < back_.Width(); ++x) {
            const Cell& cell = back_.At(x, y);
            if (repaintAll_ || !(cell == front_.At(x, y))) {
                DrawCell(x, y, cell);
                front_.At(x, y) = cell;
                changed = true;
            }
        }
    if (!changed && pending_ == shown_) return;
    if (repaintAll_) clearok(curscr, TRUE);
    ShowCursor();
    wrefresh(stdscr);
    if (!setShape_.empty() && pending_.shape != CursorShape::Hidden && pending_.shape != shapeSent_) {
        // Blinking underline for insert, blinking block for overwrite, as on the PC.
        const char* shape = tiparm(setShape_.c_str(), pending_.shape == CursorShape::Insert ? 3 : 1);
        if (shape) WriteAll(shape, std::strlen(shape));
        shapeSent_ = pending_.shape;
    }
    shown_ = pending_;
    repaintAll_ = false;
}

void NcursesTerminal::SendModes(bool on) {
    std::string bytes = on ? inputModes_.on : inputModes_.off;
    if (!on) bytes += resetShape_ + clearAlternate_;
    WriteAll(bytes);
}

bool NcursesTerminal::TakeNewSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
    if (size.ws_col == back_.Width() && size.ws_row == back_.Height()) return false;
    resizeterm(size.ws_row, size.ws_col);
    back_.Resize(size.ws_col, size.ws_row);
    front_.Resize(size.ws_col, size.ws_row);
    repaintAll_ = true;
    return true;
}

void NcursesTerminal::Suspend() {
    if (suspended_) return;
    LeaveScreen();
    // A child program starts on an empty screen with the cursor at the top, as DOS hands it over.
    WriteAll(Capability("clear"));
}

void NcursesTerminal::LeaveScreen() {
    if (suspended_) return;
    SendModes(false);
    endwin();
    SetProgramModes(false);
    suspended_ = true;
    shapeSent_ = CursorShape::Hidden;
    decoder_.Reset();
}

void NcursesTerminal::Resume() {
    if (!suspended_) return;
    suspended_ = false;
    // Stops and size changes while the child had the terminal are settled here.
    DrainWakePipe();
    if (TakeNewSize()) resizePending_ = true;
    repaintAll_ = true;
    Flush(); // the first update after endwin restores the program's modes and the alternate screen
    SetProgramModes(true);
    SendModes(true);
}

void NcursesTerminal::StopForJobControl() {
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

void NcursesTerminal::HandleSignals() {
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
        reset_prog_mode();
        repaintAll_ = true;
        shapeSent_ = CursorShape::Hidden;
        Flush();
        SendModes(true);
    }
    if (resized && TakeNewSize()) resizePending_ = true;
}

void NcursesTerminal::ReadTerminal() {
    char buf[4096];
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n > 0) {
        decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
        explicit_bzero(buf, static_cast<std::size_t>(n)); // what was typed may be a password
        lastByteMs_ = clock_.NowMs();
        return;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    EndProgram(SIGHUP); // the terminal went away: as good as a hang-up
}

bool NcursesTerminal::Poll(Input& input, int timeoutMs) {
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
        std::uint64_t wait = deadline > now ? deadline - now : 0;
        if (decoder_.Waiting()) wait = std::min(wait, escDeadline > now ? escDeadline - now : 0);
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
        if (now >= deadline) return false;
    }
}

} // namespace term
