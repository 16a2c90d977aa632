#include "platform/term/TtyTerminal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/term/KeyCodes.h"
#include "support/PtyCapture.h"

using namespace term;
using testing_support::PtyCapture;

namespace {

const std::string AltScreenOn = "\x1b[?1049h";
const std::string AltScreenOff = "\x1b[?1049l";
const std::string MouseOn = "\x1b[?1002h\x1b[?1006h";
const std::string MouseOff = "\x1b[?1006l\x1b[?1002l";
// Keypad transmit (xterm's smkx and rmkx), mouse, bracketed paste, Alt and Meta sending ESC.
const std::vector<std::string> InputModesOn = {"\x1b[?1h\x1b=", MouseOn, "\x1b[?2004h", "\x1b[?1036h",
                                               "\x1b[?1039h"};
const std::vector<std::string> InputModesOff = {"\x1b[?1039l", "\x1b[?1036l", "\x1b[?2004l", MouseOff,
                                                "\x1b[?1l\x1b>"};

testing::AssertionResult HasAll(const std::string& bytes, const std::vector<std::string>& sequences) {
    for (const std::string& sequence : sequences)
        if (bytes.find(sequence) == std::string::npos)
            return testing::AssertionFailure()
                   << "no " << testing::PrintToString(sequence) << " in " << testing::PrintToString(bytes);
    return testing::AssertionSuccess();
}

// A paste as a mark: its bytes with CR, LF and ESC as R, N and E.
std::string PasteMark(std::string_view text) {
    std::string mark = "paste ";
    for (char c : text)
        mark += c == '\r' ? 'R' : c == '\n' ? 'N' : c == '\x1b' ? 'E' : c;
    return mark;
}

void Text(ScreenBuffer& screen, int x, int y, std::string_view text, std::uint8_t attr) {
    for (char c : text)
        screen.Set(x++, y, {static_cast<std::uint8_t>(c), attr});
}

// Marks every input it reads ("key 1f13/4", "mouse 0 2,1 1", "resize 30x8") until Alt-X.
int EchoInputs(TtyTerminal& terminal) {
    for (;;) {
        Input input;
        if (!terminal.Poll(input, 10000)) return 2;
        char text[64];
        if (input.kind == Input::Kind::Key) {
            if (input.key.keyCode == kbAltX) return 0;
            std::snprintf(text, sizeof text, "key %04x/%d", input.key.keyCode, input.key.shiftState);
        } else if (input.kind == Input::Kind::Paste) {
            PtyCapture::Mark(PasteMark(input.paste));
            continue;
        } else if (input.kind == Input::Kind::Mouse) {
            std::snprintf(text, sizeof text, "mouse %d %d,%d %d", static_cast<int>(input.mouse.action),
                          input.mouse.x, input.mouse.y, input.mouse.buttons);
        } else {
            std::snprintf(text, sizeof text, "resize %dx%d %dx%d", terminal.Width(), terminal.Height(),
                          terminal.Screen().Width(), terminal.Screen().Height());
        }
        PtyCapture::Mark(text);
    }
}

// A terminal on a 20 x 5 pty that marks "ready" after its first frame, then every input it reads.
PtyCapture EchoingTerminal() {
    return PtyCapture(20, 5, [] {
        TtyTerminal terminal;
        terminal.Flush();
        PtyCapture::Mark("ready");
        return EchoInputs(terminal);
    });
}

std::string Drawn(int width, int height) {
    return "drawn " + std::to_string(width) + "x" + std::to_string(height);
}

// Fills the screen and marks Drawn(width, height) after each flush, at every size it gets, until Alt-X.
int DrawAtEverySize(TtyTerminal& terminal) {
    for (;;) {
        ScreenBuffer& screen = terminal.Screen();
        for (int y = 0; y < screen.Height(); ++y)
            for (int x = 0; x < screen.Width(); ++x)
                screen.Set(x, y, {static_cast<std::uint8_t>('a' + (x + y) % 26), 0x1E});
        terminal.Flush();
        PtyCapture::Mark(Drawn(terminal.Width(), terminal.Height()));
        Input input;
        do {
            if (!terminal.Poll(input, 10000)) return 2;
            if (input.kind == Input::Kind::Key && input.key.keyCode == kbAltX) return 0;
        } while (input.kind != Input::Kind::Resize);
    }
}

// The bytes as events: T drawn text, R colours reset, C colours set, E whole screen erased,
// L alternate screen left; other controls and sequences drop out.
std::string Events(std::string_view bytes) {
    std::string events;
    auto add = [&](char event) {
        if (event != 'T' || events.empty() || events.back() != 'T') events += event;
    };
    auto at = [&](std::size_t k) { return k < bytes.size() ? static_cast<std::uint8_t>(bytes[k]) : 0; };
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (at(i) != 0x1b) {
            if (at(i) >= 0x20 && at(i) != 0x7f) add('T');
            ++i;
        } else if (at(i + 1) == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && (at(end) < 0x40 || at(end) > 0x7e))
                ++end;
            const std::string_view params = bytes.substr(i + 2, end - i - 2);
            if (at(end) == 'm') add(params.empty() || params == "0" || params == "39;49" ? 'R' : 'C');
            if (at(end) == 'J' && params == "2") add('E');
            if (at(end) == 'l' && params == "?1049") add('L');
            i = end + 1;
        } else if (at(i + 1) == '_') { // a mark, up to its string terminator
            const std::size_t end = bytes.find("\x1b\\", i + 2);
            i = end == std::string_view::npos ? bytes.size() : end + 2;
        } else {
            std::size_t end = i + 1;
            while (at(end) >= 0x20 && at(end) <= 0x2f)
                ++end;
            i = end + 1;
        }
    }
    return events;
}

