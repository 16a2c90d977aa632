// The real program in a real xterm, as Debian ships it, on an X server of the test's own (Xvfb, so
// no display is needed), keys sent by xdotool: Alt with a letter opens the menu instead of typing
// an 8-bit character.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

template <typename Check> bool Poll(int timeoutMs, Check check) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(TmuxSession::Scaled(timeoutMs));
    for (;;) {
        if (check()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Starts argv with DISPLAY set to display (unless empty) in a UTF-8 locale, as on a Debian desktop,
// its output discarded; fd 3 of the child is displayFd when that is given.
pid_t Start(const std::vector<std::string>& argv, const std::string& display, int displayFd = -1) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (displayFd >= 0) dup2(displayFd, 3);
        const int null = open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(null, fd);
        if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// Ends a child started here, and waits for it.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    if (!Poll(3000, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

// Runs argv to its end, at most for the timeout; true when it exited with 0.
bool RunToEnd(const std::vector<std::string>& argv, const std::string& display) {
    const pid_t pid = Start(argv, display);
    int status = 0;
    if (!Poll(10000, [&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        Stop(pid);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An X server without a screen on the first free display, for as long as the object lives.
class VirtualDisplay {
public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ =
            Start({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, fds[1]);
        close(fds[1]);
        // Xvfb writes the display's number once it takes connections.
        std::string number;
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        Poll(10000, [&] {
            char c;
            while (read(fds[0], &c, 1) == 1) {
                if (c == '\n') return true;
                number += c;
            }
            return false;
        });
        close(fds[0]);
        if (!number.empty()) name_ = ":" + number;
    }
    ~VirtualDisplay() { Stop(pid_); }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    /// ":N", or empty when the server did not start.
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text in an xterm's log without its control sequences: enough to find a word drawn on the screen.
std::string Shown(const std::string& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\x1b') {
            if (static_cast<unsigned char>(bytes[i]) >= 0x20) text += bytes[i];
            continue;
        }
        if (++i >= bytes.size()) break;
        if (bytes[i] == '[') {
            while (i + 1 < bytes.size() && (bytes[i + 1] < 0x40 || bytes[i + 1] > 0x7e))
                ++i;
            ++i;
        } else if (bytes[i] == '(' || bytes[i] == ')') {
            ++i;
        }
    }
    return text;
}

TEST(XtermE2E, AltWithALetterOpensTheMenu) {
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    TempDir dir;
    dir.Write("X.TXT", "x\r\n");
    const auto log = dir.Path() / "xterm.log";
    const auto exitFile = dir.Path() / "exit";
    const std::string command = "cd '" + dir.Path().string() + "' && '" + VELUMAR_BINARY_DIR +
                                "/velumar' X.TXT; echo $? > '" + exitFile.string() + "'";
    const pid_t xterm =
        Start({"xterm", "-geometry", "80x25", "-l", "-lf", log.string(), "-e", "sh", "-c", command},
              display.Name());
    auto shows = [&](const std::string& text) {
        return Poll(10000, [&] { return Shown(ReadFile(log)).find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("X.TXT")) << Shown(ReadFile(log));
    // Keys go to the window with the input focus; there is no window manager to give it.
    EXPECT_TRUE(RunToEnd({"xdotool", "search", "--sync", "--class", "xterm", "windowfocus", "--sync"},
                         display.Name()));

    // "y" changes the text; Alt-D opens the Datei menu, whose S saves. Had Alt-D typed "ä", the
    // "s" would have been typed too and nothing saved.
    EXPECT_TRUE(RunToEnd({"xdotool", "type", "y"}, display.Name()));
    EXPECT_TRUE(RunToEnd({"xdotool", "key", "alt+d"}, display.Name()));
    EXPECT_TRUE(shows("DOS Shell")) << Shown(ReadFile(log));
    EXPECT_TRUE(RunToEnd({"xdotool", "key", "s"}, display.Name()));
    EXPECT_TRUE(Poll(10000, [&] { return ReadFile(dir.Path() / "X.TXT") == "yx\r\n"; }))
        << ReadFile(dir.Path() / "X.TXT");

    EXPECT_TRUE(RunToEnd({"xdotool", "key", "alt+x"}, display.Name()));
    EXPECT_TRUE(Poll(10000, [&] { return ReadFile(exitFile) == "0\n"; }));
    Stop(xterm);
}

// The shell's terminal comes back as it was: its Alt-as-Escape modes, keypad, cursor keys, mouse
// and paste modes and its cursor style, each asked of the xterm before and after the program ran.
TEST(XtermE2E, TheTerminalsModesAfterQuittingAreThoseBefore) {
    VirtualDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    TempDir dir;
    dir.Write("X.TXT", "x\r\n");
    dir.Write("modes.sh", R"(modes() {
  for mode in 1 66 1000 1002 1006 2004 1036 1039 25 7; do
    printf '\033[?%s$p' "$mode" > /dev/tty
    IFS= read -rs -d y -t 5 answer < /dev/tty || answer=none
    printf '%s\n' "${answer#?}" >> "$1"
  done
  printf '\033P$q q\033\\' > /dev/tty
  IFS= read -rs -d '\' -t 5 answer < /dev/tty || answer=none
  printf '%s\n' "${answer#?}" >> "$1"
}
# What a shell may have set: Alt as Escape, an application keypad, a blinking bar for a cursor.
printf '\033[?1036h\033[?1039h\033=\033[5 q' > /dev/tty
modes before
"$1" X.TXT
echo $? > exit
modes after
)");
    const std::string command =
        "cd '" + dir.Path().string() + "' && bash modes.sh '" + VELUMAR_BINARY_DIR + "/velumar'; sleep 600";
    const pid_t xterm = Start({"xterm", "-geometry", "80x25", "-e", "sh", "-c", command}, display.Name());
    auto lines = [&](const char* name) {
        const std::string text = ReadFile(dir.Path() / name);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    ASSERT_TRUE(Poll(10000, [&] { return lines("before") == 11; })) << ReadFile(dir.Path() / "before");
    EXPECT_TRUE(RunToEnd({"xdotool", "search", "--sync", "--class", "xterm", "windowfocus", "--sync"},
                         display.Name()));
    EXPECT_TRUE(RunToEnd({"xdotool", "key", "alt+x"}, display.Name()));
    EXPECT_TRUE(Poll(10000, [&] { return ReadFile(dir.Path() / "exit") == "0\n"; }));
    EXPECT_TRUE(Poll(10000, [&] { return lines("after") == 11; })) << ReadFile(dir.Path() / "after");
    const std::string before = ReadFile(dir.Path() / "before");
    // The xterm answered, and the shell's settings are in its answers.
    EXPECT_NE(before.find("[?1036;1$"), std::string::npos) << before;
    EXPECT_NE(before.find("P1$r5 q"), std::string::npos) << before;
    EXPECT_EQ(ReadFile(dir.Path() / "after"), before);
    Stop(xterm);
}

} // namespace
