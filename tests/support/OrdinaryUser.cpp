#include "support/OrdinaryUser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// The test program's folder may lie where only its owner may enter (a clone in /root or in a
// private temporary folder), so the ordinary user could not read the configuration beside it: it
// gets a copy in a configuration folder of its own, as a user with settings of their own has, and
// goes there from a current folder it could not come back to.
class ReachableConfiguration {
public:
    ReachableConfiguration() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velumar-user-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
        const std::filesystem::path configuration = program.parent_path() / "VELUMAR.CFG";
        std::error_code ignored;
        std::filesystem::create_directory(folder_ / "velumar", ignored);
        std::filesystem::copy_file(configuration, folder_ / "velumar" / "VELUMAR.CFG", ignored);
        OpenToAll(folder_);
        std::filesystem::permissions(
            folder_ / "velumar" / "VELUMAR.CFG",
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read,
            ignored);
    }
    ~ReachableConfiguration() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    ReachableConfiguration(const ReachableConfiguration&) = delete;
    ReachableConfiguration& operator=(const ReachableConfiguration&) = delete;

    /// Makes the copy the configuration folder of this process.
    void Use() const {
        if (!folder_.empty()) setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    /// As the ordinary user: makes the copy's folder the current one when the current one cannot be
    /// entered again (a step that changes folders comes back to it).
    void LeaveUnreachableFolder() const {
        std::error_code error;
        const std::filesystem::path here = std::filesystem::current_path(error);
        if (!error && chdir(here.c_str()) == 0) return;
        if (folder_.empty() || chdir(folder_.c_str()) != 0) _exit(99);
    }

private:
    std::filesystem::path folder_;
};

} // namespace

int RunUnprivileged(const std::function<int()>& step) {
    if (geteuid() != 0) return step();
    const ReachableConfiguration configuration;
    std::fflush(nullptr); // nothing buffered is written twice
    const pid_t child = fork();
    if (child == 0) {
        configuration.Use();
        if (setgroups(0, nullptr) != 0 || setresgid(OrdinaryId, OrdinaryId, OrdinaryId) != 0 ||
            setresuid(OrdinaryId, OrdinaryId, OrdinaryId) != 0)
            _exit(99);
        configuration.LeaveUnreachableFolder();
        const int result = step();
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
