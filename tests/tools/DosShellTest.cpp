// The DOS shell in the running program: the prompt handed to the command interpreter, the
// terminal handed over and taken back, and the master environment as it was afterwards.
#include "tools/DosShell.h"

#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <unistd.h>

#include "app/AppScenario.h"
#include "platform/dos/DosPath.h"
#include "platform/dos/EnvBlock.h"
#include "support/KeyScript.h"
#include "support/TempDir.h"

using namespace testing_support;

namespace {

// Standard output goes to a file while it lives.
class CapturedStdout {
public:
    explicit CapturedStdout(const std::filesystem::path& file) : saved_(dup(STDOUT_FILENO)) {
        std::fflush(stdout);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(fd, STDOUT_FILENO);
        close(fd);
    }
    ~CapturedStdout() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

private:
    int saved_;
};

class DosShell : public testing::Test {
protected:
    DosShell() : saved(dos::MasterEnvironment()) {
        dir.Write("BRIEF.TXT", "Sehr geehrte Damen und Herren,\r\n");
        for (const char* name : {"PROMPT=", "PS1=", "PROMPT_COMMAND="})
            dos::SetMasterEnvVar(name);
    }
    ~DosShell() override { dos::MasterEnvironment() = saved; }

    // COMSPEC names a script below the folder that writes its environment next to itself.
    void Interpreter(const std::string& path) {
        const std::filesystem::path file = dir.Write(path, "#!/bin/sh\nenv > \"$0.env\"\n");
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        dos::SetMasterEnvVar("COMSPEC=" + dos::ToDosPath(file.string()));
        interpreter = path;
    }
    // Opens the program on BRIEF.TXT, chooses Datei > DOS Shell once and quits.
    void Run() {
        blockBefore = dos::MasterEnvironment().Bytes();
        Type(terminal, "<Alt-D>d<Alt-X>");
        const CapturedStdout capture(dir.Path() / "stdout");
        exitCode = RunApp({"BRIEF.TXT"}, terminal, dir.Path()).exitCode;
    }
    // The interpreter's environment, or none when it never ran.
    std::optional<std::map<std::string, std::string>> ChildEnvironment() const {
        if (!std::filesystem::exists(dir.Path() / (interpreter + ".env"))) return std::nullopt;
        std::map<std::string, std::string> variables;
        std::istringstream lines(dir.Read(interpreter + ".env"));
        for (std::string line; std::getline(lines, line);)
            if (const std::size_t equals = line.find('='); equals != std::string::npos)
                variables.emplace(line.substr(0, equals), line.substr(equals + 1));
        return variables;
    }

