// Ending without losing a text: a hang-up, a request to terminate, an interrupt, a quit or a closed
// terminal leaves an emergency copy of every changed text, and the terminal as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "e2e/TmuxSession.h"
#include "support/TempDir.h"

using testing_support::TempDir;
using testing_support::TmuxSession;

namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so each starts with a folder of its own holding
// only BRIEF.TXT, and the names of the copies depend on nothing an earlier test left.
class EmergencyCopyE2E : public testing::Test {
protected:
    void SetUp() override { dir.Write("BRIEF.TXT", "Brief\r\n"); }
    bool Has(const std::string& name) const { return fs::exists(dir.Path() / name); }
    // Masked to the permission bits including set-uid, set-gid and sticky, so comparing with owner
    // read and write means exactly 0600.
    fs::perms Mode(const std::string& name) const {
        return fs::status(dir.Path() / name).permissions() & fs::perms::mask;
    }
    // Polls until check holds; false when the time ran out.
    static bool Eventually(const std::function<bool()>& check) {
        // The deadline is set once, on a clock that never jumps. The check comes before the look
        // at the time, so it runs at least once, and a condition that came true during the last
        // sleep still counts.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(TmuxSession::Scaled(5000));
        while (!check())
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return true;
    }
    // Sends sig to the program alone: a pid not found (-1) must never reach kill, which would
    // signal every process there is.
    static int Signal(int pid, int sig) { return pid > 0 ? kill(pid, sig) : -1; }
    // The program has left the alternate screen and switched the mouse off.
    static void ExpectTerminalGivenBack(TmuxSession& tmux) {
        // Only meaningful once ExitCode has returned: while the program runs, both flags may
        // rightly be 1.
        EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
        EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "0");
    }
    TempDir dir;
};

// Four texts are open at the signal and three of them are changed. GLEICH.TXT is the
// counter-check: opened but never typed in, it must get no copy.
TEST_F(EmergencyCopyE2E, AHangUpCopiesEveryChangedTextAndNothingElse) {
    dir.Write("GLEICH.TXT", "gleich\r\n");
    // The old copy does two things: the program announces it at the start, and since its name is
    // taken the new copy has to become BRIEF.SA1.
    dir.Write("BRIEF.SAV", "eine alte Notkopie\r\n");
    TmuxSession tmux({"BRIEF.TXT", "NEU.TXT", "GLEICH.TXT"}, dir.Path(), 80, 25, "2> err.txt");
    ASSERT_TRUE(tmux.WaitFor("Notkopie BRIEF.SAV"));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitFor("GLEICH.TXT"));
    // GLEICH.TXT, named last, is in front. The first F6 leads to BRIEF.TXT, the second to NEU.TXT,
    // and Alt-D n opens an unnamed text.
    tmux.Type("<F6>Lieber <F6>Neuer Text<Enter>Zeile 2<Alt-D>n");
    ASSERT_TRUE(tmux.WaitFor("Unbenannt"));
    tmux.Type("Ohne Namen äöü");
    // The signal may only go out once the typed text is on the screen; sent earlier, it could
    // overtake keys still on their way and the copy would lack them.
    ASSERT_TRUE(tmux.WaitFor("Ohne Namen äöü"));
    ASSERT_EQ(Signal(tmux.ProgramPid(), SIGHUP), 0);
    // The shell's way of telling a signal: SIGHUP is 1, so 129 is expected.
    EXPECT_EQ(tmux.ExitCode(), 128 + SIGHUP);
    EXPECT_EQ(dir.Read("BRIEF.SA1"), "Lieber Brief\r\n");
    // New texts in a UTF-8 locale are UTF-8 with LF lines.
    EXPECT_EQ(dir.Read("NEU.SAV"), "Neuer Text\nZeile 2");
    EXPECT_EQ(dir.Read("VELUMAR.SAV"), "Ohne Namen äöü");
    for (const char* copy : {"BRIEF.SA1", "NEU.SAV", "VELUMAR.SAV"})
        EXPECT_EQ(Mode(copy), fs::perms::owner_read | fs::perms::owner_write) << copy;
    // The originals stay untouched: neither the file, nor the older copy, nor a file for the text
    // that was never saved.
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\n");
    EXPECT_EQ(dir.Read("BRIEF.SAV"), "eine alte Notkopie\r\n");
    EXPECT_FALSE(Has("NEU.TXT"));
    EXPECT_FALSE(Has("GLEICH.SAV"));
    // Each copy is told on standard error, those beside their file too.
    const std::string told = dir.Read("err.txt");
    const auto at = [&](const char* name) { return (dir.Path() / name).string(); };
    // Each line is searched for by itself, so the order of the messages does not matter.
    for (const std::string& line : {"Notkopie von " + at("BRIEF.TXT") + ": " + at("BRIEF.SA1") + "\n",
                                    "Notkopie von " + at("NEU.TXT") + ": " + at("NEU.SAV") + "\n",
                                    "Notkopie eines unbenannten Textes: " + at("VELUMAR.SAV") + "\n"})
        EXPECT_NE(told.find(line), std::string::npos) << told;
    ExpectTerminalGivenBack(tmux);
}

