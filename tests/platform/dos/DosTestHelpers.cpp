#include "DosTestHelpers.h"

#include "platform/dos/DosPath.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dos_testing {

CurrentDirectory::CurrentDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentDirectory::~CurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

int RunUnprivileged(const std::function<int()>& step) {
    if (geteuid() != 0) return step();
    const pid_t child = fork();
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(step());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void OpenToAll(const std::filesystem::path& dir) {
    using std::filesystem::perms;
    std::filesystem::permissions(dir, perms::all);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        if (entry.is_directory()) std::filesystem::permissions(entry.path(), perms::all);
}

std::string Dos(const std::filesystem::path& hostPath) {
    return dos::ToDosPath(std::filesystem::weakly_canonical(hostPath).string());
}

} // namespace dos_testing
