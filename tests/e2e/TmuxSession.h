#pragma once
// The built program in a real terminal: a tmux server of its own, keys in, pane captures out.
//
//   TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
//   ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
//   tmux.Type("Hallo<Shift-Left>^K^B<Alt-X>");
//   EXPECT_EQ(tmux.ExitCode(), 0);
//   EXPECT_TRUE(tmux.PaneIs(1, R"(\nrow|\n)"));
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

class TmuxSession {
public:
    /// Starts VELUMAR_BINARY_DIR/velumar with arguments in folder, in a detached session of
    /// width x height without a status bar; the pane stays as the program left it after its end.
    /// A shell tail ("> out.txt", "2> err.txt", "| cat") follows the command as it is written.
    TmuxSession(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                int width = 80, int height = 25, const std::string& shellTail = {});
    /// A shell command line to run instead of the program, as a user types it at a prompt.
    struct Command {
        std::string line; ///< for sh -c; the program is what it starts (EDITOR=velumar git commit)
    };
    /// Runs command in folder in a session as above; ExitCode is then the command line's.
    TmuxSession(const std::filesystem::path& folder, const Command& command, int width = 80, int height = 25);
    /// Kills the server and everything in it, and removes its socket.
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    /// Sends keys written in the notation of KeyScript.h (text, ^K, <F2>, <Shift-Left>, <Alt-X>, ...).
    void Type(std::string_view script);
    /// Pastes text (UTF-8) as tmux does into a program that asked for bracketed paste: between
    /// the paste markers, each LF sent as CR.
    void Paste(std::string_view text);
    /// Gives the window a new size.
    void Resize(int width, int height);

    /// The pane's rows as UTF-8, each padded with blanks to the pane's width.
    std::vector<std::string> Rows();
    /// Rows first .. first + count - 1 as a picture: each row followed by '|' and a line end.
    std::string Picture(int first = 0, int count = -1);
    /// Success when the rows from first on show the picture; else both pictures and the first row
    /// that differs. Pictures start after their first newline, as in ScreenPicture.h.
    testing::AssertionResult PaneIs(int first, std::string_view picture);
    /// Polls the pane until text appears on it; false after the timeout.
    bool WaitFor(std::string_view text, int timeoutMs = 5000);
    /// Polls the pane until text has gone from it; false after the timeout.
    bool WaitGone(std::string_view text, int timeoutMs = 5000);
    /// Polls until the rows from first on show the picture; the last comparison when it never did.
    testing::AssertionResult WaitForPicture(int first, std::string_view picture, int timeoutMs = 5000);
    /// The program's exit code once it ended; -1 when it did not end within the timeout.
    int ExitCode(int timeoutMs = 5000);

    /// The program's process, once the pane's shell has started it; -1 when it did not in time.
    int ProgramPid(int timeoutMs = 5000);
    /// A tmux format of the pane ("#{alternate_on}"), expanded.
    std::string Format(const std::string& format);
    /// Closes the pane as a user closing the terminal does: the program sees a hang-up.
    void ClosePane();

    /// Timeouts are multiplied by VELUMAR_TIMEOUT_SCALE (sanitizer builds are slower).
    static int Scaled(int timeoutMs);
    /// Keys of the notation as tmux send-keys arguments; a literal text run becomes "-l" and the text.
    static std::vector<std::vector<std::string>> TmuxKeys(std::string_view script);
    /// The picture with every "C:\tmp\velumar-test-XXXXXX" replaced by folder as the program shows
    /// it (drive C: for the root, '\' between the parts), for full names in titles and messages.
    static std::string InFolder(std::string_view picture, const std::filesystem::path& folder);

    /// The program as a shell command line takes it, quoted.
    static std::string Program();

private:
    void Start(std::string command, int height);
    std::string Tmux(const std::vector<std::string>& arguments);

    std::string socket_;
    std::string socketPath_;
    std::filesystem::path folder_;
    std::filesystem::path exitFile_;
    int width_;
};

} // namespace testing_support