TEST_F(EmergencyCopyE2E, TerminateInterruptQuitAndAClosedTerminalCopyTheText) {
    for (const int sig : {SIGTERM, SIGINT, SIGQUIT, 0}) { // 0: the pane is closed
        SCOPED_TRACE(sig);
        // The copy of the round before holds the very bytes expected now, so left in place it
        // would satisfy the check without a new one being written. In the first round there is
        // nothing to remove, which is no error.
        fs::remove(dir.Path() / "BRIEF.SAV");
        TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
        ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
        tmux.Type("Liebe<Enter>");
        ASSERT_TRUE(tmux.WaitFor("2:1"));
        if (sig == 0) {
            tmux.ClosePane();
            // With the pane gone there is no exit code to wait for, so the file itself is polled
            // until it holds the whole text.
            EXPECT_TRUE(Eventually([&] { return dir.Read("BRIEF.SAV") == "Liebe\r\nBrief\r\n"; }))
                << dir.Read("BRIEF.SAV");
            continue;
        }
        ASSERT_EQ(Signal(tmux.ProgramPid(), sig), 0);
        EXPECT_EQ(tmux.ExitCode(), 128 + sig);
        EXPECT_EQ(dir.Read("BRIEF.SAV"), "Liebe\r\nBrief\r\n");
        EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\n");
        ExpectTerminalGivenBack(tmux);
    }
}

// By default SIGPIPE and SIGXFSZ both end a process. Typing after them proves the program still
// runs, and also makes the text differ from its file, so that SIGUSR1 has something to copy.
TEST_F(EmergencyCopyE2E, AnyEndingSignalFromOutsideLeavesCopiesAndABrokenPipeIsNoEnd) {
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
    const int pid = tmux.ProgramPid();
    ASSERT_EQ(Signal(pid, SIGPIPE), 0);
    ASSERT_EQ(Signal(pid, SIGXFSZ), 0);
    tmux.Type("Noch da ");
    EXPECT_TRUE(tmux.WaitFor("Noch da Brief"));
    ASSERT_EQ(Signal(pid, SIGUSR1), 0);
    // A process that SIGUSR1 simply killed would give the same code; the restored terminal and the
    // copy checked below tell an orderly end from that.
    EXPECT_EQ(tmux.ExitCode(), 128 + SIGUSR1);
    ExpectTerminalGivenBack(tmux);
    // Not only the signals that ask the program to end: whatever ends it from outside.
    EXPECT_EQ(dir.Read("BRIEF.SAV"), "Noch da Brief\r\n");
}