// The terminal gets its screen back untouched only when the program's picture is erased in
// default colours before the alternate screen is left, and nothing is drawn after that.
testing::AssertionResult LeavesErasedAlternateScreen(const std::string& bytes) {
    const std::string events = Events(bytes);
    if (std::regex_search(events, std::regex("R[^CT]*E[^T]*L[^T]*$"))) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "events " << events;
}

// Runs body as a shell runs a job: in its own process group in the foreground, with the session
// leader waiting, marking "stopped" when the job stops and letting it go on (fg).
int RunAsJob(int (*body)()) {
    int go[2];
    if (pipe(go) != 0) return 90;
    pid_t job = fork();
    if (job == 0) {
        char c;
        close(go[1]);
        if (read(go[0], &c, 1) != 1) _exit(91);
        _exit(body());
    }
    signal(SIGTTOU, SIG_IGN);
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    if (write(go[1], "g", 1) != 1) return 92;
    for (;;) {
        int status = 0;
        if (waitpid(job, &status, WUNTRACED) != job) return 93;
        if (!WIFSTOPPED(status)) return WIFEXITED(status) ? WEXITSTATUS(status) : 94;
        PtyCapture::Mark("stopped");
        kill(job, SIGCONT);
    }
}

} // namespace

TEST(TtyTerminal, SendsOnlyWhatChanged) {
    PtyCapture pty(20, 5, [] {
        TtyTerminal terminal;
        ScreenBuffer& screen = terminal.Screen();
        Text(screen, 0, 0, "Hallo", 0x1F);
        Text(screen, 5, 2, "A", 0x1F);
        terminal.SetCursor(0, 4, CursorShape::Insert);
        terminal.Flush();
        PtyCapture::Mark("first");
        terminal.Flush();
        PtyCapture::Mark("unchanged");
        screen.Set(5, 2, {0x1B, screen.At(5, 2).attr});
        terminal.Flush();
        PtyCapture::Mark("esc");
        screen.Set(5, 2, {0x1A, screen.At(5, 2).attr});
        terminal.Flush();
        PtyCapture::Mark("arrow");
        terminal.SetCursor(0, 4, CursorShape::Overwrite);
        terminal.Flush();
        PtyCapture::Mark("overwrite");
        terminal.SetCursor(0, 4, CursorShape::Hidden);
        terminal.Flush();
        PtyCapture::Mark("hidden");
        return 0;
    });
    std::string first = pty.ReadUntilMark("first");
    EXPECT_NE(first.find(AltScreenOn), std::string::npos);
    EXPECT_TRUE(HasAll(first, InputModesOn));
    EXPECT_NE(first.find("Hallo"), std::string::npos);
    EXPECT_NE(first.find("\x1b[3 q"), std::string::npos) << "insert cursor shape";

    EXPECT_EQ(pty.ReadUntilMark("unchanged"), "");

    // The ESC in the cell goes out as its glyph: a move there, the colours, the glyph, the move back.
    std::string esc = pty.ReadUntilMark("esc");
    EXPECT_EQ(esc, "\x1b[3;6H\x1b[97;44m←\r\n\n");
    // The same colours again are not sent again, and nothing resets them at the end.
    EXPECT_EQ(pty.ReadUntilMark("arrow"), "\x1b[3;6H→\r\n\n");

    EXPECT_NE(pty.ReadUntilMark("overwrite").find("\x1b[1 q"), std::string::npos);
    EXPECT_NE(pty.ReadUntilMark("hidden").find("\x1b[?25l"), std::string::npos);

    std::string last = pty.ReadToEnd();
    EXPECT_TRUE(HasAll(last, InputModesOff));
    EXPECT_NE(last.find(AltScreenOff), std::string::npos);
    int status = pty.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TtyTerminal, KeysMouseAndResizeArriveDecoded) {
    PtyCapture pty = EchoingTerminal();
    pty.ReadUntilMark("ready");
    struct Case {
        const char* bytes;
        const char* mark;
    };
    // Raw mode: flow control, signal keys and CR translation must all be off.
    const std::vector<Case> cases = {
        {"\x13", "key 1f13/4"},
        {"\x11", "key 1011/4"},
        {"\x1a", "key 2c1a/4"},
        {"\x03", "key 2e03/4"},
        {"\r", "key 1c0d/0"},
        {"\x1b[1;2D", "key 4b00/2"},
        {"\xc3\xa4", "key 0084/0"},
        {"\x1bk", "key 2500/8"},
        {"\x1b[<0;3;2M", "mouse 0 2,1 1"},
        {"\x1b[<0;99;99m", "mouse 1 19,4 0"},
    };
    for (const Case& c : cases) {
        pty.Send(c.bytes);
        EXPECT_NO_THROW(pty.ReadUntilMark(c.mark, 3000)) << c.mark;
    }

    auto start = std::chrono::steady_clock::now();
    pty.Send("\x1b");
    EXPECT_NO_THROW(pty.ReadUntilMark("key 011b/0", 3000));
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(TtyTerminal::EscTimeoutMs - 5));

    pty.Resize(30, 8);
    EXPECT_NO_THROW(pty.ReadUntilMark("resize 30x8 30x8", 3000));

    pty.Send("\x1bx");
    int status = pty.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TtyTerminal, StopAndContinueFromOutside) {
    PtyCapture pty(20, 5, [] {
        return RunAsJob([] {
            TtyTerminal terminal;
            Text(terminal.Screen(), 0, 1, "Hallo", 0x1F);
            terminal.Flush();
            PtyCapture::Mark("ready");
            return EchoInputs(terminal);
        });
    });
    pty.ReadUntilMark("ready");
    ASSERT_GT(pty.ForegroundGroup(), 0);
    kill(-pty.ForegroundGroup(), SIGTSTP);
    std::string leaving = pty.ReadUntilMark("stopped");
    EXPECT_TRUE(HasAll(leaving, InputModesOff));
    EXPECT_NE(leaving.find(AltScreenOff), std::string::npos);
    // Continued: back on the alternate screen in the program's modes with everything repainted.
    std::string back = pty.ReadUntil("Hallo");
    EXPECT_NE(back.find(AltScreenOn), std::string::npos);
    EXPECT_TRUE(HasAll(back, InputModesOn));
    pty.Send("\x1a\x1bx"); // Ctrl-Z is a key again, not a stop
    EXPECT_NO_THROW(pty.ReadUntilMark("key 2c1a/4", 3000));
    int status = pty.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(TtyTerminal, FatalSignalsRestoreTheTerminalFirst) {
    for (int sig : {SIGTERM, SIGHUP, SIGSEGV}) {
        SCOPED_TRACE(strsignal(sig));
        PtyCapture pty(20, 5, [sig] {
            TtyTerminal terminal;
            terminal.Flush();
            PtyCapture::Mark("ready");
            if (sig == SIGSEGV) { // a real fault, from the kernel, on a page that may not be written
                void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                *static_cast<volatile int*>(page) = 1;
            }
            return EchoInputs(terminal);
        });
        pty.ReadUntilMark("ready");
        if (sig != SIGSEGV) kill(pty.Pid(), sig);
        std::string rest = pty.ReadToEnd();
        EXPECT_TRUE(HasAll(rest, InputModesOff));
        EXPECT_NE(rest.find(AltScreenOff), std::string::npos);
        int status = pty.Wait();
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (sig != SIGSEGV) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        }
    }
}

