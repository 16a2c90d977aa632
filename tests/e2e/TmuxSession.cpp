/*
 * Runs a shell command line in a tmux server of its own and lets a test type into it and read its
 * screen. Both constructors build the command line and pass it to Start, which wraps it so that
 * its exit status lands in a file, and opens a detached session. Keys, pastes, resizes and
 * captures are then separate runs of the tmux client, tied together by the socket name. The
 * program runs in its own time, so what a key brings about is waited for by polling the pane, the
 * exit file or /proc.
 */
#include "e2e/TmuxSession.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include "platform/term/KeyCodes.h"
#include "platform/text/Cp437.h"
#include "platform/text/Unicode.h"
#include "support/KeyScript.h"
#include "support/ScreenPicture.h"

namespace testing_support {
namespace {

// Between single quotes a POSIX shell expands nothing. A quote in the text ends the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'. Empty text gives '', which still
// counts as an argument.
std::string ShellQuoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The columns a row takes on the terminal: a wide character two, a combining mark none.
std::size_t Columns(std::string_view utf8) {
    std::size_t n = 0;
    while (!utf8.empty()) {
        // A byte sequence that decodes to no character counts as one column. The loop ends only if
        // the decoder reports a length above zero each time.
        const text::Utf8Char ch = text::DecodeUtf8(utf8);
        n += ch.code ? static_cast<std::size_t>(text::CharWidth(*ch.code)) : 1;
        utf8.remove_prefix(ch.length);
    }
    return n;
}

// Joins the modifiers, in tmux's S-, C-, M- notation, to tmux's name for the key: Left with the
// shift bit gives S-Left, X with the Alt bit gives M-x. A name outside the table that is neither
// an F key nor a single character throws.
std::string TmuxKeyName(const KeyToken& key) {
    static const std::map<std::string, std::string, std::less<>> names = {
        {"Esc", "Escape"}, {"Enter", "Enter"}, {"Tab", "Tab"},   {"BS", "BSpace"},   {"Ins", "IC"},
        {"Del", "DC"},     {"Home", "Home"},   {"End", "End"},   {"PgUp", "PPage"},  {"PgDn", "NPage"},
        {"Up", "Up"},      {"Down", "Down"},   {"Left", "Left"}, {"Right", "Right"},
    };
    std::string prefix;
    if (key.shift & term::kbLeftShift) prefix += "S-";
    if (key.shift & term::kbCtrlShift) prefix += "C-";
    if (key.shift & term::kbAltShift) prefix += "M-";
    const std::string& name = key.text;
    if (auto it = names.find(name); it != names.end()) return prefix + it->second;
    // The length test leaves a plain F to the single-character case below.
    if (name.size() >= 2 && name.front() == 'F') return prefix + name;
    if (name.size() == 1)
        return prefix + static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    throw std::invalid_argument("no tmux key for <" + name + ">");
}

} // namespace

TmuxSession::TmuxSession(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                         int width, int height, const std::string& shellTail)
    : folder_(folder), width_(width) {
    std::string command = Program();
    // Arguments are quoted, so blanks and wildcards in them reach the program unchanged; the shell
    // tail is not, so that its redirections and pipes work. After a pipe, the recorded status is
    // that of the last command in it.
    for (const auto& argument : arguments)
        command += " " + ShellQuoted(argument);
    if (!shellTail.empty()) command += " " + shellTail;
    Start(command, height);
}

TmuxSession::TmuxSession(const std::filesystem::path& folder, const Command& command, int width, int height)
    : folder_(folder), width_(width) {
    // The parentheses make a subshell: an exit in the command line ends just that, and the
    // commands Start appends still run and record the status.
    Start("(" + command.line + ")", height);
}

std::string TmuxSession::Program() {
    return ShellQuoted(std::string(VELUMAR_BINARY_DIR) + "/velumar");
}

void TmuxSession::Start(std::string command, int height) {
    static std::atomic<int> sessions{0};
    // Process id and counter keep sessions apart, both within one test process and between test
    // processes running side by side.
    socket_ = "velumar-e2e-" + std::to_string(getpid()) + "-" + std::to_string(sessions++);
    const auto control = std::filesystem::temp_directory_path() / socket_;
    std::filesystem::create_directories(control);
    exitFile_ = control / "exit";
    const auto config = control / "tmux.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // tmux reads it. Without a status bar the pane gets the full height asked for.
    std::ofstream(config)
        << "set -g status off\nset -g default-terminal tmux-256color\nset -g history-limit 0\n";
    // In a UTF-8 locale, as a person's terminal is today, whatever the tests run in.
    command = "export LC_ALL=C.UTF-8; " + command;
    // The status is written under another name and then renamed within the same folder, so
    // ExitCode finds either no file or a complete one.
    command +=
        "; echo $? > " + ShellQuoted(exitFile_.string() + ".part") + " && mv " +
        ShellQuoted(exitFile_.string() + ".part") + " " + ShellQuoted(exitFile_.string()) +
        // The pane stays as the program left it (a dead pane's notice would scroll it) until kill-server.
        "; exec sleep 2147483647";
    Tmux({"-f", config.string(), "new-session", "-d", "-s", "main", "-x", std::to_string(width_), "-y",
          std::to_string(height), "-c", folder_.string(), command});
    // Asked now because the server cannot answer once it is killed, and the destructor needs the
    // path after that.
    socketPath_ = Tmux({"display-message", "-p", "#{socket_path}"});
    while (!socketPath_.empty() && socketPath_.back() == '\n')
        socketPath_.pop_back();
}

TmuxSession::~TmuxSession() {
    try {
        Tmux({"kill-server"});
    } catch (...) {
        // The server may be gone already.
    }
    // The server leaves its socket behind.
    std::error_code ignored;
    if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
    // The exit file's folder is the control folder made by Start, so the configuration goes with
    // it.
    std::filesystem::remove_all(exitFile_.parent_path(), ignored);
}

// Runs one tmux command against this session's server and returns what it prints to standard
// output. An exit status other than 0, or an end by a signal, throws.
std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"tmux", "-L", socket_};
    all.insert(all.end(), arguments.begin(), arguments.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("tmux", argv.data());
        // Leaves without running the test process's exit handlers in the child; the parent sees
        // 127 and throws.
        _exit(127);
    }
    // While the parent held this write end open, the read below would never reach the end of the
    // output.
    close(out[1]);
    std::string output;
    char buffer[4096];
    // Read to the end before waiting: a client with more output than the pipe holds would block,
    // and waitpid with it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("tmux " + (arguments.empty() ? std::string() : arguments.front()) +
                                 " failed");
    return output;
}

