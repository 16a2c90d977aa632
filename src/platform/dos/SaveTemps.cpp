#include "platform/dos/SaveTemps.h"

#include "platform/dos/SaveCopy.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace dos::detail {

namespace {

// Room for the rest of the name within the 255 bytes a name may have.
constexpr std::size_t NameRoom = 200;

std::string InDir(const std::string& dir, std::string_view name) {
    return (dir == "/" ? "" : dir) + "/" + std::string(name);
}

// ".BRIEF.TXT.": what every temporary name of the file begins with.
std::string Prefix(const std::string& hostPath) {
    const std::size_t slash = hostPath.find_last_of('/');
    const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
    return "." + name.substr(0, NameRoom) + ".";
}

bool AllDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process number in "sav~PID~XXXXXX" or "bak~PID~N", 0 when rest is no such tail.
pid_t ProcessOf(std::string_view rest) {
    const bool newText = rest.starts_with("sav~");
    if (!newText && !rest.starts_with("bak~")) return 0;
    rest.remove_prefix(4);
    const std::size_t tilde = rest.find('~');
    if (tilde > 9 || !AllDigits(rest.substr(0, tilde))) return 0; // no '~' at all, or no process number
    const std::string_view tail = rest.substr(tilde + 1);
    if (newText ? tail.size() != 6 : !AllDigits(tail)) return 0;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, tilde))));
}

} // namespace

std::string NewTextPattern(const std::string& dir, const std::string& hostPath) {
    return InDir(dir, Prefix(hostPath) + "sav~" + std::to_string(getpid()) + "~XXXXXX");
}

std::string HoldName(const std::string& dir, const std::string& hostPath, int attempt) {
    return InDir(dir, Prefix(hostPath) + "bak~" + std::to_string(getpid()) + "~" + std::to_string(attempt));
}

void RemoveLeftovers(const std::string& dir, const std::string& hostPath) {
    DIR* folder = opendir(dir.c_str());
    if (folder == nullptr) return;
    const std::string prefix = Prefix(hostPath);
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix)) continue;
        const pid_t pid = ProcessOf(name.substr(prefix.size()));
        if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = InDir(dir, name);
        struct stat st {};
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) continue;
        // A hold that is no longer the file itself is the old text a killed save replaced: it
        // keeps a name the user is told of.
        struct stat file {};
        const bool replaced =
            name.substr(prefix.size()).starts_with("bak~") &&
            !(stat(hostPath.c_str(), &file) == 0 && file.st_dev == st.st_dev && file.st_ino == st.st_ino);
        if (!replaced || !PublishSaveCopy(path, hostPath).empty()) unlink(path.c_str());
    }
    closedir(folder);
}

std::string TempFolder() {
    const char* dir = std::getenv("TMPDIR");
    return dir != nullptr && *dir == '/' ? dir : "/tmp";
}

} // namespace dos::detail
