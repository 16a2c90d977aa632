// The end of the program by a signal: the end hook runs in normal context, and no second signal
// while it runs can end the program before its texts are copied.
#include "platform/term/Signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int ToHook[2];   // the test's end: closing it lets the end hook finish
int FromHook[2]; // 'i' once the hook runs, 'd' when it finishes

void BlockingHook() {
    [[maybe_unused]] ssize_t n = write(FromHook[1], "i", 1);
    char c;
    while (read(ToHook[0], &c, 1) != 0) {
        // A signal that does not end the program breaks the read off; go on waiting.
    }
    n = write(FromHook[1], "d", 1);
}

struct Ending {
    int signal = 0;            // the signal that ended the child
    bool hookFinished = false; // the end hook ran to its end
};

// A child that is asked to end by first and gets second while its end hook runs.
Ending EndWithSecondSignal(int first, int second) {
    EXPECT_EQ(pipe(ToHook), 0);
    EXPECT_EQ(pipe(FromHook), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(ToHook[1]);
        close(FromHook[0]);
        term::SaveSignalHandlers();
        term::TakeSignals("", termios{});
        term::SetEndHook(BlockingHook);
        raise(first);
        if (term::EndSignal() != first) _exit(1);
        term::EndProgram(term::EndSignal());
    }
    close(ToHook[0]);
    close(FromHook[1]);
    char c = 0;
    EXPECT_EQ(read(FromHook[0], &c, 1), 1);
    EXPECT_EQ(c, 'i');
    kill(child, second);
    close(ToHook[1]);
    Ending ending;
    ending.hookFinished = read(FromHook[0], &c, 1) == 1 && c == 'd';
    close(FromHook[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
    return ending;
}

TEST(Signals, ASecondSignalWhileTheCopiesAreWrittenWaitsForThem) {
    const struct {
        int first, second;
    } cases[] = {
        {SIGTERM, SIGINT}, {SIGHUP, SIGTERM}, // kill -HUP, then logind's TERM after an ssh drop
        {SIGINT, SIGQUIT}, {SIGHUP, SIGHUP},  // the terminal and its owner both hang up
        {SIGTERM, SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " second " << c.second);
        const Ending ending = EndWithSecondSignal(c.first, c.second);
        EXPECT_EQ(ending.signal, c.first);
        EXPECT_TRUE(ending.hookFinished);
    }
}

} // namespace