// Gathers neighbouring characters into one literal run and closes it before a control or named
// key, which keeps the order: Hallo<Shift-Left>^K gives "-l" "Hallo", then "S-Left", then "C-k".
// Without "-l", text such as Enter would be taken for the key.
std::vector<std::vector<std::string>> TmuxSession::TmuxKeys(std::string_view script) {
    std::vector<std::vector<std::string>> keys;
    std::string text;
    auto flushText = [&] {
        if (!text.empty()) keys.push_back({"-l", text});
        text.clear();
    };
    for (const KeyToken& token : Tokenize(script)) {
        switch (token.kind) {
        case KeyToken::Kind::Character:
            text += token.text;
            break;
        case KeyToken::Kind::Ctrl:
            flushText();
            keys.push_back({std::string("C-") +
                            static_cast<char>(std::tolower(static_cast<unsigned char>(token.text[0])))});
            break;
        case KeyToken::Kind::Named:
            flushText();
            keys.push_back({TmuxKeyName(token)});
            break;
        case KeyToken::Kind::Wait:
            throw std::invalid_argument(
                "a real terminal has no virtual clock: <Wait:> is for the headless one");
        }
    }
    flushText();
    return keys;
}

void TmuxSession::Type(std::string_view script) {
    // The whole script is translated first, so one with an unknown key throws before anything is
    // sent.
    for (const auto& key : TmuxKeys(script)) {
        std::vector<std::string> arguments = {"send-keys", "-t", "main"};
        arguments.insert(arguments.end(), key.begin(), key.end());
        Tmux(arguments);
    }
}

void TmuxSession::Paste(std::string_view text) {
    // The "--" keeps text that starts with a hyphen from being read as an option.
    Tmux({"set-buffer", "-b", "velumar-paste", "--", std::string(text)});
    Tmux({"paste-buffer", "-p", "-d", "-b", "velumar-paste", "-t", "main"});
}