    dos::EnvBlock saved;
    TempDir dir;
    term::HeadlessTerminal terminal;
    std::string interpreter;
    std::string blockBefore;
    int exitCode = -1;
};

struct ShellCase {
    const char* interpreter;
    const char* prompt;      ///< PROMPT before the shell, none when unset
    const char* childPrompt; ///< PROMPT the interpreter sees, none when unset
    const char* childPs1;    ///< PS1 the interpreter sees, none when unset
    bool childPromptCommand;
};

class DosShellPrompt : public DosShell, public testing::WithParamInterface<ShellCase> {};

TEST_P(DosShellPrompt, IsMarkedForTheInterpreterOnly) {
    const ShellCase& c = GetParam();
    Interpreter(c.interpreter);
    if (c.prompt) dos::SetMasterEnvVar(std::string("PROMPT=") + c.prompt);
    Run();
    EXPECT_EQ(exitCode, 0);
    const auto child = ChildEnvironment();
    ASSERT_TRUE(child.has_value());
    auto value = [&child](const char* name) -> std::optional<std::string> {
        const auto it = child->find(name);
        return it == child->end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    auto expected = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    EXPECT_EQ(value("PROMPT"), expected(c.childPrompt));
    EXPECT_EQ(value("PS1"), expected(c.childPs1));
    EXPECT_EQ(value("PROMPT_COMMAND").has_value(), c.childPromptCommand);
    // Afterwards PROMPT is as it was, and where it was: the last entry when set.
    EXPECT_EQ(dos::MasterEnvironment().Bytes(), blockBefore);
    // The interpreter's prompt starts on a line of its own.
    EXPECT_EQ(dir.Read("stdout"), "Geben Sie EXIT ein, um zu VELUMAR zurückzukehren...\n");
    EXPECT_EQ(terminal.Suspends(), 1);
    EXPECT_EQ(terminal.Resumes(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, DosShellPrompt,
                         testing::Values(ShellCase{"pts/shell", nullptr, "[VELUMAR] ", nullptr, false},
                                         ShellCase{"bin/shell", "$P$G", "[VELUMAR] $P$G", nullptr, false},
                                         ShellCase{"PTS/sh", "$P$G", "$P$G", nullptr, false},
                                         ShellCase{"bin/sh", nullptr, "[VELUMAR] ", "[VELUMAR] $ ", false},
                                         ShellCase{"bin/bash", nullptr, "[VELUMAR] ", "[VELUMAR] $ ", true}),
                         [](const testing::TestParamInfo<ShellCase>& param) {
                             std::string name = param.param.interpreter;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// Bash runs PROMPT_COMMAND before each prompt. One of the user's own stays and runs, and the mark
// is still there afterwards, even when that command sets PS1 anew.
TEST_F(DosShell, BashKeepsTheUsersPromptCommandAndShowsTheMarkAfterIt) {
    // An interpreter named bash that does what bash does before its first prompt.
    const std::filesystem::path bash = dir.Write(
        "bin/bash", "#!/bin/bash\ncd \"${0%/*}\"\neval \"$PROMPT_COMMAND\"\nprintf %s \"$PS1\" > ps1\n");
    std::filesystem::permissions(bash, std::filesystem::perms::owner_all);
    dos::SetMasterEnvVar("COMSPEC=" + dos::ToDosPath(bash.string()));
    dos::SetMasterEnvVar("PROMPT_COMMAND=PS1='ich$ '; touch ran");
    Run();
    EXPECT_EQ(dir.Read("bin/ps1"), "[VELUMAR] ich$ ");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "bin" / "ran"));
}

TEST_F(DosShell, RedrawsTheWholeScreenAfterwards) {
    Interpreter("bin/shell");
    std::vector<std::string> before, after;
    terminal.PushCallback([&] {
        for (int y = 0; y < terminal.Height(); ++y)
            before.push_back(terminal.Row(y));
        // What the interpreter leaves on the screen is nothing the editor knows about.
        terminal.Screen().Fill({'#', 0x07});
        terminal.Flush();
    });
    Type(terminal, "<Alt-D>d");
    terminal.PushCallback([&] {
        for (int y = 0; y < terminal.Height(); ++y)
            after.push_back(terminal.Row(y));
    });
    Run();
    EXPECT_EQ(after, before);
    EXPECT_TRUE(before.at(1).find("BRIEF.TXT") != std::string::npos) << before.at(1);
}

TEST_F(DosShell, AnInterpreterThatCannotStartBringsTheEditorBack) {
    dos::SetMasterEnvVar("COMSPEC=" + dos::ToDosPath((dir.Path() / "fehlt" / "COMMAND.COM").string()));
    Run();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(terminal.Suspends(), 1);
    EXPECT_EQ(terminal.Resumes(), 1);
    EXPECT_EQ(dos::MasterEnvironment().Bytes(), blockBefore);
}

TEST(ShellPromptMarked, ByDosVersionAndComspec) {
    struct Case {
        int major;
        bool drDos;
        const char* comspec;
        bool marked;
    };
    for (const Case& c :
         {Case{6, false, "C:\\COMMAND.COM", true}, Case{6, false, "C:\\PTS\\COMMAND.COM", false},
          Case{6, false, "C:\\pts\\COMMAND.COM", true}, Case{4, false, "C:\\COMMAND.COM", false},
          Case{3, true, "C:\\COMMAND.COM", true}, Case{3, true, "C:\\DOS\\PTSHELL.EXE", false}})
        EXPECT_EQ(ShellPromptMarked(c.major, c.drDos, c.comspec), c.marked) << c.major << ' ' << c.comspec;
}

} // namespace
