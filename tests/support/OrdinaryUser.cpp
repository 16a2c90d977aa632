/*
 * Runs a test step without root's rights by forking a child that gives up its ids and reports back
 * through its exit status, which holds only 0 to 255.
 */
#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

int RunUnprivileged(const std::function<int()>& step) {
    if (geteuid() != 0) return step();
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        // The user id goes last: without root the groups could no longer be changed.
        if (setgroups(0, nullptr) != 0 || setresgid(OrdinaryId, OrdinaryId, OrdinaryId) != 0 ||
            setresuid(OrdinaryId, OrdinaryId, OrdinaryId) != 0)
            _exit(99);
        const int result = step();
        // _exit does not flush stdio, so the step's output would be lost.
        std::fflush(nullptr);
        _exit(result);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void AsOrdinaryUser(const std::function<void()>& body) {
    if (geteuid() != 0) return body();
    EXPECT_EQ(RunUnprivileged([&] {
                  body();
                  // The child's failures are recorded in its own memory, so only the exit code
                  // carries them over.
                  return testing::Test::HasFailure() ? 1 : 0;
              }),
              0)
        << "as the ordinary user";
}

void OpenToAll(const std::filesystem::path& dir) {
    using std::filesystem::perms;
    std::filesystem::permissions(dir, perms::all);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_directory()) std::filesystem::permissions(entry.path(), perms::all);
}

} // namespace testing_support