TEST(TtyTerminal, LeavingAfterResizesErasesTheAlternateScreen) {
    enum class End { Quit, Signal, Stop };
    const std::pair<const char*, End> ends[] = {
        {"Alt-X", End::Quit}, {"SIGTERM", End::Signal}, {"stopped, resized, continued, Alt-X", End::Stop}};
    for (const auto& [name, end] : ends) {
        SCOPED_TRACE(name);
        PtyCapture pty(20, 5, [] {
            return RunAsJob([] {
                TtyTerminal terminal;
                return DrawAtEverySize(terminal);
            });
        });
        ASSERT_NO_THROW(pty.ReadUntilMark(Drawn(20, 5)));
        // Larger, smaller than at the start, and back, as while a window edge is dragged.
        const int sizes[][2] = {{30, 8}, {12, 3}, {20, 5}, {26, 7}};
        for (const auto& size : sizes) {
            pty.Resize(size[0], size[1]);
            ASSERT_NO_THROW(pty.ReadUntilMark(Drawn(size[0], size[1])));
        }
        for (int width = 40; width > 30; --width) // a burst, faster than the program repaints
            pty.Resize(width, 9);
        ASSERT_NO_THROW(pty.ReadUntilMark(Drawn(31, 9)));
        if (end == End::Stop) {
            kill(-pty.ForegroundGroup(), SIGTSTP);
            EXPECT_TRUE(LeavesErasedAlternateScreen(pty.ReadUntilMark("stopped")));
            pty.Resize(22, 6); // while stopped: taken on continuing
            std::string back = pty.ReadUntilMark(Drawn(22, 6));
            EXPECT_NE(back.find(AltScreenOn), std::string::npos);
        }
        if (end == End::Signal)
            kill(-pty.ForegroundGroup(), SIGTERM);
        else
            pty.Send("\x1bx");
        EXPECT_TRUE(LeavesErasedAlternateScreen(pty.ReadToEnd()));
    }
}

