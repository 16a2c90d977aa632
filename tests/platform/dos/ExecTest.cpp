// Running a child program: what it sees, how its end is reported, and the hooks around it.
#include "platform/dos/Exec.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "DosTestHelpers.h"
#include "platform/dos/DosError.h"
#include "platform/dos/EndRequest.h"
#include "platform/dos/EnvBlock.h"
#include "support/TempDir.h"

namespace {

using dos_testing::Dos;

// Binary mode keeps the bytes as the child wrote them. A file that does not exist yet reads as an
// empty string, which the hang-up test relies on while it polls.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Exec : public testing::Test {
protected:
    // Runs sh with a command line and counts the hooks; resume checks the child is gone by then.
    dos::ExecResult RunShell(const std::string& command, const std::vector<std::string>& environment) {
        return Run("C:\\bin\\sh", {"-c", command}, environment);
    }
    dos::ExecResult Run(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& environment) {
        // The child's command touches "done" as its last act, so resume finds the file only if it
        // runs after the child has finished. Tests whose command makes no such file leave
        // childDoneAtResume false and do not look at it.
        const dos::ExecHooks hooks{[this] { ++suspends; },
                                   [this] {
                                       ++resumes;
                                       childDoneAtResume = std::filesystem::exists(dir.Path() / "done");
                                   }};
        return dos::Exec(program, arguments, environment, hooks);
    }

    testing_support::TempDir dir;
    int suspends = 0;
    int resumes = 0;
    bool childDoneAtResume = false;
};

TEST_F(Exec, TheChildSeesTheBlocksVariablesWithPathInHostForm) {
    const dos::EnvBlock block({"PATH=C:\\usr\\bin;C:\\bin", "GRUSS=Gr\x81\xE1 Gott"}, 256);
    const std::filesystem::path out = dir.Path() / "out";
    const dos::ExecResult result = RunShell("printf '%s|%s' \"$PATH\" \"$GRUSS\" > '" + out.string() +
                                                "'; touch '" + (dir.Path() / "done").string() + "'",
                                            block.ChildEnvironment());
    EXPECT_EQ(result.error, dos::deOk);
    EXPECT_EQ(result.exitCode, 0);
    // C: is dropped, backslashes become slashes and the semicolon becomes a colon, while the bytes
    // 0x81 and 0xE1 arrive as the UTF-8 of ü and ß.
    EXPECT_EQ(ReadFile(out), "/usr/bin:/bin|Gr\xC3\xBC\xC3\x9F Gott");
    EXPECT_EQ(suspends, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(childDoneAtResume);
}

TEST_F(Exec, ReportsHowTheChildEnded) {
    struct Case {
        std::string command;
        int exitCode;
    };
    // In the last case the shell kills itself, so there is no exit status to hand on; the signal
    // is reported as 128 plus its number, 143 for SIGTERM.
    for (const Case& c : {Case{"exit 0", 0}, Case{"exit 7", 7}, Case{"kill -TERM $$", 128 + SIGTERM}}) {
        const dos::ExecResult result = RunShell(c.command, {});
        EXPECT_EQ(result.error, dos::deOk) << c.command;
        EXPECT_EQ(result.exitCode, c.exitCode) << c.command;
    }
}

TEST_F(Exec, SignalsAreTheDefaultsInTheChild) {
    // An ignored SIGINT here must not stay ignored there.
    struct sigaction ignore {
    }, previous{};
    // Exec resets caught signals to their default but lets ignored ones stay ignored. Were that
    // not undone for the child, the shell would survive its own SIGINT and reach exit 3 instead of
    // giving 130.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previous);
    const dos::ExecResult result = RunShell("kill -INT $$; exit 3", {});
    sigaction(SIGINT, &previous, nullptr);
    EXPECT_EQ(result.exitCode, 128 + SIGINT);
}

TEST_F(Exec, AProgramThatCannotStartIsAnErrorAfterBothHooks) {
    dir.Write("plain.txt", "no program");
    struct Case {
        std::string program;
        int error;
    };
    const Case cases[] = {
        {Dos(dir.Path() / "missing"), dos::deFileNotFound},
        {Dos(dir.Path() / "nowhere" / "missing"), dos::dePathNotFound},
        {Dos(dir.Path() / "plain.txt"), dos::deAccessDenied},
        {"D:\\COMMAND.COM", dos::deInvalidDrive},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so the counts have to start again for each.
        suspends = resumes = 0;
        const dos::ExecResult result = Run(c.program, {}, {});
        EXPECT_EQ(result.error, c.error) << c.program;
        EXPECT_EQ(suspends, 1) << c.program;
        EXPECT_EQ(resumes, 1) << c.program;
    }
}

// A handler without captures can reach only a global, and volatile sig_atomic_t is the type it may
// write.
volatile sig_atomic_t AskedToEnd = 0;

TEST_F(Exec, ARequestToEndGivesUpTheWaitAndPassesTheHangUpOn) {
    // The child asks the program to end and goes on running until a hang-up reaches it.
    struct sigaction ask {
    }, previous{};
    ask.sa_handler = [](int) { AskedToEnd = 1; };
    sigemptyset(&ask.sa_mask);
    sigaction(SIGUSR1, &ask, &previous); // without SA_RESTART, as the program's own handlers
    dos::EndRequested = [] { return AskedToEnd != 0; };
    const std::string hupped = (dir.Path() / "hupped").string();
    // $PPID is this test process. The trap ends the child with 1, yet 129 is expected below: the
    // result comes from the abandoned wait, not from the child's own exit.
    const dos::ExecResult result = RunShell(
        "trap 'echo HUP > \"" + hupped + "\"; exit 1' HUP; kill -USR1 $PPID; while :; do sleep 1; done", {});
    dos::EndRequested = nullptr;
    sigaction(SIGUSR1, &previous, nullptr);
    AskedToEnd = 0;
    EXPECT_EQ(result.exitCode, 128 + SIGHUP);
    EXPECT_EQ(resumes, 1);
    // Exec has returned without waiting for the child, whose shell may first have to finish its
    // sleep before it runs the trap. The loop allows about 5 seconds, 500 times 10 ms, and waits
    // for contents because the redirection creates the file empty.
    for (int i = 0; i < 500 && ReadFile(hupped).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadFile(hupped), "HUP\n");
}

} // namespace