void TmuxSession::Resize(int width, int height) {
    // Rows pads to this width, so it has to follow the window.
    width_ = width;
    Tmux({"resize-window", "-t", "main", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::vector<std::string> TmuxSession::Rows() {
    std::vector<std::string> rows = PictureLines(Tmux({"capture-pane", "-p", "-N", "-t", "main"}));
    for (auto& row : rows) {
        // Padding counts columns, not bytes: "Bär" has 4 bytes but 3 columns and gets 77 blanks at
        // width 80.
        const std::size_t n = Columns(row);
        if (n < static_cast<std::size_t>(width_)) row.append(static_cast<std::size_t>(width_) - n, ' ');
    }
    return rows;
}

std::string TmuxSession::Picture(int first, int count) {
    const std::vector<std::string> rows = Rows();
    // A negative count means up to the last row, and a count too large is cut: first 20 and count
    // 10 on 25 rows give rows 20 to 24. first must not be negative.
    const int last =
        count < 0 ? static_cast<int>(rows.size()) : std::min(first + count, static_cast<int>(rows.size()));
    std::string out;
    for (int y = first; y < last; ++y)
        out += rows[static_cast<std::size_t>(y)] + "|\n";
    return out;
}

testing::AssertionResult TmuxSession::PaneIs(int first, std::string_view picture) {
    return ComparePictures(Picture(first, static_cast<int>(PictureLines(picture).size())), picture, first,
                           "pane");
}

namespace {

// The check runs at least once, even with a timeout of 0, and its own running time can carry the
// wait past the deadline.
template <typename Check> bool Poll(int timeoutMs, Check check) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (check()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

// The text must stand within a single row; one that wraps onto the next is not found.
bool TmuxSession::WaitFor(std::string_view text, int timeoutMs) {
    return Poll(Scaled(timeoutMs), [&] {
        for (const auto& row : Rows())
            if (row.find(text) != std::string::npos) return true;
        return false;
    });
}

// True at once when the text was never there, so a test first waits for it to appear.
bool TmuxSession::WaitGone(std::string_view text, int timeoutMs) {
    return Poll(Scaled(timeoutMs), [&] {
        for (const auto& row : Rows())
            if (row.find(text) != std::string::npos) return false;
        return true;
    });
}

testing::AssertionResult TmuxSession::WaitForPicture(int first, std::string_view picture, int timeoutMs) {
    testing::AssertionResult last = testing::AssertionFailure();
    // The assignment inside the check keeps the latest comparison, so a timeout returns its
    // pictures.
    Poll(Scaled(timeoutMs), [&] { return static_cast<bool>(last = PaneIs(first, picture)); });
    return last;
}

int TmuxSession::ExitCode(int timeoutMs) {
    int code = -1;
    Poll(Scaled(timeoutMs), [&] {
        // As long as the file does not exist the read fails and leaves code at -1.
        std::ifstream in(exitFile_);
        return static_cast<bool>(in >> code);
    });
    return code;
}

int TmuxSession::ProgramPid(int timeoutMs) {
    const std::string shell = Format("#{pane_pid}");
    int pid = -1;
    // The pane's shell runs the program as its only child.
    Poll(Scaled(timeoutMs), [&] {
        // Linux lists the child process ids here; the file is empty until the shell has started
        // one, and pid then stays -1. Ask while the program runs: later the shell has turned into
        // sleep, which has no children.
        std::ifstream children("/proc/" + shell + "/task/" + shell + "/children");
        return static_cast<bool>(children >> pid);
    });
    return pid;
}

std::string TmuxSession::Format(const std::string& format) {
    std::string value = Tmux({"display-message", "-p", "-t", "main", format});
    while (!value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}

void TmuxSession::ClosePane() {
    // It is the session's one pane, so the session ends with it; the destructor allows for a
    // server already gone.
    Tmux({"kill-pane", "-t", "main"});
}

std::string TmuxSession::InFolder(std::string_view picture, const std::filesystem::path& folder) {
    static constexpr std::string_view placeholder = "C:\\tmp\\velumar-test-XXXXXX";
    std::string dos = "C:";
    for (char c : std::filesystem::absolute(folder).lexically_normal().string())
        dos += c == '/' ? '\\' : c;
    std::string out(picture);
    // The search goes on behind the inserted name, so a folder that itself contains the
    // placeholder is not replaced again without end.
    for (auto at = out.find(placeholder); at != std::string::npos;
         at = out.find(placeholder, at + dos.size()))
        out.replace(at, placeholder.size(), dos);
    return out;
}

int TmuxSession::Scaled(int timeoutMs) {
    const char* scale = std::getenv("VELUMAR_TIMEOUT_SCALE");
    // Whole factors only: 3 turns 5000 into 15000, while a value that is unset, not a number, zero
    // or negative counts as 1.
    const int factor = scale ? std::atoi(scale) : 1;
    return timeoutMs * (factor > 0 ? factor : 1);
}

} // namespace testing_support