// For a child program the terminal is handed over as DOS hands it: the program's screen gone and
// the host's screen cleared; taken back, the program's screen returns. (A stop from the keyboard
// leaves the host's screen as it was; see above.)
TEST(TtyTerminal, SuspendForAChildProgramLeavesAClearedScreen) {
    PtyCapture pty(20, 5, [] {
        TtyTerminal terminal;
        terminal.Screen().Set(1, 1, {'Y', 0x1E});
        terminal.Flush();
        PtyCapture::Mark("drawn");
        terminal.Suspend();
        PtyCapture::Mark("suspended");
        terminal.Resume();
        PtyCapture::Mark("resumed");
        return 0;
    });
    ASSERT_NO_THROW(pty.ReadUntilMark("drawn"));
    const std::string handedOver = pty.ReadUntilMark("suspended");
    EXPECT_TRUE(std::regex_search(Events(handedOver), std::regex("L[^T]*E[^T]*$"))) << Events(handedOver);
    EXPECT_NE(pty.ReadUntilMark("resumed").find(AltScreenOn), std::string::npos);
}

TEST(TtyTerminal, NoTerminalFailsWithAMessage) {
    struct Case {
        const char* name;
        const char* termName;
        bool stdinFromDevNull;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"input not a terminal", "xterm-256color", true, "kein Terminal"},
        {"unknown terminal type", "no-such-terminal", false, "Unbekannter Terminaltyp \"no-such-terminal\""},
        {"no cursor addressing", "dumb", false, "Der Terminaltyp \"dumb\" kann den Cursor nicht setzen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool devNull = c.stdinFromDevNull;
        PtyCapture pty(
            20, 5,
            [devNull] {
                if (devNull) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
                try {
                    TtyTerminal terminal;
                } catch (const std::runtime_error& e) {
                    std::fputs(e.what(), stdout);
                    std::fflush(stdout);
                    PtyCapture::Mark("thrown");
                    return 0;
                }
                return 1;
            },
            c.termName);
        std::string message;
        EXPECT_NO_THROW(message = pty.ReadUntilMark("thrown", 3000));
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        EXPECT_EQ(message.find(AltScreenOn), std::string::npos)
            << "nothing sent to the terminal before failing";
    }
}