TEST_F(EmergencyCopyE2E, AHangUpWhileAPrintJobWaitsForAStalledSpoolerEndsTheProgram) {
    // A spooler that takes the job and never finishes; it notes its process so it can be ended.
    const fs::path lp = dir.Write("bin/lp", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 1000\n");
    fs::permissions(lp, fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", ((dir.Path() / "bin").string() + ":" + path).c_str(), 1);
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
    // The x makes the text differ from its file; an unchanged text would leave no copy to check.
    tmux.Type("x<F4>");
    ASSERT_TRUE(tmux.WaitFor("Öffnen"));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitFor("Drucke Datei"));
    // The shell creates the file before echo writes to it, so waiting for content rather than for
    // the file makes sure the number is there, and that the signal arrives while the job hangs.
    ASSERT_TRUE(Eventually([&] { return !dir.Read("bin/lp.pid").empty(); }));
    ASSERT_EQ(Signal(tmux.ProgramPid(), SIGHUP), 0);
    EXPECT_EQ(tmux.ExitCode(), 128 + SIGHUP);
    EXPECT_EQ(dir.Read("BRIEF.SAV"), "xBrief\r\n");
    // exec kept the process number, so the one the script noted is that of sleep, which would
    // otherwise run on for up to 1000 seconds.
    Signal(std::stoi(dir.Read("bin/lp.pid")), SIGKILL);
}

TEST_F(EmergencyCopyE2E, SavingOverTheFileSizeLimitIsAWriteErrorNotTheEnd) {
    // 3000 bytes lie above the limit of 2048 set below, so saving must fail. The file is written
    // before the limit is lowered, as the limit binds this process too.
    const std::string letter(3000, 'x');
    dir.Write("BRIEF.TXT", letter);
    // The tmux server started here, and so the program, inherits a limit of 2 KiB (ulimit -f 2).
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered: without privileges a process can raise it again up to the
    // hard limit, but could not raise a lowered hard limit.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    // The answer to this query shows that the server has started and taken over the small limit;
    // raising it before that could let the program run without one.
    tmux.Format("#{pane_pid}"); // the server runs
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
    tmux.Type("y<F2>");
    EXPECT_TRUE(tmux.WaitFor("Fehler beim Schreiben von"));
    // Enter closes the message. The z landing behind the y shows that the text and the cursor
    // survived the failed save.
    tmux.Type("<Enter>z");
    EXPECT_TRUE(tmux.WaitFor("yzxxx"));
    // All 3000 bytes are still there: the failed attempt neither shortened nor replaced the file.
    EXPECT_EQ(dir.Read("BRIEF.TXT"), letter);
}

TEST_F(EmergencyCopyE2E, AHangUpWhileTheDosShellRunsAProgramCopiesAtOnceAndASecondSignalWaits) {
    TmuxSession tmux({"BRIEF.TXT", "NEU.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("NEU.TXT"));
    tmux.Type("Neu<F6>Lieber <Alt-D>n");
    ASSERT_TRUE(tmux.WaitFor("Unbenannt"));
    tmux.Type("Ohne Namen<Alt-D>d");
    ASSERT_TRUE(tmux.WaitFor("EXIT ein"));
    tmux.Type("touch läuft; sleep 30<Enter>");
    // The file created by touch shows that the shell is already at the command line typed, with
    // sleep about to hold it for 30 seconds.
    ASSERT_TRUE(Eventually([&] { return Has("läuft"); }));
    const auto start = std::chrono::steady_clock::now();
    const int pid = tmux.ProgramPid();
    ASSERT_EQ(Signal(pid, SIGHUP), 0);
    // The second signal must not displace the first: the exit code below is 129 for SIGHUP, not
    // 143 for SIGTERM.
    ASSERT_EQ(Signal(pid, SIGTERM), 0);
    EXPECT_EQ(tmux.ExitCode(), 128 + SIGHUP);
    // At a scale of one the limit is 10 seconds, well below the 30 of sleep, so the program cannot
    // have waited for the command to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(TmuxSession::Scaled(10000)));
    EXPECT_EQ(dir.Read("BRIEF.SAV"), "Lieber Brief\r\n");
    EXPECT_EQ(dir.Read("NEU.SAV"), "Neu");
    EXPECT_EQ(dir.Read("VELUMAR.SAV"), "Ohne Namen");
}

// Replacing the extension would turn both names into A.SAV, and one copy could pass for the
// other's. With both files open, .SAV is appended to the full name instead.
TEST_F(EmergencyCopyE2E, TwoFilesOfOneStemEachFindTheirOwnCopy) {
    dir.Write("A.TXT", "Text\r\n");
    dir.Write("A.DOC", "Doku\r\n");
    {
        TmuxSession tmux({"A.TXT", "A.DOC"}, dir.Path());
        ASSERT_TRUE(tmux.WaitFor("A.DOC"));
        tmux.Type("D: <F6>T: ");
        ASSERT_TRUE(tmux.WaitFor("T: Text"));
        ASSERT_EQ(Signal(tmux.ProgramPid(), SIGHUP), 0);
        EXPECT_EQ(tmux.ExitCode(), 128 + SIGHUP);
    }
    EXPECT_EQ(dir.Read("A.TXT.SAV"), "T: Text\r\n");
    EXPECT_EQ(dir.Read("A.DOC.SAV"), "D: Doku\r\n");
    EXPECT_FALSE(Has("A.SAV"));
    // Each file is opened alone, so the message can only be about the copy that belongs to it.
    for (const char* name : {"A.TXT", "A.DOC"}) {
        TmuxSession tmux({name}, dir.Path());
        EXPECT_TRUE(tmux.WaitFor(std::string("Notkopie ") + name + ".SAV")) << name;
    }
}

TEST_F(EmergencyCopyE2E, ACopyThatWentToTheHomeIsToldAndFoundAtTheNextStart) {
    // Every name beside the file is taken, so the copy goes to the home.
    dir.Write("BRIEF.SAV", "alt");
    // With BRIEF.SAV these are ten names, BRIEF.SAV and BRIEF.SA1 to BRIEF.SA9, all in use.
    for (char n = '1'; n <= '9'; ++n)
        dir.Write(std::string("BRIEF.SA") + n, "alt");
    const TempDir home;
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "/root";
    setenv("HOME", home.Path().c_str(), 1);
    // In the home the copy carries the full path in its name, with % for each slash:
    // /tmp/d/BRIEF.TXT.SAV becomes %tmp%d%BRIEF.TXT.SAV. Files of the same name from different
    // folders thus stay apart.
    std::string away = (dir.Path() / "BRIEF.TXT.SAV").string();
    std::replace(away.begin(), away.end(), '/', '%');
    {
        TmuxSession tmux({"BRIEF.TXT"}, dir.Path(), 80, 25, "2> err.txt");
        ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
        // The Enter closes the message about the old BRIEF.SAV; only then do keys reach the text.
        tmux.Type("<Enter>Lieber ");
        ASSERT_TRUE(tmux.WaitFor("Lieber Brief"));
        ASSERT_EQ(Signal(tmux.ProgramPid(), SIGTERM), 0);
        EXPECT_EQ(tmux.ExitCode(), 128 + SIGTERM);
    }
    EXPECT_EQ(home.Read(away), "Lieber Brief\r\n");
    EXPECT_EQ(dir.Read("err.txt"), "Notkopie von " + (dir.Path() / "BRIEF.TXT").string() + ": " +
                                       (home.Path() / away).string() + "\n");
    // With the old copies beside the file gone, the message at the next start can only come from
    // the copy in the home. HOME still points there, as the second session has to look in it.
    for (char n = '1'; n <= '9'; ++n)
        fs::remove(dir.Path() / (std::string("BRIEF.SA") + n));
    fs::remove(dir.Path() / "BRIEF.SAV");
    {
        TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
        EXPECT_TRUE(tmux.WaitFor("BRIEF.TXT.SAV"));
    }
    setenv("HOME", savedHome.c_str(), 1);
}

// The recovery copies go to a state folder of the test's own.
class RecoveryE2E : public EmergencyCopyE2E {
protected:
    // The variable has to be set before a test starts its first session, since the program
    // inherits it from there.
    void SetUp() override {
        EmergencyCopyE2E::SetUp();
        const char* saved = std::getenv("XDG_STATE_HOME");
        // An unset variable is kept apart from an empty one, so that TearDown can remove it again
        // rather than set it to nothing.
        savedState = saved ? std::optional<std::string>(saved) : std::nullopt;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    }
    // Runs even when an ASSERT has left the test early, so the changed variable does not reach
    // later tests.
    void TearDown() override {
        if (savedState)
            setenv("XDG_STATE_HOME", savedState->c_str(), 1);
        else
            unsetenv("XDG_STATE_HOME");
    }
    // The contents of the recovery copies, one per program.
    std::vector<std::string> Copies() const {
        std::vector<std::string> copies;
        const fs::path folder = state.Path() / "velumar" / "recover";
        // Before a program has written there the folder may be missing, and iterating over it
        // would throw; no folder counts as no copies.
        if (!fs::exists(folder)) return copies;
        // The order of a directory listing is unspecified, so comparing the result with a list is
        // only reliable for at most one entry.
        for (const auto& entry : fs::directory_iterator(folder))
            copies.push_back(state.Read(fs::relative(entry.path(), state.Path()).string()));
        return copies;
    }
    TempDir state;
    std::optional<std::string> savedState;
};

TEST_F(RecoveryE2E, ASecondVelumarOnTheFileIsWarnedAndEnterOverwritesNothing) {
    TmuxSession first({"BRIEF.TXT"}, dir.Path());
    ASSERT_TRUE(first.WaitFor("BRIEF.TXT"));
    TmuxSession second({"BRIEF.TXT"}, dir.Path());
    EXPECT_TRUE(second.WaitFor("anderen Velumar"));
    EXPECT_TRUE(second.WaitFor(std::to_string(first.ProgramPid()) + ")")); // its process number
    EXPECT_TRUE(second.WaitFor("Trotzdem"));
    second.Type("j");
    ASSERT_TRUE(second.WaitGone("Trotzdem"));
    first.Type("Lieber <F2>");
    // The first program's save must be on disk before the second one saves, or the second would
    // find the file unchanged and have no reason to ask.
    ASSERT_TRUE(Eventually([&] { return dir.Read("BRIEF.TXT") == "Lieber Brief\r\n"; }));
    second.Type("Mein <F2>");
    EXPECT_TRUE(second.WaitFor("Ja ersetzt, was"));
    // Enter takes the preselected answer, which must be the harmless one: the file keeps what the
    // first program wrote.
    second.Type("<Enter>");
    EXPECT_TRUE(second.WaitGone("Ja ersetzt, was"));
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "Lieber Brief\r\n");
    // Refused at the warning, the file is not opened a third time.
    TmuxSession third({"BRIEF.TXT"}, dir.Path());
    EXPECT_TRUE(third.WaitFor("Trotzdem"));
    third.Type("<Enter>");
    EXPECT_TRUE(third.WaitGone("BRIEF.TXT"));
}

// SIGKILL cannot be caught, so nothing can be written at the end: whatever is offered later must
// have been on disk before the signal. That is why the test first waits for the copy.
TEST_F(RecoveryE2E, AfterKillNineTheNextOpenOffersWhatWasTyped) {
    {
        TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
        ASSERT_TRUE(tmux.WaitFor("BRIEF.TXT"));
        tmux.Type("Lieber <Enter>");
        // About two seconds later the copy holds the text, though no key follows.
        EXPECT_TRUE(Eventually([&] { return Copies() == std::vector<std::string>{"Lieber \r\nBrief\r\n"}; }));
        ASSERT_EQ(Signal(tmux.ProgramPid(), SIGKILL), 0);
        EXPECT_EQ(tmux.ExitCode(), 128 + SIGKILL);
    }
    EXPECT_EQ(dir.Read("BRIEF.TXT"), "Brief\r\n");
    TmuxSession tmux({"BRIEF.TXT"}, dir.Path());
    ASSERT_TRUE(tmux.WaitFor("Wiederherstellen?"));
    // Looking at the copy decides nothing: after a key closes the view, the question comes back,
    // and only the Enter after it restores the text.
    tmux.Type("a");
    EXPECT_TRUE(tmux.WaitFor("Wiederherstellungskopie"));
    EXPECT_TRUE(tmux.WaitFor("Lieber"));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitFor("Wiederherstellen?"));
    tmux.Type("<Enter>");
    ASSERT_TRUE(tmux.WaitGone("Wiederherstellen?"));
    EXPECT_TRUE(tmux.WaitFor("Lieber"));
    tmux.Type("<F2>");
    // Restoring alone changes only the text in the editor; F2 brings it into the file.
    EXPECT_TRUE(Eventually([&] { return dir.Read("BRIEF.TXT") == "Lieber \r\nBrief\r\n"; }));
    EXPECT_TRUE(
        Eventually([&] { return Copies() == std::vector<std::string>{""}; })); // saved: empty, still the lock
    tmux.Type("<Alt-X>");
    EXPECT_EQ(tmux.ExitCode(), 0);
    // An orderly end removes the copy altogether, so the next start has nothing to offer and no
    // lock to report.
    EXPECT_TRUE(Copies().empty());
}

} // namespace