TEST(TtyTerminal, ColoursFollowTheTerminal) {
    struct Case {
        const char* termName;
        ColorMode mode;
        std::vector<std::string> sequences; ///< what the two cells must produce
    };
    // Cell 1: yellow on blue (1Eh); cell 2: black on light grey (70h). Colours and attributes go
    // out merged into one sequence; bold switched off needs a reset first.
    const std::vector<Case> cases = {
        {"xterm-256color", ColorMode::Color, {"Y", "\x1b[93;44mY", "\x1b[30;47mK"}},
        {"xterm", ColorMode::Color, {"\x1b[1;33;44mY", "\x1b[0;37;40m \x1b[30;47mK"}},
        {"screen", ColorMode::Color, {"\x1b[1;33;44mY", "\x1b[0;37;40m \x1b[30;47mK"}},
        {"vt100", ColorMode::Monochrome, {"\x1b[1mY", "\x1b[0m \x1b[7mK"}},
        {"xterm-mono", ColorMode::Monochrome, {"\x1b[1mY", "\x1b[0m \x1b[7mK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.termName);
        PtyCapture pty(
            20, 5,
            [] {
                TtyTerminal terminal;
                terminal.Screen().Set(1, 1, {'Y', 0x1E});
                terminal.Screen().Set(3, 1, {'K', 0x70});
                terminal.Flush();
                PtyCapture::Mark("colors " + std::to_string(static_cast<int>(terminal.Colors())));
                return 0;
            },
            c.termName);
        std::string bytes;
        EXPECT_NO_THROW(bytes =
                            pty.ReadUntilMark("colors " + std::to_string(static_cast<int>(c.mode)), 3000));
        for (const std::string& sequence : c.sequences)
            EXPECT_NE(bytes.find(sequence), std::string::npos) << sequence.substr(1);
    }
}

// A terminal without civis cannot hide its cursor: it is parked in the bottom right corner, not
// left behind the last cell written.
TEST(TtyTerminal, AHiddenCursorWaitsInTheCornerWhereTheTerminalCannotHideIt) {
    for (const char* termName : {"vt100", "xterm-mono", "xterm"}) {
        SCOPED_TRACE(termName);
        PtyCapture pty(
            20, 5,
            [] {
                TtyTerminal terminal;
                terminal.Flush();
                PtyCapture::Mark("start");
                terminal.Screen().Set(5, 1, {'M', 0x70});
                terminal.SetCursor(0, 0, CursorShape::Hidden);
                terminal.Flush();
                PtyCapture::Mark("hidden");
                return 0;
            },
            termName);
        std::string bytes;
        EXPECT_NO_THROW(pty.ReadUntilMark("start", 3000));
        EXPECT_NO_THROW(bytes = pty.ReadUntilMark("hidden", 3000));
        const bool parked = bytes.find("\x1b[5;20H") != std::string::npos;
        EXPECT_EQ(parked, std::string(termName) != "xterm") << testing::PrintToString(bytes);
    }
}

TEST(TtyTerminal, SuspendGivesTheInputModesBackAndResumeTakesThemAgain) {
    PtyCapture pty(20, 5, [] {
        TtyTerminal terminal;
        terminal.Flush();
        PtyCapture::Mark("ready");
        terminal.Suspend(); // as for the DOS shell
        PtyCapture::Mark("suspended");
        terminal.Resume();
        PtyCapture::Mark("resumed");
        return 0;
    });
    pty.ReadUntilMark("ready");
    EXPECT_TRUE(HasAll(pty.ReadUntilMark("suspended"), InputModesOff));
    EXPECT_TRUE(HasAll(pty.ReadUntilMark("resumed"), InputModesOn));
    EXPECT_TRUE(HasAll(pty.ReadToEnd(), InputModesOff));
}

TEST(TtyTerminal, APasteArrivesAsOneText) {
    PtyCapture pty = EchoingTerminal();
    pty.ReadUntilMark("ready");
    pty.Send("\x1b[200~ab\r\n\x0c\x1b[A");
    pty.Send("cd\x1b[201~x");
    EXPECT_NO_THROW(pty.ReadUntilMark(PasteMark("ab\r\n\x0c\x1b[Acd"), 3000));
    EXPECT_NO_THROW(pty.ReadUntilMark("key 2d78/0", 3000));
    pty.Send("\x1bx");
    int status = pty.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The rest of a character or a sequence comes in a later read while the program is busy past the
// Esc time-out (a redraw, a paste of thousands of keys): it is completed, not cut off.
TEST(TtyTerminal, ABusyProgramLosesNoByteBetweenReads) {
    struct Case {
        const char* first;
        const char* rest;
        const char* mark;
    };
    const std::vector<Case> cases = {
        {"a\xC3", "\xA4", "key 0084/0"},
        {"a\x1b[1;5", "C", "key 7400/4"},
        {"a\x1b", "[A", "key 4800/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        PtyCapture pty(20, 5, [&go] {
            TtyTerminal terminal;
            terminal.Flush();
            PtyCapture::Mark("ready");
            Input input;
            if (!terminal.Poll(input, 10000) || input.key.keyCode != 0x1E61) return 2;
            PtyCapture::Mark("a");
            char token;
            if (read(go[0], &token, 1) != 1) return 3;
            // Busy with the key, well past the time-out, while the rest is waiting to be read.
            const std::uint64_t until = terminal.GetClock().NowMs() + 3 * TtyTerminal::EscTimeoutMs;
            while (terminal.GetClock().NowMs() < until) {
            }
            return EchoInputs(terminal);
        });
        pty.ReadUntilMark("ready");
        pty.Send(c.first);
        ASSERT_NO_THROW(pty.ReadUntilMark("a", 3000));
        pty.Send(c.rest);
        ASSERT_EQ(write(go[1], "g", 1), 1);
        EXPECT_NO_THROW(pty.ReadUntilMark(c.mark, 3000));
        pty.Send("\x1bx");
        pty.Wait();
        close(go[0]);
        close(go[1]);
    }
}

TEST(TtyTerminal, TheHostClipboardGetsOsc52WhereTheTerminalTakesIt) {
    struct Case {
        const char* termName;
        const char* tmux;  ///< $TMUX, or none
        const char* osc52; ///< $VLM_OSC52, or none
        bool sent;
    };
    const std::vector<Case> cases = {
        {"xterm-256color", nullptr, nullptr, true}, // terminfo names it (Ms)
        {"xterm", nullptr, nullptr, true},
        {"tmux-256color", nullptr, nullptr, true},
        {"screen", "/tmp/tmux-0/default,1,0", nullptr, true}, // tmux as TERM=screen
        {"screen", nullptr, nullptr, false},                  // GNU screen
        {"linux", nullptr, nullptr, false},
        {"xterm-256color", nullptr, "N", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.termName) + (c.tmux ? " in tmux" : "") + (c.osc52 ? " VLM_OSC52=N" : ""));
        PtyCapture pty(
            20, 5,
            [c] {
                if (c.tmux)
                    setenv("TMUX", c.tmux, 1);
                else
                    unsetenv("TMUX");
                if (c.osc52)
                    setenv("VLM_OSC52", c.osc52, 1);
                else
                    unsetenv("VLM_OSC52");
                TtyTerminal terminal;
                terminal.Flush();
                PtyCapture::Mark("drawn");
                terminal.SetHostClipboard("Grüße");
                PtyCapture::Mark("copied");
                return 0;
            },
            c.termName);
        pty.ReadUntilMark("drawn");
        const std::string copied = pty.ReadUntilMark("copied");
        if (c.sent)
            EXPECT_EQ(copied, "\x1b]52;c;R3LDvMOfZQ==\a");
        else
            EXPECT_EQ(copied, "");
    }
}
